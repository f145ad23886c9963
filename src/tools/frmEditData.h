#pragma once

#include "AnisoSpecimen.h"
#include "CommonDialog.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class GridControl;
class QPushButton;

// The data editor: per specimen of the loaded data set its name, orientation,
// two foliation/lineation sets and orientation parameters P1 to P4, one grid
// row per record (row r for record r + 1). The edits live in the grid until
// SAVE copies them into the records and rewrites an .ams or RAN data file;
// CANCEL and the close box drop them. Modal; created on first access.
class frmEditData : public QDialog {
    Q_OBJECT
public:
    frmEditData();

    // Lays out the grid and fills it from Specimens.
    void Form_Load();
    // Announces Closed: the main window releases its toolbar button.
    void Form_Unload();
    // Takes a cell still open (refused: nothing more happens), asks before
    // removing what an empty cell removes or writing 0 for an empty angle
    // (No: back to the editor, nothing changed), then copies the grid into the
    // records, announces Saved and writes the data file (see the .cpp).
    void cmdRead_Click();
    void cmdCancel_Click();
    // Prepares a data cell's editor: the OP lists, the selection of the text.
    void scgDataTable_BeforeEdit(int Row, int Col, bool* Cancel);
    // Refuses an angle outside 0 to 360 (a message names the cell).
    void scgDataTable_ValidateEdit(int Row, int Col, bool* Cancel);
    // A double-click on the lower header row copies row 0's text of the
    // column into the rows of the other records.
    void scgDataTable_CellDblClick(int Row, int Col);

    // Hidden buttons that nothing shows (frmEditDataGed.cpp). OpenGED reads
    // chosen GED files into GedOrientations and shows them in the grid from row
    // 0; AssignGED copies into row i - 1 the orientation of the first GED
    // record named exactly as specimen i, unless it is 0/0; Write fills the
    // grid from the data set again.
    void cmdOpenGED_Click();
    void cmdGEDASSign_Click();
    void cmdWrite_Click();

    GridControl* scgDataTable;
    QPushButton* cmdRead;
    QPushButton* cmdCancel;
    QPushButton* cmdOpenGED;
    QPushButton* cmdGEDASSign;
    QPushButton* cmdWrite;
    CommonDialog dlgOpen;

signals:
    // The window is unloading.
    void Closed();
    // SAVE has copied the grid into the records (whether or not a file is written).
    void Saved();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc presses CANCEL.
    void reject() override;

private:
    void CreateControls();
    void ConnectHandlers();
    void LayOutGrid();
    // Writes records 1..count of the list into rows 0..count-1; grows the grid
    // to count + 100 rows when it has fewer than count; never clears a cell.
    // The texts it leaves in those rows are what SAVE compares against.
    void FillDataGrid(const SpecimenList& list, int count);
    // Copies the rows back into Specimens 1..SpecimenCount: only the fields
    // of cells whose text differs from the fill's, and 0 for each angle that
    // ZeroAngle names; every other field keeps its stored value exactly.
    void GridToSpecimens();
    // True when data cell (row, col) no longer holds the text the fill left there.
    bool CellChanged(int row, int col) const;
    // SAVE rewrites a row's orientation: both cells editable, one changed.
    bool OrientationEdited(int row) const;
    // A cell of foliation/lineation set k (1, 2) changed.
    bool SetEdited(int row, int k) const;
    // What SAVE would remove from the record because a cell of it is empty:
    // "Orientation", "Foliation1"... joined by ", "; "" for nothing.
    std::string RemovedByEmptyCells(int row, const AnisoSpecimen& specimen) const;
    // True when angle `offset` (1 Dec, 2 Inc) of the foliation or lineation
    // whose code is in column codeCol is empty under a code that stays: SAVE
    // writes 0 there when the set changed, though nobody typed it.
    bool ZeroAngle(int row, int codeCol, int offset) const;
    // The angles SAVE would write as 0 for empty cells: "Foliation1 Dec is
    // empty and will be saved as 0", several joined by ", "; "" for none.
    std::string ZeroedByEmptyCells(int row) const;
    // True when no empty cell removes anything or becomes a 0, or the user
    // agrees to all of it in one question.
    bool ConfirmEmptyCells() const;
    // The two foliation/lineation sets of a row, when a cell of either changed.
    void CopySets(int row, AnisoSpecimen& specimen) const;
    // The cell's text or number into the field, when the cell changed.
    void CopyText(int row, int col, std::string& field) const;
    void CopyAngle(int row, int col, float& field) const;
    // An angle of a foliation or lineation: 0 where ZeroAngle says so, else as CopyAngle.
    void CopySetAngle(int row, int codeCol, int offset, float& field) const;
    // Writes the data file in its own format; says why when it writes nothing.
    void SaveDataFile();

    // The texts of the data cells of the filled rows after the last fill, row
    // by row, one after the other; cell i (row * 19 + col) ends at mFilledEnds[i].
    std::string mFilledTexts;
    std::vector<uint32_t> mFilledEnds; // a row's texts take some 100 bytes
    int mFilledRows = 0;
};

// The orientation records the last OpenGED read, for the whole run.
extern SpecimenList GedOrientations;
extern int16_t GedOrientationCount;

namespace Forms {
frmEditData& EditData();
} // namespace Forms
