/*
 * Edits the records of one or more GED files in a 100-row, 15-column grid below boxes for site,
 * rock and four orientation parameters. The records live in the shared GedSpecimens and
 * GedSpecimenCount, record i in row i-1, and GedFile holds the path a save starts from. Open reads
 * the chosen files into a local list that replaces the shared one only when every read succeeds,
 * then ClearGEDHeader and ShowGEDRecords fill the window. SAVE copies the window back with
 * GridToGEDRecords, keeps visible non-empty rows through RecordsToSave and writes them; DELETE and
 * RESTORE ALL only hide and show rows.
 */
#include "frmGEDEditor.h"

#include "AnisoSettings.h"
#include "Codepage.h"
#include "CompactPath.h"
#include "FileSys.h"
#include "FormRegistry.h"
#include "Formatting.h"
#include "GedFile.h"
#include "GridControl.h"
#include "MessageBox.h"
#include "RuntimeError.h"
#include "Twips.h"
#include "Utilities.h"
#include "WorkRecords.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

namespace {

// 100 record rows and 15 data columns, besides the fixed header row and number column.
constexpr int GridRows = 100, GridCols = 15;
// Grey of the vertical line closing each column group.
constexpr int32_t GroupLineColor = 0x808080;
// the header cells' frame, of the same grey as the group lines
constexpr int32_t HeaderBorderColor = 0x808080;
const char* const GedFilter = "GED-file(s) (*.ged)|*.ged";
const char* const OpenTitle = "Open GED file(s)";
const char* const SaveTitle = "Save geological file";

// How a column's cells are typed in. The file holds whole degrees, so an
// angle is typed as digits only: a typed "2.5" would read back as 2.
enum class CellInput { Text, Digits, Code };

// One data column's header, layout and input rules; Columns holds one per data column, in grid
// order.
struct GridColumn {
    const char* Header;
    int Span;  // of the header cell; 0 where a span covers it
    int Width; // pixels
    CellInput Input;
    int MaxLength;
    float Lowest, Highest; // limits of an angle; equal when none apply
};

// Columns 0..14: name, orientation, then two foliation/lineation sets of code and two angles each.
constexpr GridColumn Columns[GridCols] = {
    {"Sample name", 1, 190, CellInput::Text, 0, 0, 0},
    {"Orientation", 2, 50, CellInput::Digits, 3, 0, 360},
    {"Inc", 0, 50, CellInput::Digits, 3, 0, 90},
    {"Foliation1", 3, 20, CellInput::Code, 1, 0, 0},
    {"Azimuth", 0, 50, CellInput::Digits, 3, 0, 360},
    {"Dip", 0, 50, CellInput::Digits, 3, 0, 180},
    {"Lineation1", 3, 20, CellInput::Code, 1, 0, 0},
    {"Trend", 0, 50, CellInput::Digits, 3, 0, 360},
    {"Plunge", 0, 50, CellInput::Digits, 3, 0, 90},
    {"Foliation2", 3, 20, CellInput::Code, 1, 0, 0},
    {"Azimuth", 0, 50, CellInput::Digits, 3, 0, 360},
    {"Dip", 0, 50, CellInput::Digits, 3, 0, 180},
    {"Lineation2", 3, 20, CellInput::Code, 1, 0, 0},
    {"Trend", 0, 50, CellInput::Digits, 3, 0, 360},
    {"Plunge", 0, 50, CellInput::Digits, 3, 0, 90},
};

// The characters a column's editor takes; empty for any.
std::string AllowedChars(CellInput input) {
    // Digit-only angles also rule out a minus sign and a decimal point.
    return input == CellInput::Digits ? "0123456789" : "";
}

QFont GridFont() {
    // "Liberation Sans" has Arial's metrics
    return QFont("Liberation Sans", 9);
}

// True for columns 1, 2, 4, 5, 7, 8, 10, 11, 13 and 14, whose limits differ; the name and code
// columns have 0 to 0.
bool IsAngleColumn(int col) {
    return col >= 1 && col < GridCols && Columns[col].Lowest != Columns[col].Highest;
}

// Looks at the 15 data columns only; the number column (-1) is skipped, as every row carries a
// number.
bool RowIsEmpty(const GridControl& grid, int row) {
    for (int c = 0; c < GridCols; ++c)
        if (!grid.Text(row, c).empty())
            return false;
    return true;
}

// Joins as filesystem paths, so std::filesystem supplies the separator.
std::string InFolder(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

// The list of orientation parameter k (1..4) showing value; a value that is not
// one of its items joins them until the next file, so that saving keeps it.
void ShowParameter(QComboBox& combo, int k, int16_t value) {
    // Odd k (P1, P3) take clock positions, even k (P2, P4) 0 or 90. Example: P1 = 7 adds "7" as a
    // fifth item and selects it; the list is rebuilt on every call, so that item goes at the next
    // call.
    static const QStringList clock = {"3", "6", "9", "12"}, angle = {"0", "90"};
    combo.clear();
    combo.addItems(k % 2 == 1 ? clock : angle);
    QString text = QString::number(value);
    if (combo.findText(text) < 0)
        combo.addItem(text);
    combo.setCurrentIndex(combo.findText(text));
}

} // namespace

frmGEDEditor::frmGEDEditor() {
    // Controls must exist before ConnectHandlers wires them and Form_Load sizes and fills them.
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmGEDEditor::CreateControls() {
    // The vertical layout is set on the window first: CreateHeaderFrames reaches it through
    // layout() and adds the header row before the grid and the buttons.
    auto* layout = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    mnuFile = menuBar->addMenu("File");
    mnuOpen = mnuFile->addAction("Open");
    mnuClose = mnuFile->addAction("Close");
    CreateHeaderFrames();
    CreateGrid();
    layout->addWidget(scgEditAniso);
    fraCommands = new QGroupBox(this);
    auto* commands = new QHBoxLayout(fraCommands);
    cmdDelete = new QPushButton("DELETE", fraCommands);
    cmdRestore = new QPushButton("RESTORE ALL", fraCommands);
    cmdOK = new QPushButton("SAVE", fraCommands);
    cmdCancel = new QPushButton("CANCEL", fraCommands);
    for (QPushButton* button : {cmdDelete, cmdRestore, cmdOK, cmdCancel})
        commands->addWidget(button);
    layout->addWidget(fraCommands);
}

void frmGEDEditor::CreateHeaderFrames() {
    auto* row = new QHBoxLayout();
    // The cast holds only because CreateControls has already given the window a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // Puts the caption in row 0 and the box in row 1 of the given column and returns the box;
    // maxLength caps typing, e.g. 16 characters for the site name and 4 for each rock code.
    auto addBox = [](QGroupBox* frame, QGridLayout* grid, int at, const char* label, int maxLength) {
        auto* box = new QLineEdit(frame);
        box->setMaxLength(maxLength);
        grid->addWidget(new QLabel(label, frame), 0, at);
        grid->addWidget(box, 1, at);
        return box;
    };
    Fra2 = new QGroupBox("Site", this);
    auto* site = new QGridLayout(Fra2);
    txtSite = addBox(Fra2, site, 0, "Name", 16);
    txtSite->setMinimumWidth(140);
    txtLon = addBox(Fra2, site, 1, "Longitude", 7);
    txtLat = addBox(Fra2, site, 2, "Latitude", 7);
    Fra3 = new QGroupBox("Rock", this);
    auto* rock = new QGridLayout(Fra3);
    txtRock = addBox(Fra3, rock, 0, "Type", 4);
    txtStrat = addBox(Fra3, rock, 1, "Strat.", 4);
    txtLitho = addBox(Fra3, rock, 2, "Litho.", 4);
    txtRegio = addBox(Fra3, rock, 3, "Region", 4);
    Fra7 = new QGroupBox("OPAR", this);
    Fra7->setToolTip("Pause cursor on each parameters for definition");
    auto* opar = new QGridLayout(Fra7);
    const QString clockTip = "Clock value of orientation of the arrow drawn on the frontal side of specimen "
                             "(X axis of the specimen)";
    const QString p2Tip =
        "0 - Dip of the frontal side is measured; 90 - Plunge of the cylinder axis is measured";
    const QString p4Tip = "0 - Dip direction and Dip; 90 - Strike (right-hand rule) and Dip";
    // lblOP and cboOP use indexes 1..4, like P in the records and in AnisoSet, so P k sits in
    // layout column k-1.
    for (int k = 1; k <= 4; ++k) {
        lblOP[k] = new QLabel("P" + QString::number(k), Fra7);
        cboOP[k] = new QComboBox(Fra7);
        opar->addWidget(lblOP[k], 0, k - 1);
        opar->addWidget(cboOP[k], 1, k - 1);
    }
    // P1 and P3 share the clock tip as both take clock values in ShowParameter.
    lblOP[1]->setToolTip(clockTip);
    cboOP[3]->setToolTip(clockTip);
    lblOP[2]->setToolTip(p2Tip);
    cboOP[2]->setToolTip(p2Tip);
    lblOP[4]->setToolTip(p4Tip);
    cboOP[4]->setToolTip(p4Tip);
    row->addWidget(Fra2);
    row->addWidget(Fra3);
    row->addWidget(Fra7);
}

void frmGEDEditor::CreateGrid() {
    scgEditAniso = new GridControl(this);
    scgEditAniso->setFont(GridFont());
    scgEditAniso->SetBackColorSel(0xFFFF);
    scgEditAniso->SetHeaderFontBold(true);
    scgEditAniso->SetGridLineColor(0xE0E0E0);
    scgEditAniso->SetHeaderOutlineColor(HeaderBorderColor);
    scgEditAniso->SetScrollHBar(0);
}

void frmGEDEditor::ConnectHandlers() {
    connect(mnuOpen, &QAction::triggered, this, &frmGEDEditor::mnuOpen_Click);
    connect(mnuClose, &QAction::triggered, this, &frmGEDEditor::mnuClose_Click);
    connect(scgEditAniso, &GridControl::BeforeEdit, this, &frmGEDEditor::scgEditAniso_BeforeEdit);
    connect(scgEditAniso, &GridControl::CellChange, this, &frmGEDEditor::scgEditAniso_CellChange);
    connect(scgEditAniso, &GridControl::MouseDown, this, &frmGEDEditor::scgEditAniso_MouseDown);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGEDEditor::cmdDelete_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &frmGEDEditor::cmdRestore_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmGEDEditor::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGEDEditor::cmdCancel_Click);
}

void frmGEDEditor::Form_Load() {
    mBaseCaption = "Geological file editor";
    // mBaseCaption is kept for ShowFileCaption and mnuClose_Click, which rebuild the title from
    // it.
    setWindowTitle(QString::fromLatin1(mBaseCaption.c_str()));
    GridControl& grid = *scgEditAniso;
    // Redraw stays off while the grid is set up, so painting waits for the final Refresh.
    grid.SetRedraw(false);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetRows(GridRows);
    grid.SetCols(GridCols);
    // Index -1 means the fixed header row or number column: (-1, -1) is their corner, (r, -1) a
    // row number and (-1, c) a column header.
    grid.SetText(-1, -1, "#");
    grid.SetColWidth(-1, 30);
    grid.SetColAlignment(-1, Qt::AlignHCenter);
    for (int c = 0; c < GridCols; ++c) {
        const GridColumn& column = Columns[c];
        grid.SetText(-1, c, column.Header);
        // A span covers the next columns' headers: "Orientation" spans columns 1 and 2, and each
        // code header spans its code and both angles, e.g. "Foliation1" over 3..5; the covered
        // columns have Span 0 and start no span.
        if (column.Span > 1)
            grid.SetColSpan(-1, c, column.Span);
        grid.SetColWidth(c, column.Width);
        grid.SetColAlignment(c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        grid.SetColHeaderAlignment(c, c == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
        grid.SetColTextMargin(c, 2);
        grid.SetColEditMode(c, GridEditMode::Text);
        // Every data column is edited as text; the limits, 3 digits for an angle and 1 character
        // for a code, come from the column table.
        grid.SetColTextLimits(c, column.MaxLength, AllowedChars(column.Input));
    }
    // a line after the last column of each group
    for (int c : {0, 2, 5, 8, 11, 14})
        grid.SetColLineColor(c, GroupLineColor);
    for (int r = 0; r < GridRows; ++r)
        grid.SetText(r, -1, std::to_string(r + 1));
    // room for the header and 20 rows
    grid.setFixedSize(TwipsToPixels(12255), TwipsToPixels(grid.RowHeight(-1) * TwipsPerPixel * 21 + 50));
    grid.SetRedraw(true);
    grid.Refresh();
    // The parameters start from AnisoSet's values until a file is shown.
    for (int k = 1; k <= 4; ++k)
        ShowParameter(*cboOP[k], k, AnisoSet.P[k]);
}

// Empties the header boxes, resets P1..P4 to AnisoSet's values, and empties, renumbers, shows and
// deselects every grid row; the shared records are left as they are.
void frmGEDEditor::ClearGEDHeader() {
    for (QLineEdit* box : {txtSite, txtLon, txtLat, txtRock, txtStrat, txtLitho, txtRegio})
        box->clear();
    for (int k = 1; k <= 4; ++k)
        ShowParameter(*cboOP[k], k, AnisoSet.P[k]);
    GridControl& grid = *scgEditAniso;
    grid.SetRedraw(false);
    for (int r = 0; r < grid.Rows(); ++r) {
        grid.ClearRow(r);
        grid.SetText(r, -1, std::to_string(r + 1));
        // rows hidden for the last file must not hide (and so drop) the next file's records
        grid.SetRowHidden(r, false);
        grid.SetRowSelected(r, false);
    }
    grid.SetRedraw(true);
    grid.Refresh();
}

void frmGEDEditor::ShowGEDRecords() {
    // With no records the window stays as ClearGEDHeader left it.
    if (GedSpecimenCount < 1)
        return;
    // The header boxes and parameters come from the first record only; GridToGEDRecords later
    // writes them back into every record.
    const AnisoSpecimen& first = GedSpecimens[1];
    txtSite->setText(FromCp1252(first.Site));
    txtLon->setText(first.SiteCoord[1] == 0 ? "" : FromCp1252(NumberText(first.SiteCoord[1])));
    txtLat->setText(first.SiteCoord[2] == 0 ? "" : FromCp1252(NumberText(first.SiteCoord[2])));
    txtRock->setText(FromCp1252(first.Rock));
    txtStrat->setText(FromCp1252(first.Strat));
    txtLitho->setText(FromCp1252(first.Litho));
    txtRegio->setText(FromCp1252(first.Region));
    for (int k = 1; k <= 4; ++k)
        ShowParameter(*cboOP[k], k, first.P[k]);
    GridControl& grid = *scgEditAniso;
    grid.SetRedraw(false);
    // records past the grid's rows are kept as read and saved unchanged
    for (int i = 1; i <= std::min<int>(GedSpecimenCount, grid.Rows()); ++i) {
        const AnisoSpecimen& specimen = GedSpecimens[i];
        const int row = i - 1;
        // The number column shows the record's position, not its Index; GridToGEDRecords reads
        // Index back from this column, so a save sets each shown record's Index to its position.
        grid.SetText(row, -1, std::to_string(i));
        grid.SetText(row, 0, specimen.Name);
        grid.SetText(row, 1, NumberText(specimen.OrientAz));
        grid.SetText(row, 2, NumberText(specimen.OrientInc));
        for (int k = 1; k <= 2; ++k) {
            // k 1 gives foliation columns 3..5 and lineation 6..8, k 2 gives 9..11 and 12..14. An
            // empty code leaves all three of its cells empty, angles included.
            const int foli = 3 + 6 * (k - 1), line = foli + 3;
            if (!specimen.FoliCode[k].empty()) {
                grid.SetText(row, foli, specimen.FoliCode[k]);
                grid.SetText(row, foli + 1, NumberText(specimen.FoliAz[k]));
                grid.SetText(row, foli + 2, NumberText(specimen.FoliDip[k]));
            }
            if (!specimen.LineCode[k].empty()) {
                grid.SetText(row, line, specimen.LineCode[k]);
                grid.SetText(row, line + 1, NumberText(specimen.LineTrend[k]));
                grid.SetText(row, line + 2, NumberText(specimen.LinePlunge[k]));
            }
        }
    }
    grid.SetRedraw(true);
    grid.Refresh();
}

void frmGEDEditor::GridToGEDRecords() {
    const GridControl& grid = *scgEditAniso;
    // rows filled after the last record become new records (a new file has none)
    int count = GedSpecimenCount;
    // Example: with 5 records and text typed in rows 6 and 8 (0-based), the scan stops at row 8
    // and count becomes 9, so records 6..9 are added, the empty rows 5 and 7 among them;
    // RecordsToSave drops those.
    for (int r = grid.Rows() - 1; r >= count; --r)
        if (!RowIsEmpty(grid, r)) {
            count = r + 1;
            break;
        }
    if (count > GedSpecimenCount) {
        // Each new record gets its position as Index.
        GedSpecimens.ReDimPreserve(count);
        for (int i = GedSpecimenCount + 1; i <= count; ++i)
            GedSpecimens[i].Index = static_cast<int16_t>(i);
        GedSpecimenCount = static_cast<int16_t>(count);
    }
    for (int i = 1; i <= GedSpecimenCount; ++i) {
        AnisoSpecimen& specimen = GedSpecimens[i];
        // Header values go into every record, those past the grid's rows too, as each record
        // carries its own copy.
        specimen.Site = ToCp1252(txtSite->text());
        specimen.SiteCoord[1] = static_cast<float>(Val(ToCp1252(txtLon->text())));
        specimen.SiteCoord[2] = static_cast<float>(Val(ToCp1252(txtLat->text())));
        specimen.Rock = ToCp1252(txtRock->text());
        specimen.Strat = ToCp1252(txtStrat->text());
        specimen.Litho = ToCp1252(txtLitho->text());
        specimen.Region = ToCp1252(txtRegio->text());
        for (int k = 1; k <= 4; ++k)
            specimen.P[k] = CInt(Val(ToCp1252(cboOP[k]->currentText())));
        const int row = i - 1;
        // A record with no row keeps its grid fields as read.
        if (row >= grid.Rows())
            continue;
        if (!grid.Text(row, -1).empty())
            specimen.Index = CInt(Val(grid.Text(row, -1)));
        specimen.Name = grid.Text(row, 0);
        // Angle cells hold digits only, so these are whole degrees.
        auto angle = [&](int col) { return static_cast<float>(Val(grid.Text(row, col))); };
        specimen.OrientAz = angle(1);
        specimen.OrientInc = angle(2);
        for (int k = 1; k <= 2; ++k) {
            const int foli = 3 + 6 * (k - 1), line = foli + 3;
            // Each set is copied whole, an empty code included.
            specimen.FoliCode[k] = grid.Text(row, foli);
            specimen.FoliAz[k] = angle(foli + 1);
            specimen.FoliDip[k] = angle(foli + 2);
            specimen.LineCode[k] = grid.Text(row, line);
            specimen.LineTrend[k] = angle(line + 1);
            specimen.LinePlunge[k] = angle(line + 2);
        }
    }
}

// Builds list afresh from the shared records in order and returns how many it holds, 0 when none
// remain.
int16_t frmGEDEditor::RecordsToSave(SpecimenList& list) const {
    const GridControl& grid = *scgEditAniso;
    list.Erase();
    for (int i = 1; i <= GedSpecimenCount; ++i) {
        const int row = i - 1;
        // DELETE hides a row: its record is not saved; nor is a row emptied in full
        if (row < grid.Rows() && (grid.RowHidden(row) || RowIsEmpty(grid, row)))
            continue;
        list.Append(GedSpecimens[i]);
    }
    return static_cast<int16_t>(list.UBound());
}

void frmGEDEditor::mnuOpen_Click() {
    dlgOpen.DialogTitle = OpenTitle;
    // Multi-select lets one dialog return a folder and several names, which SplitPath separates
    // below.
    dlgOpen.Flags = DialogFlags::Explorer | DialogFlags::AllowMultiSelect;
    dlgOpen.MaxFileSize = 32767;
    dlgOpen.Filter = GedFilter;
    dlgOpen.InitDir = DataFolder;
    dlgOpen.FileName = "";
    dlgOpen.CancelError = true;
    std::string folder, firstName;
    List1<std::string> names;
    for (;;) {
        // A cancelled dialog leaves the window and the records untouched.
        if (!ShowFileDialogUnlessCancelled(dlgOpen, false))
            return;
        // SplitPath appends a NUL to the string it is given, so it works on a copy and
        // dlgOpen.FileName stays as returned.
        std::string chosen = dlgOpen.FileName;
        SplitPath(chosen, folder, firstName, names);
        const std::string firstPath = InFolder(folder, firstName);
        // Only the first chosen file is checked; a missing one offers a new file under that path,
        // and No shows the dialog again.
        if (FileSys().FileExists(firstPath))
            break;
        if (CustomMsgBox(firstPath + "\r\n\r\nThis file does not exist.\r\nCreate new file?",
                         MsgStyle::YesNo | MsgStyle::Question, OpenTitle) == MsgResult::Yes) {
            // StartNewFile writes nothing; the file is made only by SAVE.
            StartNewFile(firstPath);
            return;
        }
    }
    SpecimenList list;
    int16_t count = 0;
    // All names are read into one list with one running count; a failed read returns before
    // anything shared changes, so the earlier records stay in the window.
    for (const std::string& name : names)
        if (!ReadGedFile(InFolder(folder, name), list, count))
            return;
    // GedFile is set only for a single file; with several the save dialog starts with no name, and
    // the caption shows the folder with "MULTIPLE FILES".
    GedFile = names.UBound() == 1 ? InFolder(folder, firstName) : "";
    // The shared records are replaced before ShowGEDRecords, which reads them, and before the
    // caption, which shows the count.
    GedSpecimens = std::move(list);
    GedSpecimenCount = count;
    ClearGEDHeader();
    ShowGEDRecords();
    ShowFileCaption(GedFile.empty() ? InFolder(folder, "MULTIPLE FILES") : GedFile);
}

void frmGEDEditor::StartNewFile(const std::string& path) {
    GedSpecimens.Erase();
    GedSpecimenCount = 0;
    GedFile = path;
    ClearGEDHeader();
    ShowFileCaption(GedFile);
}

void frmGEDEditor::ShowFileCaption(const std::string& shownPath) {
    // The path may take 80% of the window's width in pixels, e.g. 800 of 1000, measured in the
    // window's font, before CompactPath shortens it.
    const int room = static_cast<int>(std::nearbyint(0.8 * width()));
    setWindowTitle(FromCp1252(mBaseCaption + " - [" + CompactPath(shownPath, room, font()) +
                              "]     (N = " + std::to_string(GedSpecimenCount) + ")"));
}

void frmGEDEditor::mnuClose_Click() {
    // Empties the window and forgets the shared records and path; the title loses the path and the
    // count.
    ClearGEDHeader();
    GedSpecimenCount = 0;
    GedSpecimens.Erase();
    GedFile = "";
    setWindowTitle(FromCp1252(mBaseCaption));
}

void frmGEDEditor::scgEditAniso_CellChange(int row, int col, bool* cancel) {
    // Header cells and the name and code columns pass unchecked.
    if (row < 0 || !IsAngleColumn(col))
        return;
    const double value = Val(scgEditAniso->Text(row, col));
    // Limits include their ends: a dip of 180 passes and 181 is refused, as is an azimuth or trend
    // above 360 or an inclination or plunge above 90.
    if (value >= Columns[col].Lowest && value <= Columns[col].Highest)
        return;
    CustomMsgBox("Input out of limits!", MsgStyle::OKOnly | MsgStyle::Exclamation, "Edit aniso", 0, "OK");
    *cancel = true;
}

// An edit of a data cell starts with its whole text selected, so typing replaces it.
void frmGEDEditor::scgEditAniso_BeforeEdit(int row, int col, bool* /*cancel*/) {
    // Header cells (row -1) are left alone.
    if (row >= 0)
        scgEditAniso->SetEditSelection(0, static_cast<int>(scgEditAniso->Text(row, col).size()));
}

void frmGEDEditor::scgEditAniso_MouseDown(int /*button*/, int shift, float /*x*/, float /*y*/) {
    // A click with any shift state keeps the earlier selection, so rows can be added to it; a
    // plain click first clears it.
    if (shift != 0)
        return;
    GridControl& grid = *scgEditAniso;
    grid.SetRedraw(false);
    for (int r = 0; r < grid.Rows(); ++r)
        grid.SetRowSelected(r, false);
    grid.SetRedraw(true);
    grid.Refresh();
}

void frmGEDEditor::cmdDelete_Click() {
    GridControl& grid = *scgEditAniso;
    grid.SetRedraw(false);
    for (int r = 0; r < grid.Rows(); ++r)
        if (grid.RowSelected(r)) {
            grid.SetRowHidden(r, true);
            grid.SetRowSelected(r, false);
        }
    grid.SetRedraw(true);
    grid.Refresh();
}

void frmGEDEditor::cmdRestore_Click() {
    GridControl& grid = *scgEditAniso;
    grid.SetRedraw(false);
    // Every row is shown again; the selection is left as it is.
    for (int r = 0; r < grid.Rows(); ++r)
        grid.SetRowHidden(r, false);
    grid.SetRedraw(true);
    grid.Refresh();
}

void frmGEDEditor::cmdOK_Click() {
    // The window is copied into the records first, so even a save that ends empty or cancelled
    // leaves the shared records holding the edits.
    GridToGEDRecords();
    SpecimenList records;
    const int16_t count = RecordsToSave(records);
    if (count == 0) {
        CustomMsgBox("There are no records to save.\r\n\r\nNothing was saved.", MsgStyle::Information,
                     SaveTitle);
        return;
    }
    dlgOpen.DialogTitle = SaveTitle;
    // Flags are reset, so the save dialog takes one name, starting from GedFile, which is empty
    // after several files were opened.
    dlgOpen.Flags = 0;
    dlgOpen.Filter = GedFilter;
    dlgOpen.InitDir = DataFolder;
    dlgOpen.FileName = GedFile;
    dlgOpen.CancelError = true;
    // Declining to overwrite shows the dialog again; a cancel returns with records and window
    // kept.
    for (;;) {
        if (!ShowFileDialogUnlessCancelled(dlgOpen, true))
            return;
        GedFile = dlgOpen.FileName;
        if (!FileSys().FileExists(GedFile) ||
            CustomMsgBox("OVERWRITE EXISTING FILE?", MsgStyle::YesNo | MsgStyle::Question, SaveTitle, 0,
                         "&Yes", "&No") == MsgResult::Yes)
            break;
    }
    try {
        WriteGedFile(GedFile, records, count);
    } catch (const RuntimeError& e) {
        // the records and the window stay, so the user can save elsewhere
        CustomMsgBox(e.Description(), MsgStyle::Critical, SaveTitle);
        return;
    }
    // After a good write the shared records and path are forgotten and the window unloads.
    ForgetRecordsAndUnload();
}

void frmGEDEditor::cmdCancel_Click() {
    // CANCEL drops every change without asking.
    ForgetRecordsAndUnload();
}

void frmGEDEditor::ForgetRecordsAndUnload() {
    // Clearing the shared state first leaves no record of this session for another window or the
    // next open.
    GedSpecimenCount = 0;
    GedSpecimens.Erase();
    GedFile = "";
    Forms::Unload(this);
}

void frmGEDEditor::closeEvent(QCloseEvent* event) {
    // Closing the window unloads it but, unlike CANCEL and SAVE, leaves GedSpecimens,
    // GedSpecimenCount and GedFile as they are.
    Forms::Unload(this);
    event->accept();
}

void OpenGedEditor() {
    // show, raise and activateWindow bring the editor forward whether it was just made or already
    // open.
    frmGEDEditor& form = Forms::GEDEditor();
    form.show();
    form.raise();
    form.activateWindow();
}

namespace Forms {

frmGEDEditor& GEDEditor() {
    // The slot is a function-local static, built on the first call; every later call reaches the
    // same slot.
    static FormSlot<frmGEDEditor> slot("frmGEDEditor");
    return slot.Get();
}

} // namespace Forms
