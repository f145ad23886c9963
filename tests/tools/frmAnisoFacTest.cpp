/*
 * Tests the anisotropy-factor dialog, which opens locked on eight factor slots read from AnisoSet,
 * each slot being a catalogue formula list and a name. The first press of cmdOK unlocks the slots
 * and relabels the button OK. The second press checks the names, writes the settings file and
 * stores the slots in AnisoSet. SettingsDialogTest gives each test default settings and a settings
 * file of its own, so comparing AnisoSet and FileBytes with the defaults proves that nothing was
 * stored. ScriptedMessageBoxes captures the refusals, and ScopedWriteFault forces a failed write.
 */
#include "frmAnisoFac.h"

#include "AnisoSettings.h"
#include "Canvas.h"
#include "ColorValue.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "SafeWrite.h"
#include "SettingsDialogSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The formula texts every list shows, in catalogue order, character for character.
const std::array<const char*, 38> Catalogue = {
    "(15/2)[(k1-k)^2+(k2-k)^2+(k3-k)^2]/(3*k)^2",
    "exp{sqr[2((n1-n)^2+(n2-n)^2+(n3-n)^2)]}",
    "sqr{2[(n1-n)^2+(n2-n)^2+(n3-n)^2]}",
    "k1/k3",
    "ln(k1/k3)",
    "100(k1-k3)/k1",
    "(k1-k3)/k2",
    "(k1-k3)/k",
    "k1/k2",
    "ln(k1/k2)",
    "(k1-k2)/k",
    "2k1/(k2+k3)",
    "k2/k3",
    "ln(k2/k3)",
    "(k1+k2)/(2k3)",
    "(k1+k3)/(2k2)",
    "2k2/(k1+k3)",
    "1-k3/k2",
    "(2k1-k2-k3)/(k1-k3)",
    "[(k1+k2)/2-k3]/k",
    "(k2-k3)/k",
    "k1/sqr(k2*k3)",
    "(k1*k3)/(k2^2)",
    "(k1-k2)/[(k1+k2)/2-k3]",
    "(k1-k2)/(k2-k3)",
    "(k2-k3)/(k1-k2)",
    "1/sin{sqr[(k2-k3)/(k1-k3)]}",
    "(k2^2)/(k1*k3)",
    "k2(k1-k2)/[k1(k2-k3)]",
    "(k2/k3-1)/(k1/k2-1)",
    "(2n2-n1-n3)/(n1-n3)",
    "(2k2-k1-k3)/(k1-k3)",
    "(k1+k2-2k3)/(k1-k2)",
    "sqr{[(k1-k)^2+(k2-k)^2+(k3-k)^2]/3}/k",
    "(k1*k2*k3)^(1/3)",
    "k3(k1-k2)/[k1(k2-k3)]",
    "k3(k1-k2)/(k2^2-k1*k3)",
    "(k1-k2)(2k1-k2-k3)/[(k2-k3)(k1+k2-2k3)]",
};

// Delivers a bare key press to `target` at once through QApplication, with no release event and no
// need for focus.
void PressKey(QWidget& target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
}

// Replaces the name the way a user does: focus (which selects it), then type.
void TypeName(QLineEdit& box, const std::string& text) {
    box.setFocus();
    box.selectAll();
    // del removes the selected text, so the box is empty before insert and the new name replaces
    // the old one rather than adding to it.
    box.del();
    box.insert(QString::fromStdString(text));
}

// All set-up and tear-down come from SettingsDialogTest.
class frmAnisoFacTest : public SettingsDialogTest {};

} // namespace

TEST_F(frmAnisoFacTest, OpensLockedWithTheCatalogueAndTheStoredSlots) {
    frmAnisoFac& form = Forms::AnisoFac();
    EXPECT_EQ(form.windowTitle(), "Anisotropy Quantitative Factors");
    // Labels 0, 9 and 10 head the columns, and labels 1 to 8 number the slots.
    EXPECT_EQ(form.lblFac[10]->text(), "#");
    EXPECT_EQ(form.lblFac[9]->text(), "Equation");
    EXPECT_EQ(form.lblFac[0]->text(), "Name");
    EXPECT_EQ(form.cmdOK->text(), "CHANGE");
    EXPECT_EQ(form.cmdOK->toolTip(), "(Enter)");
    EXPECT_EQ(form.cmdCancel->text(), "CANCEL");
    EXPECT_EQ(form.cmdCancel->toolTip(), "Close without saving (Esc)");
    // cmdOK is not the default while locked, so Enter cannot confirm before CHANGE is pressed.
    EXPECT_FALSE(form.cmdOK->isDefault());

    // the default slots, by catalogue number and name
    const int index[] = {9, 13, 4, 2, 31, 32, 24, 28};
    const char* name[] = {"L", "F", "P", "Pj", "T", "U", "Q", "E"};
    for (size_t i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form.lblFac[i]->text(), QString::number(i));
        // Each of the eight lists holds the whole catalogue in the same order.
        ASSERT_EQ(form.cboFac[i]->count(), 38);
        for (int k = 0; k < 38; ++k)
            EXPECT_EQ(form.cboFac[i]->itemText(k).toStdString(), Catalogue[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(form.cboFac[i]->currentIndex(), index[i - 1] - 1);
        EXPECT_EQ(form.txtFac[i]->text().toStdString(), name[i - 1]);
        EXPECT_FALSE(form.cboFac[i]->isEnabled());
        EXPECT_FALSE(form.txtFac[i]->isEnabled());
    }
}

TEST_F(frmAnisoFacTest, CancelStoresNothingInEitherState) {
    // how the dialog is left: 0 CANCEL, 1 Esc, 2 close box; before or after CHANGE and an edit
    struct Case {
        const char* name;
        bool unlock;
        int way;
    };
    const Case cases[] = {
        {"LockedCancel", false, 0}, {"LockedEsc", false, 1}, {"LockedCloseBox", false, 2},
        {"EditedCancel", true, 0},  {"EditedEsc", true, 1},  {"EditedCloseBox", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmAnisoFac& form = Forms::AnisoFac();
        form.show();
        if (c.unlock) {
            form.cmdOK->click();
            TypeName(*form.txtFac[1], "Zz");
            // A formula is changed as well as a name, so both kinds of edit must be dropped.
            form.cboFac[2]->setCurrentIndex(0);
        }
        if (c.way == 0)
            form.cmdCancel->click();
        else if (c.way == 1)
            PressKey(form, Qt::Key_Escape);
        else
            form.close();
        // Every way out unloads the form and rejects it. The form object lives on until
        // FlushDeletes, so the next case gets a new one from Forms::AnisoFac.
        EXPECT_FALSE(Forms::IsLoaded("frmAnisoFac"));
        EXPECT_EQ(form.result(), QDialog::Rejected);
        FlushDeletes();
        EXPECT_EQ(AnisoSet, DefaultAnisoSettings());
        EXPECT_EQ(FileBytes(), DefaultSettingsFile);
    }
}

TEST_F(frmAnisoFacTest, ChangeThenOkWithoutEditRewritesAnIdenticalFile) {
    std::filesystem::remove(File); // so that the write is seen
    frmAnisoFac& form = Forms::AnisoFac();
    // The first press only unlocks the slots. The second accepts, writes the file and unloads the
    // form.
    form.cmdOK->click();
    EXPECT_EQ(form.cmdOK->text(), "OK");
    form.cmdOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(Forms::IsLoaded("frmAnisoFac"));
    // Rewriting the unchanged defaults reproduces DefaultSettingsFile byte for byte.
    EXPECT_EQ(FileBytes(), DefaultSettingsFile);
    EXPECT_EQ(AnisoSet, DefaultAnisoSettings());
}

TEST_F(frmAnisoFacTest, OkStoresTheSlotsAsTypedAndWritesTheFile) {
    // Both are set before the form opens, and the written file must carry them as set: 12 on the
    // P1 line and 0 on the DemagFac line.
    AnisoSet.DemagFac = false;
    AnisoSet.P[1] = 12;
    frmAnisoFac& form = Forms::AnisoFac();
    form.cmdOK->click();
    EXPECT_TRUE(form.cboFac[1]->isEnabled());
    EXPECT_TRUE(form.txtFac[8]->isEnabled());
    form.cboFac[1]->setCurrentIndex(0);  // formula 1
    form.cboFac[8]->setCurrentIndex(12); // formula 13, the same as slot 2: accepted
    TypeName(*form.txtFac[1], "Ka");
    TypeName(*form.txtFac[7], "Q-1");
    form.txtFac[8]->setFocus();
    form.txtFac[8]->selectAll();
    form.txtFac[8]->del();
    // Real key events pass through the box's own editing, where the three-character limit stops
    // "yz".
    for (char c : std::string("F2xyz")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(form.txtFac[8], &key);
    }
    EXPECT_EQ(form.txtFac[8]->text(), "F2x"); // typing stops at three characters
    form.cmdOK->click();

    // The stored number is the list index plus 1: index 0 gives 1, and index 12 gives 13.
    EXPECT_EQ(AnisoSet.FactorIndex[1], 1);
    EXPECT_EQ(AnisoSet.FactorLabel[1], "Ka");
    EXPECT_EQ(AnisoSet.FactorIndex[8], 13);
    EXPECT_EQ(AnisoSet.FactorLabel[8], "F2x");
    EXPECT_EQ(AnisoSet.FactorLabel[7], "Q-1");
    // laid out by hand; the orientation parameters and the switch pass through
    EXPECT_EQ(FileBytes(), " 12    P1        |\r\n"
                           " 0     P2        |\r\n"
                           " 6     P3        |\r\n"
                           " 0     P4        |\r\n"
                           " 0     DemagFac  |\r\n"
                           " 1     Ka        |\r\n"
                           " 13    F         |\r\n"
                           " 4     P         |\r\n"
                           " 2     Pj        |\r\n"
                           " 31    T         |\r\n"
                           " 32    U         |\r\n"
                           " 24    Q-1       |\r\n"
                           " 13    F2x       |\r\n");
}

// Regression: an empty name read back from the settings file as "|", and
// "a b" as "a"; such names are refused, the dialog stays open on them.
TEST_F(frmAnisoFacTest, NamesTheSettingsFileCannotKeepAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        int slot;
        const char* typed;
        const char* fault;
    };
    // Each refused name yields one message that starts with its own reason. The text is quoted so
    // the blank can be seen.
    const Case cases[] = {
        {"Empty", 7, "", "The name of factor 7 is empty."},
        {"Blank", 3, "a b", "The name of factor 3, \"a b\", contains a blank."},
        {"LeadingBlank", 1, " a", "The name of factor 1, \" a\", contains a blank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmAnisoFac& form = Forms::AnisoFac();
        ShowActive(form);
        // Clicks and keys go through QTest, as a user's would, so the focus really moves between
        // the controls.
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        QLineEdit& box = *form.txtFac[static_cast<size_t>(c.slot)];
        QTest::mouseClick(&box, Qt::LeftButton);
        // Ctrl+A then Backspace empties the box. The Empty case types nothing after that.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, c.typed);
        // The box must hold the text exactly, blanks included, so that the refusal comes from the
        // name check and not from the input.
        ASSERT_EQ(box.text().toStdString(), c.typed);
        {
            ScriptedMessageBoxes boxes;
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].Prompt, std::string(c.fault) +
                                                   "\r\n\r\nThe settings file keeps each name as one word: "
                                                   "give the factor a name without blanks.\r\n\r\n"
                                                   "Nothing was stored.");
            EXPECT_EQ(boxes.Shown()[0].Title, "Anisotropy settings");
            EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::Exclamation);
        }
        EXPECT_TRUE(form.isVisible());
        // The focus returns to the refused name so it can be corrected at once.
        EXPECT_EQ(QApplication::focusWidget(), &box);
        EXPECT_EQ(AnisoSet, DefaultAnisoSettings());
        EXPECT_EQ(FileBytes(), DefaultSettingsFile);
        // The dialog is closed and deleted before the next case opens a new one.
        form.cmdCancel->click();
        FlushDeletes();
    }
    // a name that another slot has already is kept, as the user may want it
    frmAnisoFac& form = Forms::AnisoFac();
    ShowActive(form);
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    QTest::mouseClick(form.txtFac[2], Qt::LeftButton);
    QTest::keyClick(form.txtFac[2], Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects slot 2's name, so typing "L" replaces it and slot 2 gets the same name as
    // slot 1.
    QTest::keyClicks(form.txtFac[2], "L");
    ScriptedMessageBoxes none;
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_FALSE(Forms::IsLoaded("frmAnisoFac"));
    EXPECT_EQ(AnisoSet.FactorLabel[1], "L");
    EXPECT_EQ(AnisoSet.FactorLabel[2], "L");
}

TEST_F(frmAnisoFacTest, EnterDoesNothingBeforeChangeAndStoresAfter) {
    frmAnisoFac& form = Forms::AnisoFac();
    ShowActive(form);
    // Before CHANGE, neither Return nor keypad Enter does anything. The form stays open and
    // locked.
    PressKey(form, Qt::Key_Return);
    PressKey(form, Qt::Key_Enter);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.cmdOK->text(), "CHANGE");
    EXPECT_FALSE(form.cboFac[1]->isEnabled());

    form.cmdOK->click();
    // After CHANGE, cmdOK becomes the default button and takes a new button colour.
    EXPECT_TRUE(form.cmdOK->isDefault());
    EXPECT_EQ(form.cmdOK->palette().color(QPalette::Button), ColorFromRgbValue(0x80FF80));
    // the focus goes to the first name, selected so that typing replaces it
    EXPECT_EQ(form.focusWidget(), form.txtFac[1]);
    EXPECT_EQ(form.txtFac[1]->selectedText(), "L");
    // insert replaces the selected "L", so the name becomes exactly "Q1".
    form.txtFac[1]->insert("Q1");
    // Return in the name box fires the default OK, which stores the name and unloads the form.
    PressKey(*form.txtFac[1], Qt::Key_Return);
    EXPECT_FALSE(Forms::IsLoaded("frmAnisoFac"));
    EXPECT_EQ(AnisoSet.FactorLabel[1], "Q1");
}

TEST_F(frmAnisoFacTest, EnterOnTheFocusedCancelButtonCancels) {
    frmAnisoFac& form = Forms::AnisoFac();
    ShowActive(form);
    form.cmdOK->click();
    form.txtFac[1]->insert("Q1");
    // A focused Cancel takes Return itself, ahead of the default OK, so the edit is thrown away.
    form.cmdCancel->setFocus();
    PressKey(*form.cmdCancel, Qt::Key_Return);
    EXPECT_FALSE(Forms::IsLoaded("frmAnisoFac"));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(AnisoSet, DefaultAnisoSettings());
}

TEST_F(frmAnisoFacTest, ActivationGivesTheFocusToThePictureBox) {
    frmAnisoFac& form = Forms::AnisoFac();
    ShowActive(form);
    // On activation the focus goes to picFocus, not to any slot control.
    EXPECT_EQ(QApplication::focusWidget(), form.picFocus);
}

// Regression: an unwritable settings file used to end the program.
TEST_F(frmAnisoFacTest, AnUnwritableFileIsReportedAndTheDialogKeepsTheChoices) {
    frmAnisoFac& form = Forms::AnisoFac();
    form.show();
    form.cmdOK->click();
    TypeName(*form.txtFac[2], "Fx");
    form.cboFac[2]->setCurrentIndex(4);
    {
        // The write step fails only within this scope. The second OK comes after the scope ends,
        // so that write succeeds.
        ScopedWriteFault full(WriteStep::Write);
        ScriptedMessageBoxes boxes;
        form.cmdOK->click();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const ShownMessageBox& box = boxes.Shown()[0];
        EXPECT_EQ(box.Title, "Anisotropy settings");
        EXPECT_EQ(box.Buttons, MsgStyle::Exclamation);
        // find returning 0 checks that the prompt begins with the line naming the file.
        EXPECT_EQ(box.Prompt.find("The settings file " + File.string() + " cannot be written.\r\n\r\n"), 0u)
            << box.Prompt;
        EXPECT_NE(box.Prompt.find("\r\n\r\nThe settings were not changed."), std::string::npos);
    }
    EXPECT_TRUE(form.isVisible());
    // The dialog stays unlocked with the edits kept, so OK can simply be pressed again.
    EXPECT_EQ(form.cmdOK->text(), "OK");
    EXPECT_EQ(form.txtFac[2]->text(), "Fx");
    EXPECT_EQ(form.cboFac[2]->currentIndex(), 4);
    EXPECT_EQ(AnisoSet, DefaultAnisoSettings());
    EXPECT_EQ(FileBytes(), DefaultSettingsFile);

    form.cmdOK->click(); // the disk has room again
    EXPECT_FALSE(Forms::IsLoaded("frmAnisoFac"));
    EXPECT_EQ(AnisoSet.FactorLabel[2], "Fx");
    // List index 4 is stored as number 5.
    EXPECT_EQ(AnisoSet.FactorIndex[2], 5);
}

TEST_F(frmAnisoFacTest, HandEditedSlotsSurviveAnUnchangedConfirm) {
    // numbers no list entry shows, and a name longer than can be typed
    AnisoSet.FactorIndex[1] = 0;
    AnisoSet.FactorIndex[2] = 45;
    AnisoSet.FactorIndex[3] = -1;
    AnisoSet.FactorLabel[4] = "Long5";
    const AnisoSettings stored = AnisoSet;
    frmAnisoFac& form = Forms::AnisoFac();
    for (size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(form.cboFac[i]->currentIndex(), -1) << i;
    EXPECT_EQ(form.txtFac[4]->text(), "Long5");
    form.cmdOK->click();
    form.cmdOK->click();
    EXPECT_EQ(AnisoSet, stored);
    // Reading the written file back must give the same settings, so these values survive the file
    // as well as AnisoSet.
    AnisoSettings read = DefaultAnisoSettings();
    ASSERT_TRUE(ReadAnisoSettings(read, File.string()));
    EXPECT_EQ(read, stored);
}

TEST_F(frmAnisoFacTest, PictureWhenUnlocked) {
    frmAnisoFac& form = Forms::AnisoFac();
    ShowActive(form);
    form.cmdOK->click();
    // The unlocked dialog is saved as a picture in the test output folder. The width check only
    // ensures that something wider than one list was drawn.
    QImage picture = form.grab().toImage();
    EXPECT_GT(picture.width(), form.cboFac[1]->width());
    EXPECT_TRUE(picture.save(QString::fromStdString((TestOutputFolder() / "anisotropy-factors.png").string())));
}
