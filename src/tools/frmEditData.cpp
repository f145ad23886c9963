#include "frmEditData.h"

#include "AmsFile.h"
#include "BusyCursor.h"
#include "ControlColors.h"
#include "FormRegistry.h"
#include "Formatting.h"
#include "GridControl.h"
#include "MainFormLink.h"
#include "MessageBox.h"
#include "RanFileWriter.h"
#include "RuntimeError.h"
#include "Twips.h"
#include "Utilities.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

constexpr int DataCols = 19;
constexpr int FirstOpCol = 15;
// The longest text the grid shows for an angle from 1E-4 to 360: "0.0001234567".
constexpr int AngleTextLength = 12;
// How many specimens each list of the question before SAVE names; the rest are counted.
constexpr int NamedAtMost = 5;
const char* const EditorTitle = "Edit Data";
constexpr int32_t SaveButtonColor = 0x00FF00; // green
constexpr int32_t GroupLineColor = 0;         // black

enum class CellKind { Name, Angle, Code, Op };

struct ColumnSpec {
    const char* Upper; // nullptr: under the group caption of a column to the left
    const char* Lower;
    int Width;
    CellKind Kind;
};

// Columns -1..18 (index col + 1). A group caption spans to the next caption.
const ColumnSpec Columns[DataCols + 1] = {
    {"#", "", 30, CellKind::Name},
    {"Specimen", "", 140, CellKind::Name},
    {"Orientation", "Dec", 45, CellKind::Angle},
    {nullptr, "Inc", 45, CellKind::Angle},
    {"Foliation1", "Code", 45, CellKind::Code},
    {nullptr, "Dec", 45, CellKind::Angle},
    {nullptr, "Inc", 45, CellKind::Angle},
    {"Lineation1", "Code", 45, CellKind::Code},
    {nullptr, "Dec", 45, CellKind::Angle},
    {nullptr, "Inc", 45, CellKind::Angle},
    {"Foliation2", "Code", 45, CellKind::Code},
    {nullptr, "Dec", 45, CellKind::Angle},
    {nullptr, "Inc", 45, CellKind::Angle},
    {"Lineation2", "Code", 45, CellKind::Code},
    {nullptr, "Dec", 45, CellKind::Angle},
    {nullptr, "Inc", 45, CellKind::Angle},
    {"Orientation Parameters", "OP1", 45, CellKind::Op},
    {nullptr, "OP2", 45, CellKind::Op},
    {nullptr, "OP3", 45, CellKind::Op},
    {nullptr, "OP4", 45, CellKind::Op},
};

const ColumnSpec& Column(int col) {
    return Columns[col + 1];
}

// "Orientation Dec", "Foliation2 Code": the group caption and the column's own.
std::string ColumnCaption(int col) {
    int group = col;
    while (group > 0 && !Column(group).Upper)
        --group;
    return std::string(Column(group).Upper) + " " + Column(col).Lower;
}

// How the user finds a row: by its specimen, as the grid shows it now, and its number.
std::string RowName(const GridControl& grid, int row) {
    return Trim(grid.Text(row, 0)) + " (row " + std::to_string(row + 1) + ")";
}

// The first column of each foliation/lineation set: code, azimuth, dip.
constexpr int FoliCol[3] = {0, 3, 9};
constexpr int LineCol[3] = {0, 6, 12};

bool Filled(const GridControl& grid, int row, int col) {
    return !Trim(grid.Text(row, col)).empty();
}

// The lines of one list of the question before SAVE: the first few rows by
// name, the others counted.
class NamedRows {
public:
    void Add(const std::string& line) {
        if (++mCount <= NamedAtMost)
            mLines += "  " + line + "\r\n";
    }
    int Count() const { return mCount; }
    std::string Lines() const {
        if (mCount <= NamedAtMost)
            return mLines;
        return mLines + "  and " + std::to_string(mCount - NamedAtMost) + " more\r\n";
    }

private:
    int mCount = 0;
    std::string mLines;
};

std::string SpecimensText(int count) {
    return std::to_string(count) + (count == 1 ? " specimen" : " specimens");
}

float Angle(const GridControl& grid, int row, int col) {
    return static_cast<float>(Val(grid.Text(row, col)));
}

void WriteSet(GridControl& grid, int row, int col, const std::string& code, float az, float dip) {
    if (code.empty())
        return;
    grid.SetText(row, col, code);
    grid.SetText(row, col + 1, NumberText(az));
    grid.SetText(row, col + 2, NumberText(dip));
}

} // namespace

frmEditData::frmEditData() {
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmEditData::CreateControls() {
    setWindowTitle("Edit Data");
    setModal(true);
    scgDataTable = new GridControl(this);
    scgDataTable->setFixedHeight(TwipsToPixels(8190));
    cmdRead = new QPushButton("SAVE", this);
    cmdRead->setDefault(true);
    SetBackColor(*cmdRead, SaveButtonColor);
    cmdCancel = new QPushButton("CANCEL", this);
    cmdCancel->setAutoDefault(false);
    cmdOpenGED = new QPushButton("OpenGED", this);
    cmdGEDASSign = new QPushButton("AssignGED", this);
    cmdWrite = new QPushButton("Write", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* hidden : {cmdOpenGED, cmdGEDASSign, cmdWrite}) {
        hidden->setAutoDefault(false);
        hidden->hide();
        buttons->addWidget(hidden);
    }
    buttons->addStretch();
    buttons->addWidget(cmdRead);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scgDataTable);
    layout->addLayout(buttons);
    QWidget* owner = gMainForm ? gMainForm->FormWindow() : nullptr;
    if (owner)
        setParent(owner, windowFlags() | Qt::Dialog);
}

void frmEditData::ConnectHandlers() {
    connect(cmdRead, &QPushButton::clicked, this, &frmEditData::cmdRead_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEditData::cmdCancel_Click);
    connect(cmdOpenGED, &QPushButton::clicked, this, &frmEditData::cmdOpenGED_Click);
    connect(cmdGEDASSign, &QPushButton::clicked, this, &frmEditData::cmdGEDASSign_Click);
    connect(cmdWrite, &QPushButton::clicked, this, &frmEditData::cmdWrite_Click);
    connect(scgDataTable, &GridControl::BeforeEdit, this, &frmEditData::scgDataTable_BeforeEdit);
    connect(scgDataTable, &GridControl::ValidateEdit, this, &frmEditData::scgDataTable_ValidateEdit);
    connect(scgDataTable, &GridControl::CellDblClick, this, &frmEditData::scgDataTable_CellDblClick);
}

void frmEditData::Form_Load() {
    const BusyCursor busy; // a large data set takes a moment to fill
    LayOutGrid();
    FillDataGrid(Specimens, std::min<int>(SpecimenCount, SafeUBound(Specimens)));
}

void frmEditData::LayOutGrid() {
    GridControl& grid = *scgDataTable;
    grid.SetRedraw(false);
    grid.SetRows(100);
    grid.SetCols(DataCols);
    grid.SetFixedCols(1);
    grid.SetFixedRows(2);
    int width = 0;
    for (int col = -1; col < DataCols; ++col) {
        const ColumnSpec& spec = Column(col);
        grid.SetColWidth(col, spec.Width);
        width += spec.Width;
        grid.SetColHeaderAlignment(col, Qt::AlignHCenter);
        grid.SetColAlignment(col, spec.Kind == CellKind::Angle ? Qt::AlignRight
                                  : col == 0                   ? Qt::AlignLeft
                                                               : Qt::AlignHCenter);
        if (col < 0)
            continue;
        grid.SetColEditMode(col, spec.Kind == CellKind::Op ? GridEditMode::DropDown : GridEditMode::Text);
        grid.SetColMaxLength(col, spec.Kind == CellKind::Name    ? 12
                                  : spec.Kind == CellKind::Code  ? 1
                                  : spec.Kind == CellKind::Angle ? AngleTextLength
                                                                 : 3);
        grid.SetColDecimalOnly(col, spec.Kind == CellKind::Angle);
    }
    grid.SetColTextMargin(0, 5);
    for (int col = -1; col < DataCols; ++col) {
        const ColumnSpec& spec = Column(col);
        grid.SetText(-1, col, spec.Lower);
        if (!spec.Upper)
            continue;
        grid.SetText(-2, col, spec.Upper);
        if (col <= 0) {
            grid.SetRowSpan(-2, col, 2);
            grid.SetRowTextAlign(-2, Qt::AlignVCenter);
            continue;
        }
        int span = 1;
        while (col + span < DataCols && !Column(col + span).Upper)
            ++span;
        grid.SetColSpan(-2, col, span);
    }
    for (int col : {0, 2, 5, 8, 11, 14, 18})
        grid.SetColLineColor(col, GroupLineColor);
    grid.SetHeaderOutlineColor(GroupLineColor);
    for (int row = 0; row < 100; ++row)
        grid.SetText(row, -1, std::to_string(row + 1));
    grid.SetRedraw(true);
    grid.Refresh();
    resize(width + 40, height());
}

void frmEditData::FillDataGrid(const SpecimenList& list, int count) {
    GridControl& grid = *scgDataTable;
    grid.SetRedraw(false);
    if (grid.Rows() < count)
        grid.SetRows(count + 100);
    for (int i = 1; i <= count; ++i) {
        const AnisoSpecimen& specimen = list[i];
        const int row = i - 1;
        grid.SetText(row, 0, specimen.Name);
        grid.SetCellEditable(row, 1, specimen.CoorAvail[1]);
        grid.SetCellEditable(row, 2, specimen.CoorAvail[1]);
        // An orientation of 0/0 shows as such: an empty pair would read back
        // on SAVE as "no orientation" and drop the record from the geographic system.
        if (specimen.OrientAz != 0 || specimen.OrientInc != 0 || specimen.CoorAvail[2]) {
            grid.SetText(row, 1, NumberText(specimen.OrientAz));
            grid.SetText(row, 2, NumberText(specimen.OrientInc));
        }
        for (int k = 1; k <= 2; ++k) {
            WriteSet(grid, row, FoliCol[k], specimen.FoliCode[k], specimen.FoliAz[k], specimen.FoliDip[k]);
            WriteSet(grid, row, LineCol[k], specimen.LineCode[k], specimen.LineTrend[k],
                     specimen.LinePlunge[k]);
        }
        for (int k = 1; k <= 4; ++k)
            grid.SetText(row, FirstOpCol + k - 1, std::to_string(specimen.P[k]));
    }
    // one buffer, not a string per cell: the copy of a large data set stays small
    mFilledRows = count;
    mFilledTexts.clear();
    mFilledEnds.clear();
    mFilledEnds.reserve(static_cast<size_t>(count) * DataCols);
    for (int row = 0; row < count; ++row)
        for (int col = 0; col < DataCols; ++col) {
            mFilledTexts += grid.View(row, col);
            mFilledEnds.push_back(static_cast<uint32_t>(mFilledTexts.size()));
        }
    grid.SetRedraw(true);
    grid.Refresh();
}

bool frmEditData::CellChanged(int row, int col) const {
    if (row >= mFilledRows)
        return true;
    const size_t cell = static_cast<size_t>(row) * DataCols + static_cast<size_t>(col);
    const size_t begin = cell == 0 ? 0 : mFilledEnds[cell - 1];
    return scgDataTable->View(row, col) !=
           std::string_view(mFilledTexts).substr(begin, mFilledEnds[cell] - begin);
}

bool frmEditData::OrientationEdited(int row) const {
    const GridControl& grid = *scgDataTable;
    return grid.CellEditable(row, 1) && grid.CellEditable(row, 2) &&
           (CellChanged(row, 1) || CellChanged(row, 2));
}

bool frmEditData::SetEdited(int row, int k) const {
    for (int c = 0; c < 3; ++c)
        if (CellChanged(row, FoliCol[k] + c) || CellChanged(row, LineCol[k] + c))
            return true;
    return false;
}

// The grid shows numbers to 7 significant digits: a field whose cell nobody
// changed keeps its stored value, so that SAVE rewrites untouched fields bit for bit.
void frmEditData::GridToSpecimens() {
    const GridControl& grid = *scgDataTable;
    const int count = std::min<int>(SpecimenCount, SafeUBound(Specimens));
    for (int row = 0; row < grid.Rows() && row + 1 <= count; ++row) {
        AnisoSpecimen& specimen = Specimens[row + 1];
        CopyText(row, 0, specimen.Name);
        if (OrientationEdited(row)) {
            const bool oriented = Filled(grid, row, 1) && Filled(grid, row, 2);
            specimen.CoorAvail[2] = oriented;
            if (oriented) {
                CopyAngle(row, 1, specimen.OrientAz);
                CopyAngle(row, 2, specimen.OrientInc);
            } else {
                specimen.OrientAz = specimen.OrientInc = 0;
            }
        }
        CopySets(row, specimen);
        for (int k = 1; k <= 4; ++k)
            if (CellChanged(row, FirstOpCol + k - 1))
                specimen.P[k] = CInt(Val(grid.Text(row, FirstOpCol + k - 1)));
        // results of a system the record has left would keep it in that system's views
        if (specimen.ResultCoor > 0 && specimen.ResultCoor <= 4 && !specimen.CoorAvail[specimen.ResultCoor])
            specimen.ResultCoor = 0;
    }
}

std::string frmEditData::RemovedByEmptyCells(int row, const AnisoSpecimen& specimen) const {
    const GridControl& grid = *scgDataTable;
    std::string removed;
    const auto name = [&removed](int col) {
        removed += (removed.empty() ? "" : ", ") + std::string(Column(col).Upper);
    };
    if (specimen.CoorAvail[2] && OrientationEdited(row) && !(Filled(grid, row, 1) && Filled(grid, row, 2)))
        name(1);
    for (int k = 1; k <= 2; ++k) {
        if (!SetEdited(row, k))
            continue;
        if (!Trim(specimen.FoliCode[k]).empty() && !Filled(grid, row, FoliCol[k]))
            name(FoliCol[k]);
        if (!Trim(specimen.LineCode[k]).empty() && !Filled(grid, row, LineCol[k]))
            name(LineCol[k]);
    }
    return removed;
}

bool frmEditData::ZeroAngle(int row, int codeCol, int offset) const {
    const GridControl& grid = *scgDataTable;
    return Filled(grid, row, codeCol) && !Filled(grid, row, codeCol + offset);
}

std::string frmEditData::ZeroedByEmptyCells(int row) const {
    std::string cells;
    int count = 0;
    for (int k = 1; k <= 2; ++k) {
        if (!SetEdited(row, k))
            continue;
        for (int codeCol : {FoliCol[k], LineCol[k]})
            for (int offset = 1; offset <= 2; ++offset)
                if (ZeroAngle(row, codeCol, offset))
                    cells += (count++ == 0 ? "" : ", ") + ColumnCaption(codeCol + offset);
    }
    if (count == 0)
        return cells;
    return cells + (count == 1 ? " is" : " are") + " empty and will be saved as 0";
}

// An empty cell removes what the record has, or puts a 0 nobody typed into
// the file: SAVE asks once about all of them, naming the first few specimens
// of each kind and counting them all.
bool frmEditData::ConfirmEmptyCells() const {
    const GridControl& grid = *scgDataTable;
    const int count = std::min<int>(SpecimenCount, SafeUBound(Specimens));
    NamedRows removed, zeroed;
    for (int row = 0; row < grid.Rows() && row < count; ++row) {
        const std::string removes = RemovedByEmptyCells(row, Specimens[row + 1]);
        if (!removes.empty())
            removed.Add(RowName(grid, row) + ": " + removes);
        const std::string zeroes = ZeroedByEmptyCells(row);
        if (!zeroes.empty())
            zeroed.Add(RowName(grid, row) + ": " + zeroes);
    }
    if (removed.Count() == 0 && zeroed.Count() == 0)
        return true;
    std::string prompt;
    if (removed.Count() > 0)
        prompt += "SAVE will remove the orientation or a foliation/lineation of " +
                  SpecimensText(removed.Count()) + ", because a cell of it is empty:\r\n\r\n" +
                  removed.Lines() + "\r\n";
    if (zeroed.Count() > 0)
        prompt += "SAVE will write 0 for empty angle cells of " + SpecimensText(zeroed.Count()) +
                  ":\r\n\r\n" + zeroed.Lines() + "\r\n";
    prompt += zeroed.Count() == 0    ? "Remove them and save?"
              : removed.Count() == 0 ? "Write 0 for them and save?"
                                     : "Remove them, write 0 for the empty angles and save?";
    return CustomMsgBox(prompt, MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2, EditorTitle,
                        0, "&Yes", "&No") == MsgResult::Yes;
}

void frmEditData::CopySets(int row, AnisoSpecimen& specimen) const {
    bool changed[3] = {false, false, false};
    bool present[3] = {false, false, false};
    for (int k = 1; k <= 2; ++k) {
        changed[k] = SetEdited(row, k);
        present[k] = Filled(*scgDataTable, row, FoliCol[k]) || Filled(*scgDataTable, row, LineCol[k]);
    }
    if (!changed[1] && !changed[2])
        return;
    // set 1 gives the plane-based systems, set 2 adds to them
    specimen.CoorAvail[3] = specimen.CoorAvail[4] = present[1] || present[2];
    for (int k = 1; k <= 2; ++k) {
        if (!changed[k])
            continue;
        const int f = FoliCol[k], l = LineCol[k];
        if (!present[k]) {
            specimen.FoliCode[k] = specimen.LineCode[k] = "";
            specimen.FoliAz[k] = specimen.FoliDip[k] = specimen.LineTrend[k] = specimen.LinePlunge[k] = 0;
            continue;
        }
        CopyText(row, f, specimen.FoliCode[k]);
        CopySetAngle(row, f, 1, specimen.FoliAz[k]);
        CopySetAngle(row, f, 2, specimen.FoliDip[k]);
        CopyText(row, l, specimen.LineCode[k]);
        CopySetAngle(row, l, 1, specimen.LineTrend[k]);
        CopySetAngle(row, l, 2, specimen.LinePlunge[k]);
    }
}

void frmEditData::CopyText(int row, int col, std::string& field) const {
    if (CellChanged(row, col))
        field = scgDataTable->Text(row, col); // untrimmed, as typed
}

void frmEditData::CopyAngle(int row, int col, float& field) const {
    if (CellChanged(row, col))
        field = Angle(*scgDataTable, row, col);
}

// The 0 SAVE has named: also where the cell was empty from the fill on, over
// an angle the record holds without a code, which the grid never showed.
void frmEditData::CopySetAngle(int row, int codeCol, int offset, float& field) const {
    if (ZeroAngle(row, codeCol, offset))
        field = 0;
    else
        CopyAngle(row, codeCol + offset, field);
}

// SAVE: the grid goes into the records, then into the data file when the
// editor writes its type ("ams" or "ran", compared exactly). Where it writes
// nothing it says so; the edits stay in the records, for Save As.
void frmEditData::cmdRead_Click() {
    // a cell still open goes in first, checked as Enter checks it
    if (!scgDataTable->FinishEdit() || !ConfirmEmptyCells())
        return;
    const BusyCursor busy;
    GridToSpecimens();
    emit Saved();
    SaveDataFile();
    close();
}

void frmEditData::SaveDataFile() {
    if (SpecimenCount <= 0 || DataFile.empty())
        return;
    const std::string title; // the program's name
    // after a multiple open the data file is only the first of the files read
    if (SafeUBound(SelectedFiles) > 1) {
        MsgBox("The data were read from " + std::to_string(SafeUBound(SelectedFiles)) +
                   " files: nothing was written, so that no file is replaced by the records of all of them.\n"
                   "The edits are kept; File > Save As writes them to one file.",
               MsgStyle::Exclamation, title);
        return;
    }
    if (DataFileExt != "ams" && DataFileExt != "ran") {
        MsgBox("Files of the type \"" + DataFileExt +
                   "\" are not written by the editor: nothing was written.\n"
                   "The edits are kept; File > Save As writes them.",
               MsgStyle::Exclamation, title);
        return;
    }
    try {
        // both writers replace the file only once the new one is whole
        if (DataFileExt == "ams")
            SaveAmsFile(DataFile, Specimens, false, false);
        else
            SaveRanFile(DataFile, Specimens, false, false, "");
    } catch (const RuntimeError& e) {
        MsgBox(e.Description() + "\nThe file was left as it was; the edits are kept.", MsgStyle::Critical,
               "Output error!");
    }
}

void frmEditData::cmdCancel_Click() {
    close();
}

void frmEditData::scgDataTable_BeforeEdit(int Row, int Col, bool* /*Cancel*/) {
    if (Row < 0)
        return;
    GridControl& grid = *scgDataTable;
    if (Col == 15 || Col == 17)
        grid.SetColDropDownList(Col, {"3", "6", "9", "12"});
    else if (Col == 16 || Col == 18)
        grid.SetColDropDownList(Col, {"0", "90"});
    else if (Col != 14)
        grid.SetEditSelection(0, static_cast<int>(grid.Text(Row, Col).size()));
}

// An angle typed out of 0 to 360, or without a digit, is refused with the
// cell named, and its editor stays open. An empty cell is the pair's "none",
// or under a code a 0: SAVE asks about both.
void frmEditData::scgDataTable_ValidateEdit(int Row, int Col, bool* Cancel) {
    if (Row < 0 || Col < 0 || Column(Col).Kind != CellKind::Angle)
        return;
    const std::string text = Trim(scgDataTable->EditText());
    if (text.empty())
        return;
    const double value = Val(text);
    // a lone point reads as 0, which nobody typed
    const bool digits = text.find_first_of("0123456789") != std::string::npos;
    if (digits && value >= 0 && value <= 360)
        return;
    MsgBox(RowName(*scgDataTable, Row) + ", " + ColumnCaption(Col) + ": " + text +
               " is not an angle from 0 to 360.\r\nCorrect it, or press Esc to keep the value before.",
           MsgStyle::Exclamation, EditorTitle);
    *Cancel = true;
}

void frmEditData::scgDataTable_CellDblClick(int Row, int Col) {
    GridControl& grid = *scgDataTable;
    // "#" and "Specimen" stand over both header rows: their cell is the lower one too
    if (Row == -2 && grid.RowSpan(-2, Col) > 1)
        Row = -1;
    if (Row != -1)
        return;
    const std::string first = grid.Text(0, Col);
    for (int row = 1; row <= SpecimenCount - 1 && row < grid.Rows(); ++row)
        grid.SetText(row, Col, first);
}

void frmEditData::Form_Unload() {
    emit Closed();
}

void frmEditData::closeEvent(QCloseEvent* event) {
    Form_Unload();
    Forms::Unload(this);
    event->accept();
}

void frmEditData::reject() {
    cmdCancel_Click();
}

namespace Forms {

frmEditData& EditData() {
    static FormSlot<frmEditData> slot("frmEditData");
    return slot.Get();
}

} // namespace Forms
