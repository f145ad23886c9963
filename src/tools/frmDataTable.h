#pragma once

#include <QDialog>

class GridControl;
class QPushButton;

// The data table: the specimens of the loaded data set as a wide table of
// measured and computed values. The main window fills its grid on every
// redisplay (DataTable_FillGrid) and marks its rows after a selection made
// elsewhere; a row selection made here goes to the records, the results grid
// and the plots. Created hidden on first access, placed over the main window.
class frmDataTable : public QDialog {
    Q_OBJECT
public:
    frmDataTable();

    // Places the window, lays out the grid and writes its headers.
    void Form_Load();
    // Announces Closed: the main window releases its toolbar button and clears
    // the check of its View menu item "Data Table".
    void Form_Unload();
    // A header cell sorts the rows by its column, descending; a data cell only redraws.
    void scgAnisoView_CellDblClick(int row, int col);
    void scgAnisoView_MouseDown(int button, int shift, float x, float y);
    void scgAnisoView_MouseUp(int button, int shift, float x, float y);
    void cmdCLOSE_Click();

    GridControl* scgAnisoView;
    QPushButton* cmdCLOSE;

signals:
    // The window is unloading.
    void Closed();
    // A release has set the records' Selected flags from the rows, changing at
    // least one of them when recordsChanged: the main window marks its results
    // grid, and redraws the plots only when a flag changed, since their pictures
    // would otherwise stay the same (the two releases of a heading's
    // double-click change none).
    void SelectionChanged(bool recordsChanged);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc presses the cancel button CLOSE.
    void reject() override;

private:
    void CreateControls();
    void ConnectHandlers();
    void PlaceOverMainWindow();
    void LayOutGrid();
};

namespace Forms {
frmDataTable& DataTable();
} // namespace Forms
