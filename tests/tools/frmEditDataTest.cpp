#include "frmEditData.h"
#include "AmsFile.h"
#include "AmsLayout.h"
#include "AnisoSpecimen.h"
#include "BusyCursor.h"
#include "DataSetSupport.h"
#include "FormRegistry.h"
#include "GridControl.h"
#include "GridTestSupport.h"
#include "MessageBox.h"
#include "RanFileWriter.h"
#include "TestSupport.h"
#include "ToolWindowOwner.h"
#include "Utilities.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A record with an orientation, set 1 and the default orientation parameters.
AnisoSpecimen Record(const std::string& name) {
    AnisoSpecimen specimen;
    specimen.Name = name;
    specimen.InUse = true;
    for (int c = 1; c <= 4; ++c)
        specimen.CoorAvail[c] = true;
    specimen.OrientAz = 123.5f;
    specimen.OrientInc = 45;
    specimen.FoliCode[1] = "B";
    specimen.FoliAz[1] = 210;
    specimen.FoliDip[1] = 30;
    specimen.LineCode[1] = "L";
    specimen.LineTrend[1] = 300;
    specimen.LinePlunge[1] = 10;
    const int16_t p[] = {6, 0, 6, 0};
    for (int k = 1; k <= 4; ++k)
        specimen.P[k] = p[k - 1];
    return specimen;
}

// The data file state of one file of the type `ext`.
void OpenedFrom(const fs::path& file, const std::string& ext) {
    DataFile = file.string();
    DataFileExt = ext;
    SelectedFiles.ReDim(1);
    SelectedFiles[1] = DataFile;
}

std::vector<std::string> Row(const GridControl& grid, int row) {
    std::vector<std::string> texts;
    for (int col = -1; col < 19; ++col)
        texts.push_back(grid.Text(row, col));
    return texts;
}

} // namespace

TEST(frmEditData, FillShowsEveryRecordAndGrowsBeyondAHundredRows) {
    ToolWindowOwner main;
    std::vector<AnisoSpecimen> records;
    for (int i = 1; i <= 150; ++i)
        records.push_back(Record('S' + std::to_string(i)));
    records[1].CoorAvail[1] = false;                // no specimen system: orientation locked
    records[2].OrientAz = records[2].OrientInc = 0; // oriented at 0/0
    records[3].OrientAz = records[3].OrientInc = 0; // no orientation at all
    records[3].CoorAvail[2] = false;
    records[4].FoliCode[2] = "S";
    records[4].FoliAz[2] = 5.25f;
    records[4].FoliDip[2] = 80;
    LoadDataSet(records);

    frmEditData& form = Forms::EditData();
    const GridControl& grid = *form.scgDataTable;
    EXPECT_EQ(form.windowTitle(), "Edit Data");
    EXPECT_EQ(grid.Rows(), 250);
    EXPECT_EQ(grid.Cols(), 19);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.Text(-2, -1), "#");
    EXPECT_EQ(grid.RowSpan(-2, 0), 2);
    EXPECT_EQ(grid.Text(-2, 15), "Orientation Parameters");
    EXPECT_EQ(grid.ColSpan(-2, 15), 4);
    EXPECT_EQ(grid.ColSpan(-2, 3), 3);
    EXPECT_EQ(grid.Text(-1, 18), "OP4");
    EXPECT_EQ(grid.Text(99, -1), "100");
    EXPECT_EQ(grid.Text(100, -1), ""); // rows past the hundredth carry no number
    EXPECT_EQ(grid.Text(149, 0), "S150");
    EXPECT_EQ(grid.Text(150, 0), "");

    using Texts = std::vector<std::string>;
    EXPECT_EQ(Row(grid, 0), (Texts{"1", "S1", "123.5", "45", "B", "210", "30", "L", "300", "10",
                                   "",  "",   "",      "",   "",  "",    "6",  "0", "6",   "0"}));
    EXPECT_FALSE(grid.CellEditable(1, 1));
    EXPECT_FALSE(grid.CellEditable(1, 2));
    EXPECT_TRUE(grid.CellEditable(0, 1));
    // 0/0 is an orientation, shown as such; no orientation stays empty
    EXPECT_EQ(grid.Text(2, 1), "0");
    EXPECT_EQ(grid.Text(2, 2), "0");
    EXPECT_EQ(grid.Text(3, 1), "");
    EXPECT_EQ(grid.Text(4, 9), "S");
    EXPECT_EQ(grid.Text(4, 10), "5.25");
    EXPECT_EQ(grid.Text(4, 12), ""); // set 2 has no lineation
    form.close();
    FlushDeletes();
}

TEST(frmEditData, SaveCarriesTheEditsIntoTheRecords) {
    ToolWindowOwner main;
    ScriptedMessageBoxes boxes{MsgResult::Yes}; // the emptied cells remove what they remove
    std::vector<AnisoSpecimen> records(4, Record("S"));
    records[2].OrientAz = records[2].OrientInc = 0;
    LoadDataSet(records);
    OpenedFrom(FreshTestFolder("EditDataNoFile") / "data.txt", "txt");
    frmEditData& form = Forms::EditData();
    QSignalSpy closed(&form, &frmEditData::Closed);
    GridControl& grid = *form.scgDataTable;

    EXPECT_TRUE(grid.EditCell(0, 0, "Renamed "));
    // row 0: set 1 emptied by clearing both codes; set 2 typed in
    EXPECT_TRUE(grid.EditCell(0, 3, ""));
    EXPECT_TRUE(grid.EditCell(0, 6, ""));
    EXPECT_TRUE(grid.EditCell(0, 12, "K"));
    EXPECT_TRUE(grid.EditCell(0, 13, "77"));
    // row 1: orientation cleared, set 1 cleared: no geographic, no paleo/tecto
    EXPECT_TRUE(grid.EditCell(1, 1, ""));
    EXPECT_TRUE(grid.EditCell(1, 3, ""));
    EXPECT_TRUE(grid.EditCell(1, 6, ""));
    // orientation parameters to the nearest whole number, halves to even
    grid.SetText(3, 15, "12.5");
    grid.SetText(3, 16, "13.5");
    grid.SetText(3, 17, "-2.5");
    form.cmdRead->click();
    FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmEditData"));

    const AnisoSpecimen& a = Specimens[1];
    EXPECT_EQ(a.Name, "Renamed "); // untrimmed
    EXPECT_EQ(a.FoliCode[1], "");
    EXPECT_EQ(a.FoliAz[1], 0);
    EXPECT_EQ(a.LineTrend[1], 0);
    EXPECT_EQ(a.LineCode[2], "K");
    EXPECT_EQ(a.LineTrend[2], 77);
    EXPECT_TRUE(a.CoorAvail[3]); // set 2 gives what set 1 took
    const AnisoSpecimen& b = Specimens[2];
    EXPECT_FALSE(b.CoorAvail[2]);
    EXPECT_EQ(b.OrientAz, 0);
    EXPECT_FALSE(b.CoorAvail[3]);
    EXPECT_FALSE(b.CoorAvail[4]);
    // an unedited 0/0 orientation stays an orientation
    EXPECT_TRUE(Specimens[3].CoorAvail[2]);
    EXPECT_EQ(Specimens[3].OrientAz, 0);
    EXPECT_EQ(Specimens[4].P[1], 12);
    EXPECT_EQ(Specimens[4].P[2], 14);
    EXPECT_EQ(Specimens[4].P[3], -2);
    EXPECT_EQ(Specimens[4].OrientAz, 123.5f);
    // a type the editor does not write: nothing written, and the user is told
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[1].Prompt.find("nothing was written"), std::string::npos);
    EXPECT_FALSE(fs::exists(DataFile));
    EXPECT_EQ(closed.count(), 1);
}

TEST(frmEditData, SaveRewritesAmsAndRanFilesInTheirFormat) {
    struct Case {
        const char* name;
        const char* ext;
        bool written;
    };
    const Case cases[] = {{"Ams", "ams", true}, {"Ran", "ran", true}, {"CapitalAms", "AMS", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWindowOwner main;
        ScriptedMessageBoxes boxes;
        LoadDataSet({Record("A1"), Record("A2")});
        const fs::path folder = FreshTestFolder(std::string("EditDataSave") + c.name);
        const fs::path file = folder / (std::string("data.") + c.ext);
        WriteFileBytes(file, "old");
        OpenedFrom(file, c.ext);
        frmEditData& form = Forms::EditData();
        ASSERT_TRUE(form.scgDataTable->EditCell(1, 0, "B2"));
        form.cmdRead->click();
        FlushDeletes();
        EXPECT_EQ(Specimens[2].Name, "B2");
        if (!c.written) {
            EXPECT_EQ(ReadFileBytes(file), "old");
            EXPECT_EQ(boxes.Shown().size(), 1u);
            continue;
        }
        EXPECT_TRUE(boxes.Shown().empty());
        // the same bytes as the format's writer gives for the edited records
        const fs::path expected = folder / (std::string("expected.") + c.ext);
        if (std::string(c.ext) == "ams")
            ASSERT_TRUE(SaveAmsFile(expected.string(), Specimens, false, false));
        else
            ASSERT_TRUE(SaveRanFile(expected.string(), Specimens, false, false, ""));
        EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(expected));
        EXPECT_NE(ReadFileBytes(file).find("B2"), std::string::npos);
    }
}

TEST(frmEditData, SaveOfSeveralFilesOrAFailedWriteKeepsTheFilesAndSaysWhy) {
    ToolWindowOwner main;
    {
        SCOPED_TRACE("SeveralFiles");
        ScriptedMessageBoxes boxes;
        LoadDataSet({Record("A1"), Record("A2")});
        const fs::path folder = FreshTestFolder("EditDataSeveral");
        OpenedFrom(folder / "first.ams", "ams");
        WriteFileBytes(DataFile, "first");
        SelectedFiles.ReDim(2);
        SelectedFiles[2] = (folder / "second.ams").string();
        Forms::EditData().cmdRead->click();
        FlushDeletes();
        EXPECT_EQ(ReadFileBytes(DataFile), "first");
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].Prompt.find("2 files"), std::string::npos);
    }
    {
        SCOPED_TRACE("WriteFails");
        ScriptedMessageBoxes boxes;
        LoadDataSet({Record("A1")});
        // a folder where the file should be: the replacement cannot happen
        const fs::path folder = FreshTestFolder("EditDataFails") / "data.ams";
        fs::create_directories(folder / "inside");
        OpenedFrom(folder, "ams");
        frmEditData& form = Forms::EditData();
        ASSERT_TRUE(form.scgDataTable->EditCell(0, 0, "Kept"));
        form.cmdRead->click();
        FlushDeletes();
        EXPECT_TRUE(fs::is_directory(folder / "inside"));
        EXPECT_EQ(Specimens[1].Name, "Kept");
        EXPECT_GE(boxes.Shown().size(), 1u);
    }
}

TEST(frmEditData, EditorsDropDownsAndCopyDown) {
    ToolWindowOwner main;
    LoadDataSet({Record("A1"), Record("A2"), Record("A3")});
    frmEditData& form = Forms::EditData();
    GridControl& grid = *form.scgDataTable;
    ASSERT_TRUE(ActivateWindow(form));
    struct ListCase {
        int col;
        std::vector<std::string> entries;
    };
    const ListCase lists[] = {
        {15, {"3", "6", "9", "12"}}, {16, {"0", "90"}}, {17, {"3", "6", "9", "12"}}, {18, {"0", "90"}}};
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.col);
        DoubleClickCell(grid, 0, c.col);
        auto* combo = qobject_cast<QComboBox*>(OpenCellEditor(grid));
        ASSERT_NE(combo, nullptr);
        std::vector<std::string> entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.push_back(combo->itemText(i).toStdString());
        EXPECT_EQ(entries, c.entries);
        PressKey(Qt::Key_Escape);
    }
    ClickCell(grid, 1, 0);
    PressKey(Qt::Key_F2);
    auto* name = qobject_cast<QLineEdit*>(OpenCellEditor(grid));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->selectedText(), "A2");
    TypeKeys("Name-of-14-chr");
    EXPECT_EQ(name->text(), "Name-of-14-c"); // typing stops at 12 characters
    PressKey(Qt::Key_Escape);
    grid.SetText(0, 14, "1");
    ClickCell(grid, 0, 14);
    PressKey(Qt::Key_F2);
    auto* plunge = qobject_cast<QLineEdit*>(OpenCellEditor(grid));
    ASSERT_NE(plunge, nullptr);
    EXPECT_FALSE(plunge->hasSelectedText()); // column 14 is left as it is
    TypeKeys("5.0.0");
    EXPECT_EQ(plunge->text(), "15.00"); // a decimal number: one point
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(grid.Text(0, 14), "1");

    grid.SetText(0, 1, "17");
    emit grid.CellDblClick(-2, 1); // the upper header copies nothing
    EXPECT_EQ(grid.Text(1, 1), "123.5");
    emit grid.CellDblClick(-1, 1);
    EXPECT_EQ(grid.Text(1, 1), "17");
    EXPECT_EQ(grid.Text(2, 1), "17");
    EXPECT_EQ(grid.Text(3, 1), ""); // rows past the records stay as they are
    emit grid.CellDblClick(-2, -1); // "#" stands over both header rows
    EXPECT_EQ(grid.Text(2, -1), "1");
    // the row numbers stand beside their rows, down to the last line shown
    QApplication::processEvents();
    EXPECT_EQ(RowMisalignment(grid), "");
    form.close();
    FlushDeletes();
}

namespace {

// A .ams record laid out from the file format with values no 7-digit text
// gives back: the fields the editor shows, P1 and P2 outside their lists, and
// a name longer than can be typed. Text fields are padded with blanks, as the
// writer pads them, so that an unchanged record is rewritten byte for byte.
std::string FixtureRecord(const std::string& name, float shift) {
    auto padded = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
    Layout r;
    r.Text(0, padded(name, 20)).Text(20, padded("", 4)).Text(38, padded("", 2));
    r.Text(44, padded("KX1", 8)).Text(52, padded("", 8));
    r.Text(472, padded("Site A", 20)).Text(504, padded("", 10)).Text(514, padded("", 10));
    r.Text(524, padded("", 10)).Text(534, padded("", 10));
    const int16_t p[] = {5, 45, 6, 0};
    for (int k = 0; k < 4; ++k)
        r.I16(82 + 2 * k, p[k]);
    r.I16(90, -1).F32(92, 118.85696f + shift).F32(96, 42.49951f);
    // set 1: foliation and lineation; set 2: a foliation only
    r.Text(100, "B ").Text(102, "S ").Text(140, "L ").Text(142, "  ");
    r.F32(108, 332.3338f).F32(112, 5.25f).F32(124, 31.118f).F32(128, 80.5f);
    r.F32(148, 201.14134f).F32(164, 12.60001f);
    r.F32(180, 1.234567e-4f).F32(188, 1.0123457f).F32(192, 0.9987654f).F32(196, 0.9888889f);
    const float tensor[] = {1.0111111f, 0.9988887f, 0.9900002f, 0.0012345f, -0.0023456f, 0.0003456f};
    for (int i = 0; i < 6; ++i)
        r.F32(212 + 4 * i, tensor[i]);
    r.I16(544, 0);
    return r.Bytes();
}

// Three fixture records in a file of the test's own, loaded as the data set.
struct AmsFixture {
    fs::path file;
    std::string bytes;
    explicit AmsFixture(const std::string& test) {
        file = FreshTestFolder("EditData" + test) / "data.ams";
        bytes = FixtureRecord("SITE-A-0001-long", 0) + FixtureRecord("SITE-A-0002", 1.5f) +
                FixtureRecord("S3", 2.25f);
        WriteFileBytes(file, bytes);
        SpecimenList list;
        int16_t count = 0;
        EXPECT_TRUE(ReadAmsFile(file.string(), list, count));
        Specimens = list;
        SpecimenCount = count;
        OpenedFrom(file, "ams");
    }
    // The fixture's bytes with a float of one record replaced.
    std::string With(int record, int offset, float value) const {
        std::string expected = bytes;
        const auto bits = std::bit_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            expected[static_cast<size_t>((record - 1) * AmsRecordLength + offset + i)] =
                static_cast<char>(bits >> (8 * i));
        return expected;
    }
};

// Opens the data editor as the main window does, active, so that keys reach it.
frmEditData& ShownEditor() {
    frmEditData& form = Forms::EditData();
    EXPECT_TRUE(ActivateWindow(form));
    return form;
}

} // namespace

// Regression: the key that opened a cell's editor was lost: "45" then Enter
// left "5", and SAVE wrote an azimuth of 5.
TEST(frmEditData, TypingIntoACellStartsWithTheFirstKey) {
    struct Case {
        const char* name;
        int row, col;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {"Azimuth", 0, 1, "45", "45"},  {"Inclination", 0, 2, "123", "123"},
        {"Name", 0, 0, "New1", "New1"}, {"Code", 0, 3, "F", "F"},
        {"LineTrend", 1, 7, "7", "7"},  {"OpList", 1, 15, "9", "9"}, // the key picks the entry it starts
    };
    ToolWindowOwner main;
    ScriptedMessageBoxes boxes;
    AmsFixture fixture("FirstKey");
    frmEditData& form = ShownEditor();
    GridControl& grid = *form.scgDataTable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickCell(grid, c.row, c.col);
        TypeKeys(c.keys);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(grid.Text(c.row, c.col), c.text);
    }
    form.cmdRead->click();
    FlushDeletes();
    EXPECT_EQ(Specimens[1].OrientAz, 45);
    EXPECT_EQ(Specimens[1].OrientInc, 123);
    EXPECT_EQ(Specimens[1].Name, "New1");
    EXPECT_EQ(Specimens[1].FoliCode[1], "F");
    EXPECT_EQ(Specimens[2].LineTrend[1], 7);
    EXPECT_EQ(Specimens[2].P[1], 9);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Regression: opening a cell cut its text to the column's limit (332.3338 to
// 332, a 16-character name to 12), a drop-down put its first entry in place
// of a value it lacks (P1 5 became 3), and SAVE wrote the cut values.
TEST(frmEditData, OpeningAndLeavingEveryCellOfARowThenSaveLeavesTheFileAsItWas) {
    ToolWindowOwner main;
    ScriptedMessageBoxes boxes;
    AmsFixture fixture("OpenAndLeave");
    frmEditData& form = ShownEditor();
    GridControl& grid = *form.scgDataTable;
    const std::vector<std::string> before = Row(grid, 0);
    EXPECT_EQ(before[1], "SITE-A-0001-long");
    EXPECT_EQ(before[16], "5");
    // every way in with every way out: double-click or F2; Enter, Esc, or a click elsewhere
    for (int col = 0; col < 19; ++col) {
        SCOPED_TRACE(col);
        if (col % 2 == 0) {
            DoubleClickCell(grid, 0, col);
        } else {
            ClickCell(grid, 0, col);
            PressKey(Qt::Key_F2);
        }
        QWidget* editor = OpenCellEditor(grid);
        ASSERT_NE(editor, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            EXPECT_EQ(line->text().toStdString(), before[static_cast<size_t>(col + 1)]);
        else
            EXPECT_EQ(qobject_cast<QComboBox*>(editor)->currentText().toStdString(),
                      before[static_cast<size_t>(col + 1)]);
        if (col % 3 == 0)
            PressKey(Qt::Key_Return);
        else if (col % 3 == 1)
            PressKey(Qt::Key_Escape);
        else
            ClickCell(grid, 1, col);
        EXPECT_EQ(OpenCellEditor(grid), nullptr);
    }
    EXPECT_EQ(Row(grid, 0), before);
    form.cmdRead->click();
    FlushDeletes();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(HexBytes(ReadFileBytes(fixture.file)), HexBytes(fixture.bytes));
}

// Regression: after one edit, SAVE wrote every record back from the grid's
// 7-digit texts (118.85696 became 118.857, 201.14134 201.1413).
TEST(frmEditData, SaveChangesOnlyTheFieldOfTheCellTheUserChanged) {
    struct Case {
        const char* name;
        int row, col;
        const char* keys;
        int offset; // of the float the edit changes
        float value;
    };
    const Case cases[] = {
        {"Azimuth", 1, 1, "45", 92, 45},
        {"LineTrend", 0, 7, "7", 148, 7},
        {"SecondFoliationDip", 2, 11, "81", 128, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWindowOwner main;
        ScriptedMessageBoxes boxes;
        AmsFixture fixture(c.name);
        frmEditData& form = ShownEditor();
        ClickCell(*form.scgDataTable, c.row, c.col);
        TypeKeys(c.keys);
        PressKey(Qt::Key_Return);
        form.cmdRead->click();
        FlushDeletes();
        EXPECT_EQ(HexBytes(ReadFileBytes(fixture.file)),
                  HexBytes(fixture.With(c.row + 1, c.offset, c.value)));
    }
}

TEST(frmEditData, CancelEscAndTheCloseBoxDropTheEditsAndAnnounceClosing) {
    enum class Way { Cancel, Esc, CloseBox };
    for (Way way : {Way::Cancel, Way::Esc, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        ToolWindowOwner main;
        ScriptedMessageBoxes boxes;
        AmsFixture fixture("Cancel" + std::to_string(static_cast<int>(way)));
        const AnisoSpecimen first = Specimens[1];
        frmEditData& form = ShownEditor();
        QSignalSpy closed(&form, &frmEditData::Closed);
        GridControl& grid = *form.scgDataTable;
        ClickCell(grid, 0, 1);
        TypeKeys("45");
        PressKey(Qt::Key_Return);
        ASSERT_EQ(grid.Text(0, 1), "45");
        if (way == Way::Cancel)
            form.cmdCancel->click();
        else if (way == Way::Esc)
            PressKey(Qt::Key_Escape);
        else
            form.close();
        EXPECT_FALSE(Forms::IsLoaded("frmEditData"));
        FlushDeletes();
        EXPECT_EQ(Specimens[1].OrientAz, first.OrientAz);
        EXPECT_EQ(ReadFileBytes(fixture.file), fixture.bytes);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

namespace {

SpecimenList ReadBack(const fs::path& file) {
    SpecimenList list;
    int16_t count = 0;
    EXPECT_TRUE(ReadAmsFile(file.string(), list, count));
    return list;
}

} // namespace

// Regression: angle cells took digits only, at most 3: "56.5" became 565 and
// "12.25" 122, and SAVE wrote them without a word.
TEST(frmEditData, AngleCellsTakeADecimalNumberAndRefuseWhatWouldChangeIt) {
    struct Case {
        const char* name;
        int row, col;
        const char* keys;
        const char* text; // in the cell after Enter
        float AnisoSpecimen::*field;
        float value;
    };
    const Case cases[] = {
        {"Azimuth", 0, 1, "56.5", "56.5", &AnisoSpecimen::OrientAz, 56.5f},
        {"Inclination", 0, 2, "12.25", "12.25", &AnisoSpecimen::OrientInc, 12.25f},
        {"SecondPointRefused", 1, 1, "5.2.5", "5.25", &AnisoSpecimen::OrientAz, 5.25f},
        {"LettersRefused", 1, 2, "4e1x", "41", &AnisoSpecimen::OrientInc, 41},
        {"PointFirst", 2, 1, ".5", ".5", &AnisoSpecimen::OrientAz, 0.5f},
        // as long as the grid's longest angle text, and no longer
        {"LongestText", 2, 2, "0.12345678901", "0.1234567890", &AnisoSpecimen::OrientInc, 0.123456789f},
    };
    ToolWindowOwner main;
    ScriptedMessageBoxes boxes;
    AmsFixture fixture("DecimalAngles");
    frmEditData& form = ShownEditor();
    GridControl& grid = *form.scgDataTable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeIntoCell(grid, c.row, c.col, c.keys);
        EXPECT_EQ(grid.Text(c.row, c.col), c.text);
    }
    // the set columns take the same numbers
    TypeIntoCell(grid, 0, 4, "210.75");
    TypeIntoCell(grid, 1, 14, "7.5");
    form.cmdRead->click();
    FlushDeletes();
    EXPECT_TRUE(boxes.Shown().empty());
    const SpecimenList saved = ReadBack(fixture.file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saved[c.row + 1].*c.field, c.value);
    }
    EXPECT_EQ(saved[1].FoliAz[1], 210.75f);
    EXPECT_EQ(saved[2].LinePlunge[2], 7.5f);
}

// An angle outside 0 to 360 is refused with a message naming the cell; the
// cell stays open with the typed text whichever way the user leaves it, and
// SAVE writes nothing until it is corrected.
TEST(frmEditData, AnAngleOutsideZeroTo360IsRefusedAndItsCellStaysOpen) {
    ToolWindowOwner main;
    ScriptedMessageBoxes boxes;
    AmsFixture fixture("OutOfRange");
    const float azimuth = Specimens[2].OrientAz;
    frmEditData& form = ShownEditor();
    GridControl& grid = *form.scgDataTable;
    const std::string before = grid.Text(1, 1);

    ClickCell(grid, 1, 1);
    TypeKeys("361");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const ShownMessageBox& shown = boxes.Shown()[0];
    EXPECT_EQ(shown.Title, "Edit Data");
    EXPECT_EQ(shown.Buttons, MsgStyle::Exclamation);
    for (const char* part : {"SITE-A-0002 (row 2)", "Orientation Dec", "361", "0 to 360"})
        EXPECT_NE(shown.Prompt.find(part), std::string::npos) << part << " not in: " << shown.Prompt;
    auto* editor = qobject_cast<QLineEdit*>(OpenCellEditor(grid));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "361");
    EXPECT_EQ(grid.Text(1, 1), before);

    // Tab, a click on another cell and a click on SAVE: each is refused again
    PressKey(Qt::Key_Tab);
    ClickCell(grid, 2, 3);
    EXPECT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(OpenCellEditor(grid), editor);
    EXPECT_EQ(editor->text(), "361");
    EXPECT_EQ(QApplication::focusWidget(), editor);
    QTest::mouseClick(form.cmdRead, Qt::LeftButton);
    EXPECT_EQ(boxes.Shown().size(), 4u);
    EXPECT_TRUE(Forms::IsLoaded("frmEditData"));
    EXPECT_EQ(ReadFileBytes(fixture.file), fixture.bytes);
    EXPECT_EQ(Specimens[2].OrientAz, azimuth);

    // both ends of the range are angles; a lone point, once saved as 0, is none
    struct Bound {
        const char* keys;
        bool taken;
    };
    const Bound bounds[] = {{"360", true}, {"360.001", false}, {".", false}, {"0", true}, {"0.0", true}};
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(bound.keys);
        const size_t shownBefore = boxes.Shown().size();
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeKeys(bound.keys);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(boxes.Shown().size(), shownBefore + (bound.taken ? 0 : 1));
        EXPECT_EQ(OpenCellEditor(grid) != nullptr, !bound.taken);
        if (bound.taken) {
            EXPECT_EQ(grid.Text(1, 1), bound.keys);
            ClickCell(grid, 1, 1);
            PressKey(Qt::Key_F2);
        }
    }
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeKeys("36.5");
    PressKey(Qt::Key_Return);
    const size_t shownBeforeSave = boxes.Shown().size();
    QTest::mouseClick(form.cmdRead, Qt::LeftButton);
    FlushDeletes();
    EXPECT_EQ(boxes.Shown().size(), shownBeforeSave);
    EXPECT_FALSE(Forms::IsLoaded("frmEditData"));
    EXPECT_EQ(HexBytes(ReadFileBytes(fixture.file)), HexBytes(fixture.With(2, 92, 36.5f)));
}

// Esc drops a refused text: the cell keeps the value it had.
TEST(frmEditData, EscDropsARefusedAngle) {
    ToolWindowOwner main;
    ScriptedMessageBoxes boxes;
    AmsFixture fixture("EscRefused");
    frmEditData& form = ShownEditor();
    GridControl& grid = *form.scgDataTable;
    const std::string before = grid.Text(0, 5);
    TypeIntoCell(grid, 0, 5, "500");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].Prompt.find("Foliation1 Inc"), std::string::npos);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(OpenCellEditor(grid), nullptr);
    EXPECT_EQ(grid.Text(0, 5), before);
    EXPECT_TRUE(Forms::IsLoaded("frmEditData")); // Esc left the cell, not the window
    form.cmdRead->click();
    FlushDeletes();
    EXPECT_EQ(ReadFileBytes(fixture.file), fixture.bytes);
}

namespace {

// Records that have an orientation and set 1 (as Record), and two that have
// what an empty cell would remove no longer: an orientation of 0/0, and none.
std::vector<AnisoSpecimen> RecordsToEmpty() {
    std::vector<AnisoSpecimen> records;
    for (int i = 1; i <= 9; ++i)
        records.push_back(Record('S' + std::to_string(i)));
    records[7].OrientAz = records[7].OrientInc = 0; // S8: oriented at 0/0, shown as such
    records[8].OrientAz = records[8].OrientInc = 0; // S9: no orientation
    records[8].CoorAvail[2] = false;
    return records;
}

// The records loaded from an .ams file "old" of the test's own, in the editor.
frmEditData& EditorOverOldFile(const std::vector<AnisoSpecimen>& records, const std::string& test) {
    LoadDataSet(records);
    const fs::path file = FreshTestFolder("EditData" + test) / "data.ams";
    WriteFileBytes(file, "old");
    OpenedFrom(file, "ams");
    return ShownEditor();
}

// Presses SAVE and answers No to its question, which is returned: the only
// box shown, after which the editor is still open and neither the records
// nor the data file have changed.
ShownMessageBox SaveAnsweredNo(frmEditData& form) {
    const SpecimenList before = Specimens;
    const std::string bytes = ReadFileBytes(DataFile);
    ScriptedMessageBoxes boxes{MsgResult::No};
    form.cmdRead->click();
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ReadFileBytes(DataFile), bytes);
    for (int i = 1; i <= SpecimenCount; ++i)
        EXPECT_EQ(Specimens[i], before[i]) << i;
    EXPECT_EQ(boxes.Shown().size(), 1u);
    return boxes.Shown().empty() ? ShownMessageBox{} : boxes.Shown()[0];
}

// Presses SAVE, answering Yes to what it asks; returns how many boxes showed.
size_t SaveAnsweredYes(frmEditData& form) {
    ScriptedMessageBoxes boxes{MsgResult::Yes};
    form.cmdRead->click();
    FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmEditData"));
    return boxes.Shown().size();
}

} // namespace

// Regression: an empty cell of a pair or a cleared code silently removed the
// record's orientation or foliation/lineation on SAVE.
TEST(frmEditData, SaveAsksBeforeEmptyCellsRemoveWhatRecordsHave) {
    ToolWindowOwner main;
    frmEditData& form = EditorOverOldFile(RecordsToEmpty(), "Emptied");
    const fs::path file = DataFile;
    GridControl& grid = *form.scgDataTable;
    ClearCell(grid, 0, 1); // S1: half the orientation pair
    ClearCell(grid, 1, 3); // S2: set 1 gone
    ClearCell(grid, 1, 6);
    ClearCell(grid, 2, 3); // S3: its foliation
    for (int row = 3; row <= 6; ++row)
        ClearCell(grid, row, 2);    // S4 to S7: the other half
    TypeIntoCell(grid, 8, 1, "10"); // S9: half a pair, where there was none
    ASSERT_EQ(grid.Text(7, 1), "0");

    const ShownMessageBox asked = SaveAnsweredNo(form);
    ASSERT_TRUE(Forms::IsLoaded("frmEditData")) << "SAVE asked nothing";
    EXPECT_TRUE(asked.Custom);
    EXPECT_EQ(asked.Title, "Edit Data");
    EXPECT_EQ(asked.Buttons, MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2);
    EXPECT_EQ(asked.Captions[0], "&Yes");
    EXPECT_EQ(asked.Captions[1], "&No");
    EXPECT_EQ(asked.Prompt, "SAVE will remove the orientation or a foliation/lineation of 7 specimens, "
                            "because a cell of it is empty:\r\n\r\n"
                            "  S1 (row 1): Orientation\r\n"
                            "  S2 (row 2): Foliation1, Lineation1\r\n"
                            "  S3 (row 3): Foliation1\r\n"
                            "  S4 (row 4): Orientation\r\n"
                            "  S5 (row 5): Orientation\r\n"
                            "  and 2 more\r\n"
                            "\r\nRemove them and save?");
    // No: back in the editor with the edits
    EXPECT_EQ(grid.Text(0, 1), "");
    EXPECT_EQ(ReadFileBytes(file), "old");

    ASSERT_EQ(SaveAnsweredYes(form), 1u);
    EXPECT_FALSE(Specimens[1].CoorAvail[2]);
    EXPECT_EQ(Specimens[1].OrientAz, 0);
    EXPECT_EQ(Specimens[2].FoliCode[1], "");
    EXPECT_EQ(Specimens[2].LineCode[1], "");
    EXPECT_FALSE(Specimens[2].CoorAvail[3]);
    EXPECT_EQ(Specimens[3].FoliCode[1], "");
    EXPECT_EQ(Specimens[3].LineCode[1], "L");
    EXPECT_FALSE(Specimens[7].CoorAvail[2]);
    EXPECT_TRUE(Specimens[8].CoorAvail[2]); // 0/0 untouched stays an orientation
    EXPECT_FALSE(Specimens[9].CoorAvail[2]);
    EXPECT_EQ(ReadBack(file).UBound(), 9);
}

// One specimen is named in the singular, and nothing removed asks nothing.
TEST(frmEditData, SaveAsksOnlyWhenSomethingIsRemoved) {
    ToolWindowOwner main;
    LoadDataSet(RecordsToEmpty());
    DataFile.clear(); // the records alone
    frmEditData& form = ShownEditor();
    GridControl& grid = *form.scgDataTable;
    ClearCell(grid, 4, 6); // S5: its lineation
    TypeIntoCell(grid, 0, 1, "10");
    ScriptedMessageBoxes boxes{MsgResult::Yes};
    form.cmdRead->click();
    FlushDeletes();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(
        boxes.Shown()[0].Prompt.substr(0, 96),
        "SAVE will remove the orientation or a foliation/lineation of 1 specimen, because a cell of it is");
    EXPECT_NE(boxes.Shown()[0].Prompt.find("  S5 (row 5): Lineation1\r\n\r\n"), std::string::npos);
    EXPECT_EQ(Specimens[5].LineCode[1], "");
    EXPECT_EQ(Specimens[1].OrientAz, 10);

    LoadDataSet(RecordsToEmpty());
    frmEditData& again = ShownEditor();
    TypeIntoCell(*again.scgDataTable, 0, 1, "20");
    TypeIntoCell(*again.scgDataTable, 1, 13, "5"); // an angle of set 2, which S2 lacks
    again.cmdRead->click();
    FlushDeletes();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Specimens[1].OrientAz, 20);
}

// Regression: an angle cell emptied under a code that stays was written into
// the file as 0 without a word (a foliation azimuth of 120 became 0).
TEST(frmEditData, SaveNamesTheAngleItWouldWriteAsZeroForAnEmptyCell) {
    struct Case {
        const char* name;
        int row, col;      // the angle cell
        const char* keys;  // typed into it; nullptr: emptied
        const char* named; // its line in the question; nullptr: nothing is asked
        int offset;        // of the float that becomes 0 in the file
    };
    const Case cases[] = {
        {"FoliationDec", 0, 4, nullptr, "SITE-A-0001-long (row 1): Foliation1 Dec", 108},
        {"FoliationInc", 1, 5, nullptr, "SITE-A-0002 (row 2): Foliation1 Inc", 124},
        {"LineationDec", 2, 7, nullptr, "S3 (row 3): Lineation1 Dec", 148},
        {"LineationInc", 0, 8, nullptr, "SITE-A-0001-long (row 1): Lineation1 Inc", 164},
        {"SecondFoliationDec", 1, 10, nullptr, "SITE-A-0002 (row 2): Foliation2 Dec", 112},
        {"SecondFoliationInc", 2, 11, nullptr, "S3 (row 3): Foliation2 Inc", 128},
        {"ZeroTyped", 0, 4, "0", nullptr, 108}, // a 0 the user typed is not asked about
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWindowOwner main;
        AmsFixture fixture(std::string("Zero") + c.name);
        frmEditData& form = ShownEditor();
        GridControl& grid = *form.scgDataTable;
        if (c.keys)
            TypeIntoCell(grid, c.row, c.col, c.keys);
        else
            ClearCell(grid, c.row, c.col);
        ASSERT_EQ(Trim(grid.Text(c.row, c.col)), c.keys ? c.keys : "");
        if (c.named) {
            const ShownMessageBox asked = SaveAnsweredNo(form);
            ASSERT_TRUE(Forms::IsLoaded("frmEditData")) << "SAVE asked nothing";
            EXPECT_EQ(asked.Buttons, MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2);
            EXPECT_EQ(asked.Prompt,
                      std::string("SAVE will write 0 for empty angle cells of 1 specimen:\r\n\r\n  ") +
                          c.named + " is empty and will be saved as 0\r\n\r\nWrite 0 for them and save?");
        }
        EXPECT_EQ(SaveAnsweredYes(form), c.named ? 1u : 0u);
        EXPECT_EQ(HexBytes(ReadFileBytes(fixture.file)), HexBytes(fixture.With(c.row + 1, c.offset, 0)));
    }
}

// One question names both what empty cells remove and the angles they make 0,
// several cells of a row in one line; a foliation typed in with one angle left
// empty is asked about too, and gets 0 there, not an angle the record held
// without a code and the grid never showed.
TEST(frmEditData, SaveAsksOnceAboutRemovalsAndZeros) {
    ToolWindowOwner main;
    std::vector<AnisoSpecimen> records = RecordsToEmpty();
    records[2].FoliAz[2] = 77; // S3: an angle without a code
    frmEditData& form = EditorOverOldFile(records, "RemovedAndZeroed");
    const fs::path file = DataFile;
    GridControl& grid = *form.scgDataTable;
    ClearCell(grid, 0, 1); // S1: half the orientation pair
    ClearCell(grid, 1, 4); // S2: both angles of its foliation
    ClearCell(grid, 1, 5);
    TypeIntoCell(grid, 2, 9, "F"); // S3: a second foliation, its azimuth not typed
    TypeIntoCell(grid, 2, 11, "40");
    ClearCell(grid, 3, 3); // S4: its foliation, and below its lineation plunge
    for (int row = 3; row <= 7; ++row)
        ClearCell(grid, row, 8); // S4 to S8: the lineation plunge
    ClearCell(grid, 8, 6);       // S9: its lineation
    ASSERT_EQ(grid.Text(2, 10), "");

    const ShownMessageBox asked = SaveAnsweredNo(form);
    ASSERT_TRUE(Forms::IsLoaded("frmEditData")) << "SAVE asked nothing";
    EXPECT_EQ(asked.Prompt,
              "SAVE will remove the orientation or a foliation/lineation of 3 specimens, "
              "because a cell of it is empty:\r\n\r\n"
              "  S1 (row 1): Orientation\r\n"
              "  S4 (row 4): Foliation1\r\n"
              "  S9 (row 9): Lineation1\r\n"
              "\r\n"
              "SAVE will write 0 for empty angle cells of 7 specimens:\r\n\r\n"
              "  S2 (row 2): Foliation1 Dec, Foliation1 Inc are empty and will be saved as 0\r\n"
              "  S3 (row 3): Foliation2 Dec is empty and will be saved as 0\r\n"
              "  S4 (row 4): Lineation1 Inc is empty and will be saved as 0\r\n"
              "  S5 (row 5): Lineation1 Inc is empty and will be saved as 0\r\n"
              "  S6 (row 6): Lineation1 Inc is empty and will be saved as 0\r\n"
              "  and 2 more\r\n"
              "\r\nRemove them, write 0 for the empty angles and save?");
    EXPECT_EQ(ReadFileBytes(file), "old");

    ASSERT_EQ(SaveAnsweredYes(form), 1u);
    const SpecimenList saved = ReadBack(file);
    ASSERT_EQ(saved.UBound(), 9);
    EXPECT_EQ(saved[2].FoliCode[1], "B");
    EXPECT_EQ(saved[2].FoliAz[1], 0);
    EXPECT_EQ(saved[2].FoliDip[1], 0);
    EXPECT_EQ(saved[3].FoliCode[2], "F");
    EXPECT_EQ(saved[3].FoliAz[2], 0);
    EXPECT_EQ(saved[3].FoliDip[2], 40);
    EXPECT_EQ(saved[4].FoliCode[1], "");
    EXPECT_EQ(saved[4].LineCode[1], "L");
    for (int i = 4; i <= 8; ++i) {
        EXPECT_EQ(saved[i].LineTrend[1], 300) << i;
        EXPECT_EQ(saved[i].LinePlunge[1], 0) << i;
    }
    EXPECT_EQ(saved[9].LineCode[1], "");
    EXPECT_EQ(saved[1].OrientAz, 0);
}

namespace {

// Counts the events the grid of a data editor takes while the wait cursor
// shows, as the grid takes some while it is laid out and filled.
struct GridEventWatch : QObject {
    int busy = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        for (QObject* at = watched; at && BusyCursorShown(); at = at->parent())
            if (qobject_cast<GridControl*>(at) && qobject_cast<frmEditData*>(at->parent())) {
                ++busy;
                break;
            }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Regression: the editor laid out and filled its grid (0.65 s for 32,767
// specimens) without the wait cursor.
TEST(frmEditData, LoadingAndFillingShowTheWaitCursor) {
    ToolWindowOwner main;
    LoadDataSet(std::vector<AnisoSpecimen>(150, Record("S")));
    GridEventWatch watch;
    qApp->installEventFilter(&watch);
    frmEditData& form = Forms::EditData();
    qApp->removeEventFilter(&watch);
    EXPECT_GT(watch.busy, 0);
    EXPECT_FALSE(BusyCursorShown());
    EXPECT_EQ(form.scgDataTable->Text(149, 0), "S");
}
