#include "frmEditData.h"
#include "AmsFile.h"
#include "AnisoSpecimen.h"
#include "DataSetSupport.h"
#include "FakeMainForm.h"
#include "FormRegistry.h"
#include "GridControl.h"
#include "GridTestSupport.h"
#include "MessageBox.h"
#include "RanFileWriter.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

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
    FakeMainForm main;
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
    FlushUnloads();
}

TEST(frmEditData, SaveCarriesTheEditsIntoTheRecords) {
    FakeMainForm main;
    ScriptedMessageBoxes boxes;
    std::vector<AnisoSpecimen> records(4, Record("S"));
    records[2].OrientAz = records[2].OrientInc = 0;
    LoadDataSet(records);
    OpenedFrom(FreshTestFolder("EditDataNoFile") / "data.txt", "txt");
    frmEditData& form = Forms::EditData();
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
    FlushUnloads();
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
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].Prompt.find("nothing was written"), std::string::npos);
    EXPECT_FALSE(fs::exists(DataFile));
    EXPECT_EQ(main.released, (std::vector<ToolWindow>{ToolWindow::EditData}));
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
        FakeMainForm main;
        ScriptedMessageBoxes boxes;
        LoadDataSet({Record("A1"), Record("A2")});
        const fs::path folder = FreshTestFolder(std::string("EditDataSave") + c.name);
        const fs::path file = folder / (std::string("data.") + c.ext);
        WriteFileBytes(file, "old");
        OpenedFrom(file, c.ext);
        frmEditData& form = Forms::EditData();
        ASSERT_TRUE(form.scgDataTable->EditCell(1, 0, "B2"));
        form.cmdRead->click();
        FlushUnloads();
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
    FakeMainForm main;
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
        FlushUnloads();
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
        FlushUnloads();
        EXPECT_TRUE(fs::is_directory(folder / "inside"));
        EXPECT_EQ(Specimens[1].Name, "Kept");
        EXPECT_GE(boxes.Shown().size(), 1u);
    }
}

TEST(frmEditData, EditorsDropDownsAndCopyDown) {
    FakeMainForm main;
    LoadDataSet({Record("A1"), Record("A2"), Record("A3")});
    frmEditData& form = Forms::EditData();
    GridControl& grid = *form.scgDataTable;
    form.show();
    QTableView* view = grid.DataView();
    auto open = [&](int row, int col) {
        view->edit(view->model()->index(row, col));
        return view->indexWidget(view->model()->index(row, col));
    };
    auto close = [&](QWidget* editor) { emit view->itemDelegate()->closeEditor(editor); };
    struct ListCase {
        int col;
        std::vector<std::string> entries;
    };
    const ListCase lists[] = {
        {15, {"3", "6", "9", "12"}}, {16, {"0", "90"}}, {17, {"3", "6", "9", "12"}}, {18, {"0", "90"}}};
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.col);
        auto* combo = qobject_cast<QComboBox*>(open(0, c.col));
        ASSERT_NE(combo, nullptr);
        std::vector<std::string> entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.push_back(combo->itemText(i).toStdString());
        EXPECT_EQ(entries, c.entries);
        close(combo);
    }
    auto* name = qobject_cast<QLineEdit*>(open(1, 0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->selectedText(), "A2");
    EXPECT_EQ(name->maxLength(), 12);
    close(name);
    auto* plunge = qobject_cast<QLineEdit*>(open(0, 14));
    ASSERT_NE(plunge, nullptr);
    EXPECT_FALSE(plunge->hasSelectedText()); // column 14 is left as it is
    EXPECT_NE(plunge->validator(), nullptr);
    close(plunge);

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
    FlushUnloads();
}
