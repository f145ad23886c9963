#include "ExportData.h"
#include "GridControl.h"
#include "MessageBox.h"
#include "SafeWrite.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A grid shaped as the results grid: one fixed column (-1) and one header row.
struct SmallGrid {
    GridControl Grid;
    SmallGrid() {
        Grid.SetFixedRows(1);
        Grid.SetFixedCols(1);
        Grid.SetCols(3);
        Grid.SetRows(2);
        const char* cells[3][4] = {{"ID", "Specimen", "Field", "Kmean"},
                                   {"1", "AB 12", "0.5", "1.234E-05"},
                                   {"2", "ABCDEFGHIJKLMN", "-3", ""}};
        for (int row = -1; row <= 1; ++row)
            for (int col = -1; col <= 2; ++col)
                Grid.SetText(row, col, cells[row + 1][col + 1]);
    }
};

} // namespace

// Lines laid out by hand: each field, " " and the separator; for the space
// type each field padded to the next multiple of 14 with at least one blank.
TEST(ExportData, GridTextLinesForEverySeparator) {
    SmallGrid small;
    struct Case {
        const char* name;
        std::string separator;
        const char* text;
    };
    const std::string pad14(14, ' ');
    const Case cases[] = {
        {"Comma", ",",
         "ID ,Specimen ,Field ,Kmean ,\r\n"
         "1 ,AB12 ,0.5 ,1.234E-05 ,\r\n"
         "2 ,ABCDEFGHIJKLMN ,-3 , ,\r\n"},
        {"Semicolon", ";",
         "ID ;Specimen ;Field ;Kmean ;\r\n"
         "1 ;AB12 ;0.5 ;1.234E-05 ;\r\n"
         "2 ;ABCDEFGHIJKLMN ;-3 ; ;\r\n"},
        {"Tab", "\t",
         "ID \tSpecimen \tField \tKmean \t\r\n"
         "1 \tAB12 \t0.5 \t1.234E-05 \t\r\n"
         "2 \tABCDEFGHIJKLMN \t-3 \t \t\r\n"},
        {"Zones", "",
         "ID            Specimen      Field         Kmean         \r\n"
         "1             AB12          0.5           1.234E-05     \r\n"
         // a 14-character name pushes the next field one zone further
         "2             ABCDEFGHIJKLMN              -3                          \r\n"},
        {"BlanksAreZones", "  ",
         "ID            Specimen      Field         Kmean         \r\n"
         "1             AB12          0.5           1.234E-05     \r\n"
         "2             ABCDEFGHIJKLMN              -3                          \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GridText(small.Grid, c.separator, -1, false, true), c.text);
    }
    // without noBlanks the name keeps its blank; from row 0 there is no header
    EXPECT_EQ(GridText(small.Grid, ",", 0, false, false),
              "1 ,AB 12 ,0.5 ,1.234E-05 ,\r\n2 ,ABCDEFGHIJKLMN ,-3 , ,\r\n");
    // checkedOnly: the header row and the rows whose cell (row, 0) is checked
    small.Grid.SetCellChecked(1, 0, true);
    EXPECT_EQ(GridText(small.Grid, ",", -1, true, true),
              "ID ,Specimen ,Field ,Kmean ,\r\n2 ,ABCDEFGHIJKLMN ,-3 , ,\r\n");
}

TEST(ExportData, HeaderOnlyIntoAnEmptyFileAndAppendsAfterwards) {
    SmallGrid small;
    const fs::path folder = FreshTestFolder("ExportGridText");
    const std::string rows = "1 ,AB12 ,0.5 ,1.234E-05 ,\r\n2 ,ABCDEFGHIJKLMN ,-3 , ,\r\n";
    const std::string header = "ID ,Specimen ,Field ,Kmean ,\r\n";

    const std::string file = (folder / "a.csv").string();
    EXPECT_TRUE(ExportGridText(small.Grid, file, ",", 1, false, true));
    EXPECT_TRUE(ExportGridText(small.Grid, file, ",", 1, false, true));
    EXPECT_EQ(ReadFileBytes(file), header + rows + rows);

    // an existing empty file counts as new; header 0 writes no header
    const std::string empty = (folder / "b.csv").string();
    WriteFileBytes(empty, "");
    EXPECT_TRUE(ExportGridText(small.Grid, empty, ",", 0, false, true));
    EXPECT_EQ(ReadFileBytes(empty), rows);

    // a grid without rows writes the header alone
    small.Grid.SetRows(0);
    const std::string headerOnly = (folder / "c.csv").string();
    EXPECT_TRUE(ExportGridText(small.Grid, headerOnly, ",", 1, false, true));
    EXPECT_EQ(ReadFileBytes(headerOnly), header);
}

// Regression: a file that could not be written counted as exported.
TEST(ExportData, AFailedWriteIsReportedAndKeepsTheFile) {
    SmallGrid small;
    const fs::path folder = FreshTestFolder("ExportGridTextFails");
    const std::string file = (folder / "a.txt").string();
    WriteFileBytes(file, "old line\r\n");
    {
        ScriptedMessageBoxes boxes;
        ScopedWriteFault fault(WriteStep::Rename);
        EXPECT_FALSE(ExportGridText(small.Grid, file, "", 1, false, true));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].Prompt.find(file), std::string::npos);
        EXPECT_NE(boxes.Shown()[0].Prompt.find("Nothing was exported."), std::string::npos);
        EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::Critical);
    }
    EXPECT_EQ(ReadFileBytes(file), "old line\r\n");

    // a folder in the way of the file
    const fs::path blocked = folder / "blocked.csv";
    fs::create_directories(blocked);
    ScriptedMessageBoxes boxes;
    EXPECT_FALSE(ExportGridText(small.Grid, blocked.string(), ",", 1, false, true));
    EXPECT_EQ(boxes.Shown().size(), 1u);
}
