/*
 * Opens the line editor of each of three text columns and checks the length limit and the accepted
 * characters that SetColTextLimits gives it. Takes runs the editor's validator on a copy of the
 * text and treats an editor without a validator as taking anything.
 */
#include "GridControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QValidator>

#include <gtest/gtest.h>

#include <string>

namespace {

// The line editor the grid opens on a data cell, as a double click would.
QLineEdit* OpenEditor(GridControl& grid, int row, int col) {
    QTableView* view = grid.DataView();
    view->edit(view->model()->index(row, col));
    // findChild searches the whole view, so this finds the open editor as long as it is the only
    // line edit under the view.
    return view->findChild<QLineEdit*>();
}

bool Takes(QLineEdit& editor, const QString& text) {
    QString copy = text;
    int at = 0;
    // validate may change its argument, hence the copy; only Acceptable counts as taken, not
    // Intermediate.
    return !editor.validator() || editor.validator()->validate(copy, at) == QValidator::Acceptable;
}

} // namespace

TEST(GridControlTextLimits, ColumnEditorsTakeTheirLengthAndCharactersOnly) {
    struct Row {
        const char* name;
        int col;
        int maxLength;
        const char* accepted;
        const char* refused; // "" when any text is taken
    };
    const Row rows[] = {
        {"Free", 0, 32767, "any text 1", ""},
        {"Arithmetic", 1, 3, "-1.", "1e2"},
        {"OneCharacter", 2, 1, "x", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GridControl grid;
        grid.SetFixedRows(1);
        grid.SetCols(3);
        grid.SetRows(2);
        for (int c = 0; c < 3; ++c)
            grid.SetColEditMode(c, GridEditMode::Text);
        // Column 1 takes three characters from this set; column 2 takes one character, and the
        // empty set restricts no character.
        grid.SetColTextLimits(1, 3, "0123456789.+-");
        grid.SetColTextLimits(2, 1, "");
        grid.resize(300, 200);
        grid.show();
        QApplication::processEvents();

        QLineEdit* editor = OpenEditor(grid, 0, row.col);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->maxLength(), row.maxLength);
        EXPECT_TRUE(Takes(*editor, row.accepted));
        // When refused is empty, this checks the empty text instead, which such a row must take.
        EXPECT_EQ(Takes(*editor, row.refused), *row.refused == 0);
    }
}
