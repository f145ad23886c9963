#include "GridControl.h"
#include "GridTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Columns as the editors use them: 0 free text, 1 whole degrees (digits only,
// at most 3), 2 arithmetic (digits and ".+-", at most 3), 3 one character,
// 4 whole degrees without a selection at the start, 5 a drop-down list, 6
// decimal degrees (digits and one point, at most 6).
// Every text column but 4 starts its edit with the whole text selected.
struct EditGrid {
    GridControl grid;
    std::vector<std::string> changes; // "row,col text" of every CellChange
    EditGrid() {
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetCols(7);
        grid.SetRows(20);
        for (int c : {0, 1, 2, 3, 4, 6})
            grid.SetColEditMode(c, GridEditMode::Text);
        grid.SetColEditMode(5, GridEditMode::DropDown);
        grid.SetColDropDownList(5, {"3", "6", "9", "12"});
        grid.SetColTextLimits(0, 12, "");
        grid.SetColMaxLength(1, 3);
        grid.SetColDigitsOnly(1, true);
        grid.SetColTextLimits(2, 3, "0123456789.+-");
        grid.SetColMaxLength(3, 1);
        grid.SetColTextLimits(4, 3, "0123456789");
        grid.SetColMaxLength(6, 6);
        grid.SetColDecimalOnly(6, true);
        QObject::connect(&grid, &GridControl::BeforeEdit, [this](int row, int col, bool*) {
            if (col != 4)
                grid.SetEditSelection(0, static_cast<int>(grid.Text(row, col).size()));
        });
        QObject::connect(&grid, &GridControl::CellChange, [this](int row, int col, bool*) {
            changes.push_back(std::to_string(row) + "," + std::to_string(col) + " " + grid.Text(row, col));
        });
        grid.resize(500, 400);
    }
};

struct TypingCase {
    const char* name;
    int col;
    const char* cell;
    const char* keys;
    const char* text; // the cell's text after Enter
};

// Each case in a row of its own: the cell clicked, F2 pressed or not, the keys
// typed (the first opens the editor when there was no F2), then Enter.
void ExpectTyped(const std::vector<TypingCase>& cases, bool f2) {
    EditGrid edit;
    GridControl& grid = edit.grid;
    ASSERT_TRUE(ActivateWindow(grid));
    int row = 0;
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetText(row, c.col, c.cell);
        ClickCell(grid, row, c.col);
        if (f2)
            PressKey(Qt::Key_F2);
        TypeKeys(c.keys);
        ASSERT_NE(OpenCellEditor(grid), nullptr);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(OpenCellEditor(grid), nullptr);
        EXPECT_EQ(grid.Text(row, c.col), c.text);
        ++row;
    }
}

} // namespace

// Regression: the key that opened the editor was lost ("45" became "5").
TEST(GridControlEditing, TheKeyThatOpensTheEditorIsItsFirstCharacter) {
    ExpectTyped(
        {
            {"Azimuth", 1, "337.06", "45", "45"},
            {"ThreeDigits", 1, "337.06", "123", "123"},
            {"Name", 0, "S1", "New", "New"},
            {"Code", 3, "B", "F", "F"},
            {"NoSelectionAppends", 4, "4", "5", "45"},
            {"EmptyCell", 2, "", "-1.5", "-1."},
        },
        false);
}

// Regression: the editor cut a cell's text to the column's limit as it opened
// ("332.3338" showed "332", a 16-character name 12), and leaving kept the cut text.
TEST(GridControlEditing, OpeningAndLeavingACellKeepsItsText) {
    enum class Open { DoubleClick, F2 };
    enum class Leave { Enter, Esc, Tab, OtherCell };
    struct Case {
        const char* name;
        int col;
        const char* cell;
        Open open;
        Leave leave;
    };
    const Case cases[] = {
        {"AzimuthDoubleClickEnter", 1, "332.3338", Open::DoubleClick, Leave::Enter},
        {"AzimuthF2OtherCell", 1, "332.3338", Open::F2, Leave::OtherCell},
        {"DecimalsF2Tab", 1, "42.49951", Open::F2, Leave::Tab},
        {"LongNameDoubleClickOtherCell", 0, "ABCDEFGHIJKLMNOP", Open::DoubleClick, Leave::OtherCell},
        {"LongNameF2Esc", 0, "ABCDEFGHIJKLMNOP", Open::F2, Leave::Esc},
        {"DigitsNoSelection", 4, "131.118", Open::F2, Leave::Enter},
        {"CodeOfTwo", 3, "Bx", Open::DoubleClick, Leave::Enter},
    };
    EditGrid edit;
    GridControl& grid = edit.grid;
    ASSERT_TRUE(ActivateWindow(grid));
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetText(row, c.col, c.cell);
        if (c.open == Open::DoubleClick) {
            DoubleClickCell(grid, row, c.col);
        } else {
            ClickCell(grid, row, c.col);
            PressKey(Qt::Key_F2);
        }
        auto* editor = qobject_cast<QLineEdit*>(OpenCellEditor(grid));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().toStdString(), c.cell); // shown whole
        switch (c.leave) {
        case Leave::Enter:
            PressKey(Qt::Key_Return);
            break;
        case Leave::Esc:
            PressKey(Qt::Key_Escape);
            break;
        case Leave::Tab:
            PressKey(Qt::Key_Tab);
            PressKey(Qt::Key_Escape); // Tab opened the next cell
            break;
        case Leave::OtherCell:
            ClickCell(grid, row + 1, 0);
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(OpenCellEditor(grid), nullptr);
        EXPECT_EQ(grid.Text(row, c.col), c.cell);
        ++row;
    }
    EXPECT_TRUE(edit.changes.empty()) << edit.changes.front();
}

TEST(GridControlEditing, TypingTakesTheColumnsCharactersUpToItsLimit) {
    ExpectTyped(
        {
            {"FreeText", 0, "", "any text 1", "any text 1"},
            {"NameStopsAtTwelve", 0, "", "ABCDEFGHIJKLMN", "ABCDEFGHIJKL"},
            {"WholeDegrees", 1, "", "4.5+", "45"},
            {"WholeDegreesStopAtThree", 1, "", "1234", "123"},
            {"Arithmetic", 2, "", "1e2", "12"},
            {"ArithmeticSigns", 2, "", "-1.5", "-1."},
            {"OneCharacter", 3, "", "xy", "x"},
            // a dot cannot be typed over the selected text; the digit then can
            {"LongTextRefusesADot", 1, "332.3338", ".7", "7"},
            // without a selection nothing can be added to a text at its limit or beyond
            {"FullTextTakesNoMore", 4, "131.118", "5", "131.118"},
            {"AtTheLimit", 4, "12", "34", "123"},
            {"Decimal", 6, "", "56.5", "56.5"},
            {"DecimalSecondPointRefused", 6, "", "1.2.5", "1.25"},
            {"DecimalSignsAndLettersRefused", 6, "", "-4e1+,", "41"},
            {"DecimalUpToItsLimit", 6, "", "12.34567", "12.345"},
            // the point replaces the selected text, which held one
            {"DecimalPointOverAPoint", 6, "332.3338", ".5", ".5"},
        },
        true);
}

// A text the owner refuses keeps its editor open, whichever way the user
// leaves it, until it is changed and taken, or dropped with Esc.
TEST(GridControlEditing, ARefusedEditKeepsItsEditorOpenUntilChangedOrDropped) {
    EditGrid edit;
    GridControl& grid = edit.grid;
    std::vector<std::string> checked; // EditText() of every ValidateEdit
    QWidget box;                      // stands for a message: it takes the focus while it shows
    QObject::connect(&grid, &GridControl::ValidateEdit, [&](int row, int col, bool* cancel) {
        checked.push_back(std::to_string(row) + "," + std::to_string(col) + " " + grid.EditText());
        if (grid.EditText() != "bad")
            return;
        ASSERT_TRUE(ActivateWindow(box));
        box.hide();
        ASSERT_TRUE(ActivateWindow(grid));
        *cancel = true;
    });
    int presses = 0;
    QObject::connect(&grid, &GridControl::MouseDown, [&presses] { ++presses; });
    ASSERT_TRUE(ActivateWindow(grid));
    grid.SetText(0, 0, "old");
    ClickCell(grid, 0, 0);
    presses = 0;
    TypeKeys("bad");
    auto* editor = qobject_cast<QLineEdit*>(OpenCellEditor(grid));
    ASSERT_NE(editor, nullptr);

    enum class Leave { Enter, Tab, OtherCell };
    for (Leave leave : {Leave::Enter, Leave::Tab, Leave::OtherCell}) {
        SCOPED_TRACE(static_cast<int>(leave));
        const size_t before = checked.size();
        if (leave == Leave::Enter)
            PressKey(Qt::Key_Return);
        else if (leave == Leave::Tab)
            PressKey(Qt::Key_Tab);
        else
            ClickCell(grid, 3, 2);
        EXPECT_EQ(checked.size(), before + 1); // asked once, while its message showed
        EXPECT_EQ(OpenCellEditor(grid), editor);
        EXPECT_EQ(editor->text(), "bad");
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(grid.Text(0, 0), "old");
    }
    EXPECT_EQ(presses, 0) << "the click went past the open cell";
    EXPECT_EQ(checked.front(), "0,0 bad");
    // leaving it from outside: the text refused already is not asked about again
    const size_t asked = checked.size();
    EXPECT_FALSE(grid.FinishEdit());
    EXPECT_EQ(checked.size(), asked);
    EXPECT_EQ(OpenCellEditor(grid), editor);

    // changed, it is asked about and taken; Esc would have dropped it
    PressKey(Qt::Key_Backspace);
    EXPECT_TRUE(grid.FinishEdit());
    EXPECT_EQ(checked.back(), "0,0 ba");
    QApplication::processEvents();
    EXPECT_EQ(OpenCellEditor(grid), nullptr);
    EXPECT_EQ(grid.Text(0, 0), "ba");
    ClickCell(grid, 1, 0);
    TypeKeys("bad");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(OpenCellEditor(grid), nullptr);
    EXPECT_EQ(grid.Text(1, 0), "");
    EXPECT_EQ(edit.changes, (std::vector<std::string>{"0,0 ba"}));

    // the test hook asks as the editor does; an unchanged text is never asked about
    EXPECT_FALSE(grid.EditCell(2, 0, "bad"));
    EXPECT_EQ(grid.Text(2, 0), "");
    const size_t hooked = checked.size();
    EXPECT_TRUE(grid.EditCell(0, 0, "ba"));
    EXPECT_EQ(checked.size(), hooked);
    EXPECT_TRUE(grid.FinishEdit()); // no editor open
}

// Paste and undo change the text too: a paste is held to the typing rules,
// and undo brings back what the cell held, which the rules never refuse.
TEST(GridControlEditing, PasteFollowsTheRulesAndUndoRestoresTheCell) {
    EditGrid edit;
    GridControl& grid = edit.grid;
    ASSERT_TRUE(ActivateWindow(grid));
    QApplication::clipboard()->setText("1.5");
    ClickCell(grid, 0, 1);
    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(grid.Text(0, 1), "");
    QApplication::clipboard()->setText("15");
    ClickCell(grid, 0, 1);
    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(grid.Text(0, 1), "15");

    grid.SetText(1, 1, "332.3338");
    ClickCell(grid, 1, 1);
    TypeKeys("7");
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    auto* editor = qobject_cast<QLineEdit*>(OpenCellEditor(grid));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "332.3338");
    PressKey(Qt::Key_End);
    TypeKeys(".9"); // the rules hold after the undo as before it
    PressKey(Qt::Key_Return);
    EXPECT_EQ(grid.Text(1, 1), "332.3338");
}

// Regression: a value the list lacks (P1 = 5) became the list's first entry
// when the cell's drop-down opened and closed.
TEST(GridControlEditing, ADropDownKeepsAValueItsListLacksUntilAnEntryIsPicked) {
    enum class Leave { Enter, Esc, OtherCell };
    struct Case {
        const char* name;
        const char* cell;
        const char* keys; // typed into the open list: picks the entry that starts so
        Leave leave;
        const char* text;
    };
    const Case cases[] = {
        {"NotListedEnter", "5", "", Leave::Enter, "5"},
        {"NotListedOtherCell", "5", "", Leave::OtherCell, "5"},
        {"NotListedEsc", "5", "", Leave::Esc, "5"},
        {"EmptyCell", "", "", Leave::Enter, ""},
        {"Listed", "12", "", Leave::Enter, "12"},
        {"Picked", "5", "9", Leave::Enter, "9"},
        {"PickedThenOtherCell", "5", "6", Leave::OtherCell, "6"},
    };
    EditGrid edit;
    GridControl& grid = edit.grid;
    ASSERT_TRUE(ActivateWindow(grid));
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetText(row, 5, c.cell);
        DoubleClickCell(grid, row, 5);
        auto* combo = qobject_cast<QComboBox*>(OpenCellEditor(grid));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText().toStdString(), c.cell);
        TypeKeys(c.keys);
        if (c.leave == Leave::Enter)
            PressKey(Qt::Key_Return);
        else if (c.leave == Leave::Esc)
            PressKey(Qt::Key_Escape);
        else
            ClickCell(grid, row + 1, 0);
        QApplication::processEvents();
        EXPECT_EQ(OpenCellEditor(grid), nullptr);
        EXPECT_EQ(grid.Text(row, 5), c.text);
        ++row;
    }
    // the next cell, empty, gets the column's list alone, with no entry chosen
    DoubleClickCell(grid, row, 5);
    auto* combo = qobject_cast<QComboBox*>(OpenCellEditor(grid));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentIndex(), -1);
    PressKey(Qt::Key_Escape);
}
