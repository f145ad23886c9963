/*
 * Exercises the orientation-parameter dialog through its widgets, against global settings and
 * data-set state that each test sets up and the fixture destructor clears. The dialog opens
 * locked; the first press of cmdOK or Return unlocks the lists and checkbox, and the second stores
 * the choices into AnisoSet and writes the settings file. When the stored parameters really change
 * while a data file is open, one message is shown, the data set and GED list are emptied and
 * DataClosed fires once. Message boxes and write faults are scripted, so no test waits on a user.
 */
#include "frmOPAR.h"
#include "TestSupport.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "Canvas.h"
#include "DataSetSupport.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "SafeWrite.h"
#include "SettingsDialogSupport.h"
#include "ToolWindowOwner.h"
#include "WorkRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends only a key press, with no release, straight to the given widget, so the dialog's
// default-button handling sees it.
void PressReturn(QWidget& target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
}

// An open data file of two records and a GED list of one.
void OpenDataSet() {
    // Only the names are set; the tests check counts and file names, not specimen values.
    AnisoSpecimen a, b;
    a.Name = "S1";
    b.Name = "S2";
    LoadDataSet({a, b});
    DataFile = "/data/site1.ams";
    DataFileBase = "/data/site1";
    GedSpecimens.ReDim(1);
    GedSpecimenCount = 1;
    GedFile = "/data/site1.ged";
}

class frmOPARTest : public SettingsDialogTest {
protected:
    // Resets every global that OpenDataSet fills, so the next test starts with no data file and an
    // empty GED list.
    ~frmOPARTest() override {
        ClearData();
        DataFile.clear();
        DataFileBase.clear();
        GedSpecimens.Erase();
        GedSpecimenCount = 0;
        GedFile.clear();
    }
    // Unlocks, chooses entry `entry` of list `list` and confirms.
    static void ChooseAndConfirm(frmOPAR& form, size_t list, int entry) {
        // The first click only unlocks the form; choosing before it would act on disabled lists.
        form.cmdOK->click();
        form.cboOP[list]->setCurrentIndex(entry);
        form.cmdOK->click();
    }

    ToolWindowOwner Main;
};

} // namespace

TEST_F(frmOPARTest, OpensLockedWithTheStoredParameters) {
    AnisoSet.P[1] = 12;
    AnisoSet.P[4] = 90;
    frmOPAR& form = Forms::OPAR();
    EXPECT_EQ(form.windowTitle(), "Orientation Parameters");
    EXPECT_EQ(form.fraOpar->title(), "Orientation Parameters");
    // Odd parameters offer 3, 6, 9 or 12 and even ones 0 or 90; P2 and P3 show their defaults, 0
    // and 6.
    const std::vector<std::string> odd{"3", "6", "9", "12"}, even{"0", "90"};
    const char* expected[] = {"12", "0", "6", "90"};
    for (size_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        // The labels are indexed from zero while the lists use indices 1 to 4.
        EXPECT_EQ(form.lblSpec[i - 1]->text(), QString("OP%1").arg(i));
        EXPECT_EQ(Entries(*form.cboOP[i]), i % 2 == 1 ? odd : even);
        EXPECT_FALSE(form.cboOP[i]->isEditable());
        EXPECT_FALSE(form.cboOP[i]->isEnabled());
        EXPECT_EQ(form.cboOP[i]->currentText(), expected[i - 1]);
    }
    EXPECT_EQ(form.fraDemagFac->title(), "Demagnetizing Factor");
    EXPECT_EQ(form.chkDemagFac->text(), "Use Demagnetizing Factor");
    EXPECT_TRUE(form.chkDemagFac->isChecked());
    EXPECT_FALSE(form.chkDemagFac->isEnabled());
    EXPECT_EQ(form.cmdOK->text(), "CHANGE");
    EXPECT_TRUE(form.cmdOK->isDefault());
    EXPECT_EQ(form.cmdCancel->text(), "CANCEL");

    ShowActive(form);
    // The frame stays hidden after show, so the checked box is never seen.
    EXPECT_TRUE(form.fraDemagFac->isHidden()); // never shown
    EXPECT_FALSE(form.chkDemagFac->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.picFocus);
}

TEST_F(frmOPARTest, TheSwitchPassesThroughUnchanged) {
    for (bool demagFac : {true, false}) {
        SCOPED_TRACE(demagFac);
        AnisoSet.DemagFac = demagFac;
        // Entry 1 of list 2 is "90", which changes P2 while DemagFac must come back as it went in.
        ChooseAndConfirm(Forms::OPAR(), 2, 1);
        FlushDeletes();
        EXPECT_EQ(AnisoSet.DemagFac, demagFac);
        EXPECT_EQ(AnisoSet.P[2], 90);
        std::string expected = DefaultSettingsFile;
        // Three characters keep the column width: " 0     P2" becomes " 90    P2".
        expected.replace(expected.find(" 0     P2"), 3, " 90");
        if (!demagFac)
            expected.replace(expected.find(" 1     DemagFac"), 2, " 0");
        EXPECT_EQ(FileBytes(), expected);
    }
}

TEST_F(frmOPARTest, EnterUnlocksThenStores) {
    frmOPAR& form = Forms::OPAR();
    ShowActive(form);
    // Return on the locked form acts as the default button and unlocks it, moving focus to the
    // first list.
    PressReturn(form);
    EXPECT_EQ(form.cmdOK->text(), "OK");
    EXPECT_TRUE(form.cboOP[1]->isEnabled());
    EXPECT_TRUE(form.chkDemagFac->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.cboOP[1]);
    form.cboOP[3]->setCurrentIndex(3); // P3 = 12
    // Return on a list now confirms; index 3 of list 3 is "12".
    PressReturn(*form.cboOP[1]);
    EXPECT_FALSE(Forms::IsLoaded("frmOPAR"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(AnisoSet.P[3], 12);
}

TEST_F(frmOPARTest, ChangedParametersWithoutAFileStoreWithoutAMessage) {
    ScriptedMessageBoxes boxes;
    QSignalSpy closed(&Forms::OPAR(), &frmOPAR::DataClosed);
    ChooseAndConfirm(Forms::OPAR(), 1, 0);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(AnisoSet.P[1], 3);
    // Each line is the value right after a space, then its name, padded to a bar and ended by
    // CRLF; entry 0 of list 1 is "3".
    EXPECT_EQ(FileBytes().substr(0, 20), " 3     P1        |\r\n");
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(frmOPARTest, ChangedParametersCloseTheOpenDataSetAfterTheMessage) {
    OpenDataSet();
    ScriptedMessageBoxes boxes;
    QSignalSpy closed(&Forms::OPAR(), &frmOPAR::DataClosed);
    ChooseAndConfirm(Forms::OPAR(), 4, 1);
    // Entry 1 of list 4 is "90", a change from the stored value, so exactly one message is
    // expected.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const ShownMessageBox& box = boxes.Shown()[0];
    EXPECT_EQ(box.Prompt, "ORIENTATION PARAMETERS WERE CHANGED!\r\n\r\nCURRENTLY OPEN DATA FILE IS CLOSED.");
    EXPECT_EQ(box.Title, "Anisotropy settings");
    EXPECT_EQ(box.Buttons, MsgStyle::OKOnly | MsgStyle::Information);
    EXPECT_EQ(box.Captions[0], "&OK");
    EXPECT_EQ(box.TimeoutSeconds, 0);
    EXPECT_TRUE(box.Custom);

    EXPECT_EQ(AnisoSet.P[4], 90);
    // All four counts and names are emptied together, GED list included.
    EXPECT_EQ(SpecimenCount, 0);
    EXPECT_EQ(DataFile, "");
    EXPECT_EQ(GedSpecimenCount, 0);
    EXPECT_EQ(GedSpecimens.UBound(), 0);
    EXPECT_EQ(GedFile, "");
    // announced once, for the main window to show the title alone and the empty data
    EXPECT_EQ(closed.count(), 1);
}

// Regression: an unchanged confirm used to take the file's name off the main caption.
TEST_F(frmOPARTest, AnUnchangedConfirmKeepsTheDataSetAndTheCaption) {
    OpenDataSet();
    AnisoSet.P[1] = 9;
    std::filesystem::remove(File); // so that the write is seen
    ScriptedMessageBoxes boxes;
    frmOPAR& form = Forms::OPAR();
    QSignalSpy closed(&form, &frmOPAR::DataClosed);
    form.cmdOK->click();
    // Only the final choice is compared with the stored value, so picking another entry and
    // returning to "9" still counts as unchanged.
    form.cboOP[1]->setCurrentIndex(0); // chosen and chosen back: still unchanged
    form.cboOP[1]->setCurrentIndex(2);
    form.cmdOK->click();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(SpecimenCount, 2);
    EXPECT_EQ(DataFile, "/data/site1.ams");
    EXPECT_EQ(GedSpecimenCount, 1);
    EXPECT_EQ(closed.count(), 0);
    std::string expected = DefaultSettingsFile;
    // The file is still written on an unchanged confirm, with P1 replaced by 9.
    expected.replace(0, 2, " 9");
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(frmOPARTest, CancelAfterEditingChangesNothing) {
    OpenDataSet();
    frmOPAR& form = Forms::OPAR();
    form.cmdOK->click();
    form.cboOP[1]->setCurrentIndex(0);
    form.chkDemagFac->setChecked(false);
    form.cmdCancel->click();
    EXPECT_FALSE(Forms::IsLoaded("frmOPAR"));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Cancel discards the unlocked edits, including the unchecked box, and leaves both settings
    // and file at their defaults.
    EXPECT_EQ(AnisoSet, DefaultAnisoSettings());
    EXPECT_EQ(FileBytes(), DefaultSettingsFile);
    EXPECT_EQ(SpecimenCount, 2);
}

// Regression: an unwritable settings file used to end the program.
TEST_F(frmOPARTest, AnUnwritableFileIsReportedAndNothingIsClosed) {
    OpenDataSet();
    frmOPAR& form = Forms::OPAR();
    form.show();
    form.cmdOK->click();
    form.cboOP[1]->setCurrentIndex(3);
    {
        // The fault and the scripted boxes end with this block, before the file is read back
        // below.
        ScopedWriteFault full(WriteStep::Create);
        ScriptedMessageBoxes boxes;
        form.cmdOK->click();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].Title, "Anisotropy settings");
        EXPECT_EQ(boxes.Shown()[0].Prompt.find("The settings file " + File.string() + " cannot be written."),
                  0u);
    }
    // After the failed write the form stays open with the choice still shown, and neither settings
    // nor data change.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.cboOP[1]->currentText(), "12");
    EXPECT_EQ(AnisoSet, DefaultAnisoSettings());
    EXPECT_EQ(FileBytes(), DefaultSettingsFile);
    EXPECT_EQ(SpecimenCount, 2);
    EXPECT_EQ(DataFile, "/data/site1.ams");
    EXPECT_EQ(GedSpecimenCount, 1);
}

TEST_F(frmOPARTest, AParameterNoEntryReadsSurvivesAnUnchangedConfirm) {
    OpenDataSet();
    AnisoSet.P[1] = 5; // only a hand-edited file holds one
    AnisoSet.P[2] = -90;
    const AnisoSettings stored = AnisoSet;
    ScriptedMessageBoxes boxes;
    frmOPAR& form = Forms::OPAR();
    // Neither 5 for P1 nor -90 for P2 is an entry, so both lists show no selection.
    EXPECT_EQ(form.cboOP[1]->currentIndex(), -1);
    EXPECT_EQ(form.cboOP[2]->currentIndex(), -1);
    form.cmdOK->click();
    // Confirming with nothing selected must not overwrite those values or count them as a change.
    form.cmdOK->click();
    EXPECT_EQ(AnisoSet, stored);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(SpecimenCount, 2);
}

TEST_F(frmOPARTest, PictureWhenUnlocked) {
    frmOPAR& form = Forms::OPAR();
    ShowActive(form);
    form.cmdOK->click();
    QImage picture = form.grab().toImage();
    // The grab is taller than the parameter frame alone, since it also covers the buttons below
    // it.
    EXPECT_GT(picture.height(), form.fraOpar->height());
    EXPECT_TRUE(picture.save(QString::fromStdString((TestOutputFolder() / "orientation-parameters.png").string())));
}
