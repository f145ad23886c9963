/*
 * Exercises the data editor's GED buttons: opening files into the global GedOrientations list,
 * listing their names, showing them in the grid, Write restoring the specimens to the grid, and
 * assigning orientations by name. The fixture clears GedOrientations and GedOrientationCount
 * before and after each test and loads S1 to S3. It points DataFolder at a folder of the test's
 * own. Scripted file dialogs and message boxes answer in place of the user, and each records what
 * it was shown.
 */
#include "AnisoSpecimen.h"
#include "CommonDialog.h"
#include "DataSetSupport.h"
#include "FormRegistry.h"
#include "GedFile.h"
#include "GridControl.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "ToolWindowOwner.h"
#include "frmEditData.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// The record has all four CoorAvail flags set and the given azimuth and inclination.
AnisoSpecimen Oriented(const std::string& name, float az, float inc) {
    AnisoSpecimen specimen;
    specimen.Name = name;
    specimen.InUse = true;
    for (int c = 1; c <= 4; ++c)
        specimen.CoorAvail[c] = true;
    specimen.OrientAz = az;
    specimen.OrientInc = inc;
    return specimen;
}

// A GED file of the records, written by the GED writer.
std::string GedFixture(const fs::path& path, const std::vector<AnisoSpecimen>& records) {
    SpecimenList list;
    for (const AnisoSpecimen& r : records)
        list.Append(r);
    // The record count is passed as int16_t, as WriteGedFile takes it.
    EXPECT_TRUE(WriteGedFile(path.string(), list, static_cast<int16_t>(records.size())));
    return path.string();
}

Texts GedNames() {
    // GedOrientations is read from index 1 up to GedOrientationCount. The count, not the list's
    // size, bounds what the tests see.
    Texts names;
    for (int i = 1; i <= GedOrientationCount; ++i)
        names.push_back(GedOrientations[i].Name);
    return names;
}

// The loaded data set S1, S2, S3 in the editor; GED records left from an earlier test are gone.
class EditDataGed : public ::testing::Test {
protected:
    EditDataGed() {
        // The list and the count are reset together, because tests set the count by hand.
        GedOrientations.Erase();
        GedOrientationCount = 0;
        LoadDataSet({Oriented("S1", 123.5f, 45), Oriented("S2", 200, 10), Oriented("S3", 300, 20)});
        // A folder named after the running test keeps the tests' files apart.
        Folder = FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // DataFolder is where the open dialog starts, which the InitDir check below relies on.
        DataFolder = Folder.string();
    }
    ~EditDataGed() override {
        // Unloads the editor only if a test opened it. FlushDeletes then finishes its removal
        // before the next test.
        if (Forms::IsLoaded("frmEditData"))
            Forms::Unload(&Forms::EditData());
        FlushDeletes();
        GedOrientations.Erase();
        GedOrientationCount = 0;
    }
    frmEditData& Form() { return Forms::EditData(); }
    const GridControl& Grid() { return *Form().scgDataTable; }
    Texts Names() {
        // Reads column 0 of the first four rows. With three records the fourth is "".
        return Texts{Grid().Text(0, 0), Grid().Text(1, 0), Grid().Text(2, 0), Grid().Text(3, 0)};
    }

    ToolWindowOwner Main;
    fs::path Folder;
};

} // namespace

TEST_F(EditDataGed, ButtonsExistHidden) {
    frmEditData& form = Form();
    form.show();
    // The buttons stay hidden even with the form shown. The tests reach them through click().
    for (QPushButton* button : {form.cmdOpenGED, form.cmdGEDASSign, form.cmdWrite})
        EXPECT_FALSE(button->isVisible()) << button->text().toStdString();
    EXPECT_EQ(form.cmdOpenGED->text(), "OpenGED");
    EXPECT_EQ(form.cmdGEDASSign->text(), "AssignGED");
    EXPECT_EQ(form.cmdWrite->text(), "Write");
}

TEST_F(EditDataGed, OpenReadsEveryChosenFileListsTheNamesAndShowsThemFromRowZero) {
    const std::string a = GedFixture(Folder / "a.ged", {Oriented("G1", 10, 20), Oriented("G2", 30, 40)});
    const std::string b = GedFixture(Folder / "b.ged", {Oriented("G3", 50, 60)});
    // Filter 1, the first (GED) entry of the filter list, is the one chosen. The OtherFilter case
    // below picks 2.
    ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({a, b}, 1)};
    ScriptedMessageBoxes boxes;
    Form().cmdOpenGED->click();

    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const ShownFileDialog& shown = dialogs.Shown()[0];
    EXPECT_EQ(shown.DialogTitle, "Open File(s)");
    EXPECT_EQ(shown.Filter, "GED-file(s) (*.ged)|*.ged|AMS-file(s) (*.ams)|*.ams|RAN-file(s) (*.ran)|*.ran|"
                            "ARE-file(s) (*.are)|*.are|ASC-file(s) (*.asc)|*.asc|"
                            "SI2B AMS-file(s) (*.AMS)|*.AMS|Torvane-file(s) (*.txt)|*.txt");
    EXPECT_EQ(shown.InitDir, Folder.string());
    EXPECT_TRUE(shown.Flags & DialogFlags::AllowMultiSelect);
    EXPECT_TRUE(shown.Flags & DialogFlags::Explorer);

    EXPECT_EQ(GedNames(), (Texts{"G1", "G2", "G3"}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Each name is followed by CRLF, including the last.
    EXPECT_EQ(boxes.Shown()[0].Prompt, "G1\r\nG2\r\nG3\r\n");
    EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::OKOnly);
    // The GED records replace the grid rows from row 0. G3 lands in row 2, with its azimuth 50 in
    // column 1.
    EXPECT_EQ(Names(), (Texts{"G1", "G2", "G3", ""}));
    EXPECT_EQ(Grid().Text(2, 1), "50");

    // Write fills the specimen rows again; a row it does not write keeps the GED name
    LoadDataSet({Oriented("S1", 123.5f, 45), Oriented("S2", 200, 10)});
    Form().cmdWrite->click();
    EXPECT_EQ(Names(), (Texts{"S1", "S2", "G3", ""}));
    EXPECT_EQ(Grid().Text(0, 1), "123.5");
}

TEST_F(EditDataGed, CancelOtherFilterAndAFailingFileLeaveTheGridAlone) {
    const std::string good = GedFixture(Folder / "good.ged", {Oriented("G1", 10, 20)});
    const fs::path bad = Folder / "bad.ged";
    // A file too short to be a GED file makes the reader fail.
    WriteFileBytes(bad, "too short\r\n");
    struct Case {
        const char* name;
        FileDialogAnswer answer;
        Texts ged;
        size_t boxes; // the name list, or the reader's message
    };
    const Case cases[] = {
        {"Cancelled", FileDialogAnswer::Cancelled(), {}, 0},
        {"OtherFilter", FileDialogAnswer::Choose({good}, 2), {}, 1},
        // the second file fails: the first one's records stay, nothing is listed
        {"SecondFails", FileDialogAnswer::Choose({good, bad.string()}, 1), {"G1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // an earlier open's records go in every case
        GedOrientations.Erase();
        GedOrientations.Append(Oriented("Old", 1, 2));
        GedOrientationCount = 1;
        ScriptedFileDialogs dialogs{c.answer};
        ScriptedMessageBoxes boxes;
        Form().cmdOpenGED->click();
        EXPECT_EQ(GedNames(), c.ged);
        ASSERT_EQ(boxes.Shown().size(), c.boxes);
        // Another filter reads nothing but still shows the name list, which is empty.
        if (std::string(c.name) == "OtherFilter") {
            EXPECT_EQ(boxes.Shown()[0].Prompt, "");
        } else if (c.boxes == 1) {
            // the reader's message, not the name list
            EXPECT_NE(boxes.Shown()[0].Prompt.find("line"), std::string::npos) << boxes.Shown()[0].Prompt;
        }
        // In every case the grid keeps the specimen names.
        EXPECT_EQ(Names(), (Texts{"S1", "S2", "S3", ""}));
    }
}

TEST_F(EditDataGed, MissingFileAsksNoChoosesAgainYesReadsNothing) {
    const std::string missing = (Folder / "new.ged").string();
    const std::string good = GedFixture(Folder / "good.ged", {Oriented("G1", 10, 20)});
    {
        // No: the dialog again, where a real file is read
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({missing}, 1),
                                    FileDialogAnswer::Choose({good}, 1)};
        ScriptedMessageBoxes boxes{MsgResult::No};
        Form().cmdOpenGED->click();
        EXPECT_EQ(dialogs.Shown().size(), 2u);
        // The first box is the create question and the second is the name list.
        ASSERT_EQ(boxes.Shown().size(), 2u);
        const ShownMessageBox& question = boxes.Shown()[0];
        EXPECT_EQ(question.Prompt, missing + "\r\n\r\nThis file does not exist.\r\nCreate new file?");
        EXPECT_EQ(question.Title, "Open File(s)");
        EXPECT_EQ(question.Buttons, MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2);
        EXPECT_EQ(question.Captions[0], "&Yes");
        EXPECT_EQ(question.Captions[1], "&No");
        EXPECT_EQ(boxes.Shown()[1].Prompt, "G1\r\n");
        EXPECT_EQ(GedNames(), (Texts{"G1"}));
    }
    // Write puts S1 to S3 back in the grid, so the check at the end shows that the Yes path leaves
    // it as it is.
    Form().cmdWrite->click();
    // Yes: no file is read, the empty list is shown, the grid stays
    ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({missing}, 1)};
    ScriptedMessageBoxes boxes{MsgResult::Yes};
    Form().cmdOpenGED->click();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].Prompt, "");
    EXPECT_TRUE(GedNames().empty());
    EXPECT_EQ(Names(), (Texts{"S1", "S2", "S3", ""}));
    // Yes reads nothing and creates no file.
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(EditDataGed, AssignCopiesTheFirstExactNameAndNeverZeroZero) {
    LoadDataSet({Oriented("S1", 123.5f, 45), Oriented("S2", 200, 10), Oriented("S3", 300, 20),
                 Oriented("S4", 1, 1), Oriented("S5", 2, 2)});
    frmEditData& form = Form();
    const GridControl& grid = Grid();
    // no GED records: nothing changes
    form.cmdGEDASSign->click();
    EXPECT_EQ(grid.Text(0, 1), "123.5");

    for (const AnisoSpecimen& g :
         {Oriented("S1", 10.5f, 20), Oriented("S1", 30, 40), Oriented("s2", 50, 60), Oriented("S3", 0, 0),
          Oriented("S3", 70, 80), Oriented("S4 ", 90, 5), Oriented("S5", 0, 15)})
        GedOrientations.Append(g);
    // Matching is exact and uses the first record of a name. The first S1 gives 10.5/20. "s2" and
    // "S4 " match nothing. S3's first match is 0/0, which is not copied, and the later S3 is not
    // used either. A 0 azimuth with inclination 15 is copied.
    GedOrientationCount = 7;
    form.cmdGEDASSign->click();
    struct Expected {
        const char* name;
        int row;
        const char* az;
        const char* inc;
    };
    const Expected expected[] = {
        {"FirstOfTwo", 0, "10.5", "20"},     {"CaseDiffers", 1, "200", "10"},
        {"FirstIsZeroZero", 2, "300", "20"}, {"TrailingBlank", 3, "1", "1"},
        {"ZeroAzimuthOnly", 4, "0", "15"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(grid.Text(e.row, 1), e.az);
        EXPECT_EQ(grid.Text(e.row, 2), e.inc);
    }
    // nothing reaches the records before SAVE
    EXPECT_EQ(Specimens[1].OrientAz, 123.5f);
}
