/*
 * Drives the geological-file editor end to end. The tests write GED fixtures in fixed-width
 * columns, open them through a scripted file dialog, edit the grid and header, save through cmdOK,
 * and read the saved file back with ReadGedFile. Records live in globals (GedSpecimens,
 * GedSpecimenCount, GedFile) that outlive the form, so Session resets them, and tests that rely on
 * parameter defaults set AnisoSet first. Scripted dialogs and message boxes answer in the order
 * given and record what was shown. The cell-editor tests need an active window and synthetic
 * clicks and keys.
 */
#include "frmGEDEditor.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "CommonDialog.h"
#include "FormRegistry.h"
#include "GedFile.h"
#include "GridControl.h"
#include "GridTestSupport.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "WorkRecords.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Left-aligned in a field of the width.
std::string F(const std::string& text, size_t width) {
    // Cuts the text to width and pads it with spaces, so the result is always exactly width
    // characters, e.g. F("KX1", 4) gives "KX1 ".
    std::string field = text.substr(0, width);
    return field + std::string(width - field.size(), ' ');
}

// Header: count 4 | site 16 | longitude 7 | latitude 7 | rock, strat, litho, region 4 each | P1..P4 3 each.
std::string Header(const std::string& site, const std::string& lon, const std::string& lat,
                   const std::string& p1 = "6") {
    // Fields are joined without separators, so every width must match the reader's columns. The
    // literal block holds the four 4-character codes, and P2 to P4 are fixed at 0, 12 and 90.
    return F("9", 4) + F(site, 16) + F(lon, 7) + F(lat, 7) + "GRANCRETDIORKX1 " + F(p1, 3) + F("0", 3) +
           F("12", 3) + F("90", 3) + "\r\n";
}

// Record: name 12 | azimuth, inclination 4 each | then per set: codes 4 and four angles 4 each | 2 blanks.
std::string Record(const std::string& name, int az, int inc, const std::string& codes2 = "S L") {
    // Pads a number to 4 characters, e.g. 350 becomes "350 ".
    auto n = [](int value) { return F(std::to_string(value), 4); };
    // The first set is fixed as codes "F M" with angles 120, 35, 200 and 10. A blank codes2 makes
    // the editor show no second set, although its angles are still written.
    return F(name, 12) + n(az) + n(inc) + F("F M", 4) + n(120) + n(35) + n(200) + n(10) + F(codes2, 4) +
           n(40) + n(60) + n(15) + n(5) + "  \r\n";
}

// Each call makes a fresh folder named after the test, so fixtures cannot leak between tests.
// Returns the full path as a string.
std::string WriteFixture(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::filesystem::path path = FreshTestFolder("GedEditor_" + folder) / name;
    WriteFileBytes(path, bytes);
    return path.string();
}

// A loaded editor, laid out, over empty records; unloads the editor and forgets the records at the end.
struct Session {
    frmGEDEditor& form;
    GridControl& grid;
    // Fetching the form loads it. It is resized, shown and given an event pass so that
    // layout-dependent results, such as the caption's width-based shortening, are computed.
    Session() : form(Forms::GEDEditor()), grid(*form.scgEditAniso) {
        form.resize(1400, 600);
        form.show();
        QApplication::processEvents();
    }
    ~Session() {
        // A save, Cancel or the close box may already have unloaded the editor, so it is unloaded
        // only if still loaded.
        if (Forms::IsLoaded("frmGEDEditor"))
            Forms::Unload(&Forms::GEDEditor());
        FlushDeletes();
        // The record globals outlive the form, so they are reset here. Otherwise the next test
        // would start with these records.
        GedSpecimens.Erase();
        GedSpecimenCount = 0;
        GedFile = "";
    }
    std::string Caption() const { return form.windowTitle().toStdString(); }
    void Open(const std::vector<std::string>& paths) {
        // The scripted dialog answers the Open menu's file dialog with the given paths and is
        // removed when Open returns.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose(paths)};
        form.mnuOpen->trigger();
    }
};

// The lists are 1-based, so names are taken from indices 1 to count.
std::vector<std::string> Names(const SpecimenList& list, int16_t count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(list[i].Name);
    return names;
}

struct ReadBack {
    SpecimenList list;
    int16_t count = 0;
    // Reads a saved file with the application's own reader and fails the test if the reader
    // refuses it.
    explicit ReadBack(const std::string& path) { EXPECT_TRUE(ReadGedFile(path, list, count)); }
};

} // namespace

TEST(frmGEDEditor, LoadsWithItsGridColumnsAndTheDefaultParameters) {
    // The parameter combos show AnisoSet's P values on load, so they are set before Session
    // creates the form.
    AnisoSet.P[1] = 9;
    AnisoSet.P[2] = 90;
    AnisoSet.P[3] = 3;
    AnisoSet.P[4] = 0;
    Session session;
    EXPECT_EQ(session.Caption(), "Geological file editor");
    const GridControl& grid = session.grid;
    EXPECT_EQ(grid.Rows(), 100);
    EXPECT_EQ(grid.Cols(), 15);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.BackColorSel(), 0xFFFF);
    // Row and column -1 address the fixed header cells. The corner shows "#" and each row header
    // its 1-based number.
    EXPECT_EQ(grid.Text(-1, -1), "#");
    EXPECT_EQ(grid.Text(0, -1), "1");
    EXPECT_EQ(grid.Text(99, -1), "100");
    const std::vector<std::string> headers = {
        "Sample name", "Orientation", "Inc",     "Foliation1", "Azimuth",    "Dip",   "Lineation1", "Trend",
        "Plunge",      "Foliation2",  "Azimuth", "Dip",        "Lineation2", "Trend", "Plunge"};
    const std::vector<int> widths = {190, 50, 50, 20, 50, 50, 20, 50, 50, 20, 50, 50, 20, 50, 50};
    for (int c = 0; c < 15; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid.Text(-1, c), headers[static_cast<size_t>(c)]);
        EXPECT_EQ(grid.ColWidth(c), widths[static_cast<size_t>(c)]);
        EXPECT_EQ(grid.ColEditMode(c), GridEditMode::Text);
    }
    // The header spans group the orientation pair, and each set's code with its two angles.
    EXPECT_EQ(grid.ColSpan(-1, 1), 2);
    for (int c : {3, 6, 9, 12})
        EXPECT_EQ(grid.ColSpan(-1, c), 3);
    EXPECT_EQ(grid.ColSpan(-1, 0), 1);
    EXPECT_EQ(grid.ColLineColor(5), 0x808080);
    EXPECT_EQ(grid.ColLineColor(4), -1);
    EXPECT_EQ(grid.TextAlignment(0, 0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(grid.TextAlignment(0, 7) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid.TextAlignment(-1, 7) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The combos show the P values set at the top of this test.
    const std::vector<std::string> shown = {"9", "90", "3", "0"};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(session.form.cboOP[k]->currentText().toStdString(), shown[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(session.form.cboOP[1]->count(), 4);
    EXPECT_EQ(session.form.cboOP[2]->itemText(1), "90");
    EXPECT_EQ(session.form.txtSite->maxLength(), 16);
    EXPECT_EQ(session.form.txtLat->maxLength(), 7);
    EXPECT_EQ(session.form.txtRegio->maxLength(), 4);
}

TEST(frmGEDEditor, OpensOneFileIntoTheHeaderTheGridAndTheCaption) {
    // A P1 of 5 is not among the combo's four items.
    const std::string path = WriteFixture("One", "site.ged",
                                          Header("Quarry KX1", "0", "14.5", "5") + Record("KX1-01", 350, 40) +
                                              Record("KX1-02", 12, 7, ""));
    Session session;
    session.Open({path});

    EXPECT_EQ(GedSpecimenCount, 2);
    EXPECT_EQ(GedFile, path);
    EXPECT_EQ(session.Caption(), "Geological file editor - [" + path + "]     (N = 2)");
    frmGEDEditor& form = session.form;
    EXPECT_EQ(form.txtSite->text(), "Quarry KX1");
    EXPECT_EQ(form.txtLon->text(), ""); // a longitude of 0 shows empty
    EXPECT_EQ(form.txtLat->text(), "14.5");
    EXPECT_EQ(form.txtRock->text(), "GRAN");
    EXPECT_EQ(form.txtRegio->text(), "KX1");
    // a parameter outside the list is shown, so that saving keeps it
    EXPECT_EQ(form.cboOP[1]->currentText(), "5");
    // The unlisted value is added as a fifth item.
    EXPECT_EQ(form.cboOP[1]->count(), 5);
    EXPECT_EQ(form.cboOP[4]->currentText(), "90");

    const GridControl& grid = session.grid;
    // Each set's code text "F M" is split into single letters, each placed before its angle pair:
    // F with the foliation, M with the lineation.
    const std::vector<std::string> row0 = {"KX1-01", "350", "40", "F",  "120", "35", "M", "200",
                                           "10",     "S",   "40", "60", "L",   "15", "5"};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(grid.Text(0, c), row0[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(grid.Text(1, -1), "2");
    // the second record has no second set: its cells stay empty
    for (int c = 9; c < 15; ++c)
        EXPECT_EQ(grid.Text(1, c), "") << c;
    // Only as many rows are filled as there are records.
    EXPECT_EQ(grid.Text(2, 0), "");
}

TEST(frmGEDEditor, OpensSeveralFilesAsOneListWithoutAFileName) {
    const std::string first = WriteFixture("Several", "a.ged", Header("A", "1", "2") + Record("A1", 1, 2));
    const std::string folder = std::filesystem::path(first).parent_path().string();
    const std::string second = folder + "/b.ged";
    WriteFileBytes(second, Header("B", "3", "4") + Record("B1", 3, 4) + Record("B2", 5, 6));
    Session session;
    session.Open({first, second});

    EXPECT_EQ(Names(GedSpecimens, GedSpecimenCount), (std::vector<std::string>{"A1", "B1", "B2"}));
    // With several files GedFile stays empty, and the caption shows the folder with MULTIPLE FILES
    // in place of a file name.
    EXPECT_EQ(GedFile, "");
    EXPECT_EQ(session.Caption(), "Geological file editor - [" + folder + "/MULTIPLE FILES]     (N = 3)");

    // The save dialog then offers no file name, and cancelling it stops the save.
    ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
    session.form.cmdOK->click();
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_TRUE(dialogs.Shown()[0].Save);
    EXPECT_EQ(dialogs.Shown()[0].DialogTitle, "Save geological file");
    EXPECT_EQ(dialogs.Shown()[0].FileName, "");
    EXPECT_EQ(dialogs.Shown()[0].Filter, "GED-file(s) (*.ged)|*.ged");
}

TEST(frmGEDEditor, LongPathInTheCaptionIsShortenedToFourFifthsOfTheWidth) {
    // The folder name is long enough that the full path cannot fit in four fifths of the window
    // width, as the ASSERT below confirms.
    const std::string path =
        WriteFixture(std::string(3, 'L') + "AVeryLongFolderNameThatCannotFitIntoTheCaptionOfTheEditorWindow" +
                         "WhichIsAboutEightHundredPixelsWideSoThatItsCaptionMustBeShortened",
                     "site.ged", Header("A", "1", "2") + Record("A1", 1, 2));
    Session session;
    session.Open({path});
    const QFontMetrics metrics(session.form.font());
    // The caption's room is 0.8 times the form width, rounded to the nearest pixel.
    const int room = static_cast<int>(std::nearbyint(0.8 * session.form.width()));
    ASSERT_GT(metrics.horizontalAdvance(QString::fromStdString(path)), room);
    const std::string caption = session.Caption();
    const size_t open = caption.find('['), close = caption.find(']');
    ASSERT_NE(close, std::string::npos);
    const std::string shown = caption.substr(open + 1, close - open - 1);
    EXPECT_NE(shown, path);
    EXPECT_NE(shown.find("..."), std::string::npos);
    // The shortened path keeps its last separator and the file name, with "..." marking the
    // removed part.
    EXPECT_TRUE(shown.ends_with("/site.ged"));
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(shown)), room);
    EXPECT_TRUE(caption.ends_with("]     (N = 1)"));
}

TEST(frmGEDEditor, OpeningStopsAtAFileItCannotReadAndChangesNothing) {
    const std::string good = WriteFixture("Refused", "good.ged", Header("A", "1", "2") + Record("A1", 1, 2));
    const std::string bad = std::filesystem::path(good).parent_path().string() + "/bad.ged";
    // The record line is too short for the fixed columns, so the reader refuses the file and shows
    // its own message.
    WriteFileBytes(bad, Header("B", "1", "2") + "too short\r\n");
    Session session;
    session.Open({good});
    const std::string caption = session.Caption();
    {
        ScriptedMessageBoxes boxes;
        session.Open({bad});
        EXPECT_EQ(boxes.Shown().size(), 1u); // the reader's own message
    }
    // A refused file leaves the earlier open untouched: the count, file name, caption and grid all
    // stay.
    EXPECT_EQ(GedSpecimenCount, 1);
    EXPECT_EQ(GedFile, good);
    EXPECT_EQ(session.Caption(), caption);
    EXPECT_EQ(session.grid.Text(0, 0), "A1");

    // a cancelled dialog changes nothing either
    ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
    session.form.mnuOpen->trigger();
    EXPECT_EQ(GedFile, good);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].DialogTitle, "Open GED file(s)");
    // The open dialog allows multiple selection in the Explorer style.
    EXPECT_EQ(dialogs.Shown()[0].Flags, DialogFlags::Explorer | DialogFlags::AllowMultiSelect);
}

TEST(frmGEDEditor, EditedAnglesMustLieWithinTheirColumnsLimits) {
    struct Row {
        const char* name;
        int col;
        const char* text;
        bool accepted;
    };
    // The limits as tested: azimuths up to 360, inclination and plunges up to 90, foliation dips
    // up to 180, and a negative trend refused. An empty cell counts as 0, and the name and code
    // columns accept any text.
    const Row rows[] = {
        {"AzimuthFull", 1, "360", true},
        {"AzimuthOver", 1, "361", false},
        {"InclinationOver", 2, "91", false},
        {"FoliationDipFull", 5, "180", true},
        {"FoliationDipOver", 11, "181", false},
        {"TrendNegative", 7, "-1", false},
        {"PlungeFull", 8, "90", true},
        {"PlungeOver", 14, "91", false},
        {"SecondAzimuthOver", 10, "400", false},
        {"EmptyReadsZero", 4, "", true},
        {"NameFree", 0, "999", true},
        {"CodeFree", 3, "9", true},
    };
    Session session;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Seeded with 7 so that a refused edit can be seen leaving the old text in place.
        session.grid.SetText(0, row.col, "7");
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(session.grid.EditCell(0, row.col, row.text), row.accepted);
        EXPECT_EQ(session.grid.Text(0, row.col), row.accepted ? row.text : "7");
        if (row.accepted) {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Prompt, "Input out of limits!");
        EXPECT_EQ(boxes.Shown()[0].Title, "Edit aniso");
        // A refusal shows one OK-only exclamation box.
        EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::OKOnly | MsgStyle::Exclamation);
        EXPECT_EQ(boxes.Shown()[0].Captions[0], "OK");
    }
}

TEST(frmGEDEditor, DeletedRowsAreHiddenRestoredAndLeftOutOfTheSavedFile) {
    const std::string path = WriteFixture("Delete", "site.ged",
                                          Header("A", "0", "2", "5") + Record("R1", 1, 2) +
                                              Record("R2", 3, 4) + Record("R3", 5, 6));
    Session session;
    session.Open({path});
    // A click and then a Ctrl+click select rows 0 and 1 together.
    ClickRow(session.grid, 0, Qt::NoModifier);
    ClickRow(session.grid, 1, Qt::ControlModifier);
    // Delete hides the selected rows rather than removing them and clears the selection. Restore
    // shows them again.
    session.form.cmdDelete->click();
    EXPECT_TRUE(session.grid.RowHidden(0));
    EXPECT_TRUE(session.grid.RowHidden(1));
    EXPECT_FALSE(session.grid.RowHidden(2));
    EXPECT_TRUE(SelectedRows(session.grid).empty());
    session.form.cmdRestore->click();
    EXPECT_FALSE(session.grid.RowHidden(0));

    ClickRow(session.grid, 1, Qt::NoModifier);
    session.form.cmdDelete->click();
    // Only row 1 (R2) is hidden now, so the saved file must hold R1 and R3.
    const std::string target = std::filesystem::path(path).parent_path().string() + "/saved.ged";
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({target})};
        session.form.cmdOK->click();
    }
    ReadBack saved(target);
    EXPECT_EQ(Names(saved.list, saved.count), (std::vector<std::string>{"R1", "R3"}));
    // A longitude of 0, shown empty, is written and read back as 0.
    EXPECT_EQ(saved.list[1].SiteCoord[1], 0.0f);
    EXPECT_EQ(saved.list[2].P[1], 5);
    // Index 2 of the saved list is R3, which keeps its orientation and header parameter.
    EXPECT_EQ(saved.list[2].OrientAz, 5.0f);
    // a save unloads the editor and forgets its records
    EXPECT_FALSE(Forms::IsLoaded("frmGEDEditor"));
    // The save also cleared the globals.
    EXPECT_EQ(GedSpecimenCount, 0);
    EXPECT_EQ(GedFile, "");
}

TEST(frmGEDEditor, APressWithShiftKeepsTheRowSelection) {
    Session session;
    ClickRow(session.grid, 1, Qt::NoModifier);
    ClickRow(session.grid, 3, Qt::ShiftModifier);
    // Shift+click extends the selection from the anchor row 1 to row 3.
    EXPECT_EQ(SelectedRows(session.grid), (std::vector<int>{1, 2, 3}));
    ClickRow(session.grid, 5, Qt::NoModifier);
    // A plain click replaces the whole selection.
    EXPECT_EQ(SelectedRows(session.grid), (std::vector<int>{5}));
}

TEST(frmGEDEditor, SaveAsksBeforeOverwritingAndNoShowsTheDialogAgain) {
    const std::string path =
        WriteFixture("Overwrite", "site.ged", Header("A", "1", "2") + Record("R1", 1, 2));
    const std::string before = ReadFileBytes(path);
    Session session;
    session.Open({path});
    session.grid.EditCell(0, 0, "R1-new");
    session.form.txtSite->setText("Site B");
    {
        // The first answer picks the existing file. After the "No" to overwriting, the dialog is
        // shown again and the second answer cancels it.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({path}), FileDialogAnswer::Cancelled()};
        ScriptedMessageBoxes boxes{MsgResult::No};
        session.form.cmdOK->click();
        ASSERT_EQ(dialogs.Shown().size(), 2u);
        // The save dialog starts at the loaded file's path.
        EXPECT_EQ(dialogs.Shown()[0].FileName, path);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Prompt, "OVERWRITE EXISTING FILE?");
        EXPECT_EQ(boxes.Shown()[0].Title, "Save geological file");
        EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::YesNo | MsgStyle::Question);
        EXPECT_EQ(boxes.Shown()[0].Captions[0], "&Yes");
        EXPECT_EQ(boxes.Shown()[0].Captions[1], "&No");
    }
    // cancelled: nothing written, the window stays, the records hold the edits
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_TRUE(Forms::IsLoaded("frmGEDEditor"));
    ASSERT_EQ(GedSpecimenCount, 1);
    // The grid and header edits were written into the records even though the save was abandoned.
    EXPECT_EQ(GedSpecimens[1].Name, "R1-new");
    EXPECT_EQ(GedSpecimens[1].Site, "Site B");

    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({path})};
        ScriptedMessageBoxes boxes{MsgResult::Yes};
        session.form.cmdOK->click();
    }
    ReadBack saved(path);
    ASSERT_EQ(saved.count, 1);
    EXPECT_EQ(saved.list[1].Name, "R1-new");
    EXPECT_EQ(saved.list[1].Site, "Site B");
    // P1 comes from the header combo, which holds the fixture's default of 6.
    EXPECT_EQ(saved.list[1].P[1], 6);
    EXPECT_EQ(saved.list[1].LineCode[2], "L");
}

TEST(frmGEDEditor, AFailedWriteKeepsTheRecordsAndTheWindowAndSaysWhy) {
    const std::string path = WriteFixture("Failed", "site.ged", Header("A", "1", "2") + Record("R1", 1, 2));
    // The target lies in a folder that does not exist, so the write fails.
    const std::string target = std::filesystem::path(path).parent_path().string() + "/missing/site.ged";
    Session session;
    session.Open({path});
    ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({target})};
    ScriptedMessageBoxes boxes;
    session.form.cmdOK->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Title, "Save geological file");
    // The failure shows one critical box that names the target. The editor stays loaded, its
    // record is kept, and no file is created.
    EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::Critical);
    EXPECT_NE(boxes.Shown()[0].Prompt.find(target), std::string::npos);
    EXPECT_TRUE(Forms::IsLoaded("frmGEDEditor"));
    EXPECT_EQ(GedSpecimenCount, 1);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(frmGEDEditor, RecordsPastTheHundredthRowAreSavedWithTheirValues) {
    std::string bytes = Header("A", "1", "2");
    // 105 records are more than the grid's 100 rows.
    for (int i = 1; i <= 105; ++i)
        bytes += Record('R' + std::to_string(i), i, i % 90);
    const std::string path = WriteFixture("Many", "site.ged", bytes);
    Session session;
    session.Open({path});
    // Row 99 holds the hundredth record.
    EXPECT_EQ(session.grid.Text(99, 0), "R100");
    session.form.txtSite->setText("Site C");
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({path})};
        ScriptedMessageBoxes boxes{MsgResult::Yes};
        session.form.cmdOK->click();
    }
    ReadBack saved(path);
    ASSERT_EQ(saved.count, 105);
    EXPECT_EQ(saved.list[105].Name, "R105");
    EXPECT_EQ(saved.list[105].OrientAz, 105.0f);
    // An inclination of 15 is 105 mod 90 from the fixture. Records beyond row 100 keep their
    // values through the save.
    EXPECT_EQ(saved.list[105].OrientInc, 15.0f);
    EXPECT_EQ(saved.list[105].FoliAz[1], 120.0f);
    // The edited site reaches records past row 100 too.
    EXPECT_EQ(saved.list[105].Site, "Site C");
}

TEST(frmGEDEditor, AMissingFileIsCreatedOnlyWhenTheUserSaysSo) {
    const std::string folder = FreshTestFolder("GedEditor_New").string();
    const std::string path = folder + "/new.ged";
    Session session;
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({path}), FileDialogAnswer::Choose({path})};
        // "No" to creating the file shows the dialog again. "Yes" then opens an empty list under
        // that name.
        ScriptedMessageBoxes boxes{MsgResult::No, MsgResult::Yes};
        session.form.mnuOpen->trigger();
        EXPECT_EQ(dialogs.Shown().size(), 2u); // "No" shows the dialog again
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].Prompt, path + "\r\n\r\nThis file does not exist.\r\nCreate new file?");
        EXPECT_EQ(boxes.Shown()[0].Title, "Open GED file(s)");
        EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::YesNo | MsgStyle::Question);
    }
    EXPECT_EQ(GedFile, path);
    EXPECT_EQ(GedSpecimenCount, 0);
    EXPECT_EQ(session.Caption(), "Geological file editor - [" + path + "]     (N = 0)");
    EXPECT_FALSE(std::filesystem::exists(path)); // written by SAVE only

    session.form.txtSite->setText("Fresh");
    session.form.txtLon->setText("17.25");
    for (auto [col, text] : std::vector<std::pair<int, std::string>>{{0, "N1"}, {1, "90"}, {2, "45"}})
        session.grid.EditCell(0, col, text);
    // Row 1 stays untouched between N1 and N3.
    session.grid.EditCell(2, 0, "N3");
    {
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({path})};
        session.form.cmdOK->click();
        // The dialog offers the name chosen at open.
        EXPECT_EQ(dialogs.Shown()[0].FileName, path);
    }
    // the untouched row between the two is not saved
    ReadBack saved(path);
    EXPECT_EQ(Names(saved.list, saved.count), (std::vector<std::string>{"N1", "N3"}));
    EXPECT_EQ(saved.list[1].OrientAz, 90.0f);
    EXPECT_EQ(saved.list[1].OrientInc, 45.0f);
    EXPECT_EQ(saved.list[2].Site, "Fresh");
    // The header's longitude is saved as 17.25 with each record.
    EXPECT_EQ(saved.list[2].SiteCoord[1], 17.25f);
}

TEST(frmGEDEditor, NothingToSaveSaysSoAndKeepsTheWindow) {
    Session session;
    ScriptedFileDialogs dialogs;
    ScriptedMessageBoxes boxes;
    session.form.cmdOK->click();
    // With no records, cmdOK shows a message and no file dialog.
    EXPECT_TRUE(dialogs.Shown().empty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Prompt, "There are no records to save.\r\n\r\nNothing was saved.");
    EXPECT_TRUE(Forms::IsLoaded("frmGEDEditor"));
}

TEST(frmGEDEditor, CloseCancelAndTheCloseBoxTreatTheRecordsDifferently) {
    // The default settings make the parameter combo fall back to its four standard items after
    // closing.
    AnisoSet = DefaultAnisoSettings();
    const std::string path =
        WriteFixture("Close", "site.ged", Header("A", "1", "2", "5") + Record("R1", 1, 2));
    {
        Session session;
        session.Open({path});
        // The Close menu forgets the records and clears the form but keeps it loaded.
        session.form.mnuClose->trigger();
        EXPECT_EQ(GedSpecimenCount, 0);
        EXPECT_EQ(GedFile, "");
        EXPECT_EQ(session.Caption(), "Geological file editor");
        EXPECT_EQ(session.grid.Text(0, 0), "");
        EXPECT_EQ(session.form.txtSite->text(), "");
        EXPECT_EQ(session.form.cboOP[1]->count(), 4);
    }
    {
        Session session;
        session.Open({path});
        // The close box unloads the form but keeps the global records.
        session.form.close();
        EXPECT_FALSE(Forms::IsLoaded("frmGEDEditor"));
        EXPECT_EQ(GedSpecimenCount, 1); // the close box keeps the records
        EXPECT_EQ(GedFile, path);
        // a later load shows none of them
        FlushDeletes();
        // A freshly loaded form shows an empty grid even though the globals still hold a record.
        EXPECT_EQ(Forms::GEDEditor().scgEditAniso->Text(0, 0), "");
    }
    {
        Session session;
        session.Open({path});
        // Cancel both unloads the form and forgets the records.
        session.form.cmdCancel->click();
        EXPECT_FALSE(Forms::IsLoaded("frmGEDEditor"));
        EXPECT_EQ(GedSpecimenCount, 0);
        EXPECT_EQ(GedFile, "");
    }
}

TEST(frmGEDEditor, OpenGedEditorShowsItWithoutAnOwner) {
    Session session;
    session.form.hide();
    // OpenGedEditor shows the registry's existing form as a top-level window.
    OpenGedEditor();
    EXPECT_TRUE(session.form.isVisible());
    EXPECT_EQ(session.form.parentWidget(), nullptr);
    EXPECT_EQ(&Forms::GEDEditor(), &session.form);
}

// Regression: the key that opened a cell's editor was lost, and the angle
// columns took "." and "+", so a typed "2.5" was saved as 2.
TEST(frmGEDEditor, TypingReplacesTheCellsTextAndAnglesTakeDigitsOnly) {
    struct Case {
        const char* name;
        int col;
        const char* keys;
        const char* text;
    };
    // Angle columns take digits only, at most three, so dots and signs are dropped. The name and
    // code columns take any text.
    const Case cases[] = {
        {"FirstKeyKept", 4, "45", "45"},
        {"Name", 0, "N-1 b", "N-1 b"},
        {"Code", 3, "Q", "Q"},
        {"AzimuthNoDot", 1, "2.5", "25"},
        {"InclinationNoSign", 2, "+8", "8"},
        {"DipNoMinus", 5, "-12", "12"},
        {"PlungeThreeDigits", 14, "1234", "123"}, // 123 lies outside 0..90: refused below
    };
    Session session;
    GridControl& grid = session.grid;
    // Synthetic keys reach the grid only when the form is the active window.
    ASSERT_TRUE(ActivateWindow(session.form));
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own row seeded with 125, so a refused value shows up as 125 staying
        // in place.
        grid.SetText(row, c.col, "125");
        ScriptedMessageBoxes boxes;
        ClickCell(grid, row, c.col);
        // Typing on a selected cell opens its editor, and the first key replaces the old text.
        TypeKeys(c.keys);
        auto* editor = qobject_cast<QLineEdit*>(OpenCellEditor(grid));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().toStdString(), c.text);
        PressKey(Qt::Key_Return);
        // Accepted text is stored, while a shown message means the value was refused and the old
        // text stays.
        EXPECT_EQ(grid.Text(row, c.col), boxes.Shown().empty() ? c.text : "125");
        ++row;
    }
}

// A cell opened and left as it was keeps its text, and its limits are not
// checked again: a value out of limits that the file held raises no message.
TEST(frmGEDEditor, ACellOpenedAndLeftKeepsItsTextWithoutAMessage) {
    Session session;
    GridControl& grid = session.grid;
    ASSERT_TRUE(ActivateWindow(session.form));
    // 400 exceeds the azimuth limit but is set directly, as a loaded file could hold it.
    grid.SetText(0, 1, "400");
    grid.SetText(0, 0, "A name of 16 chr");
    ScriptedMessageBoxes boxes;
    // A double-click opens the editor with the whole text selected. Return with no change must not
    // check the limits again.
    DoubleClickCell(grid, 0, 1);
    auto* editor = qobject_cast<QLineEdit*>(OpenCellEditor(grid));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), "400");
    PressKey(Qt::Key_Return);
    ClickCell(grid, 0, 0);
    // F2 opens the name cell's editor, and clicking another cell closes it without a change.
    PressKey(Qt::Key_F2);
    ClickCell(grid, 1, 0); // the focus moves away
    EXPECT_EQ(OpenCellEditor(grid), nullptr);
    EXPECT_EQ(grid.Text(0, 1), "400");
    EXPECT_EQ(grid.Text(0, 0), "A name of 16 chr");
    // Neither the unchanged out-of-limit azimuth nor the 16-character name raises a message.
    EXPECT_TRUE(boxes.Shown().empty());
}
