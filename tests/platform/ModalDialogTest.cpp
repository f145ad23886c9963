/*
 * Checks ShowModal, which shows a dialog modally with a given owner and returns its result code.
 * The first test runs a real event loop and closes it from inside. The second requires that a
 * dialog destroyed while shown, whether by a timer or by a scripted step, reports Rejected. The
 * third drives dialogs through ScriptedModalDialogs, whose steps act on each shown dialog in
 * order. A dialog that its step leaves open, or one shown after the steps run out, is rejected and
 * counted in Cancelled, while Shown records every dialog's object name.
 */
#include "ModalDialog.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// The real path enters the dialog's own event loop; a zero timer closes it
// from inside, so the test never waits on a person.
TEST(ModalDialog, ShowsModalOverItsOwnerAndReturnsTheResult) {
    QWidget owner;
    QDialog dialog;
    bool modalWhileShown = false;
    // The dialog is the timer's context object, so the callback fires inside the loop that
    // ShowModal runs, while the dialog is still visible and modal.
    QTimer::singleShot(0, &dialog, [&] {
        modalWhileShown = dialog.isVisible() && dialog.isModal();
        dialog.accept();
    });
    EXPECT_EQ(ShowModal(dialog, &owner), QDialog::Accepted);
    EXPECT_TRUE(modalWhileShown);
    EXPECT_EQ(dialog.parentWidget(), &owner);
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_FALSE(dialog.isVisible());
}

// Regression: a dialog that deletes itself while shown must not be read afterwards.
TEST(ModalDialog, ADialogDeletedWhileShownCountsAsCancelled) {
    QPointer<QDialog> dialog = new QDialog;
    // Starting from Accepted means a Rejected return shows that the deleted dialog's old result
    // was not used.
    dialog->setResult(QDialog::Accepted);
    QTimer::singleShot(0, dialog, [&] { delete dialog.data(); });
    EXPECT_EQ(ShowModal(*dialog, nullptr), QDialog::Rejected);
    EXPECT_TRUE(dialog.isNull());

    ScriptedModalDialogs script{[](QDialog& d) { delete &d; }};
    auto* scripted = new QDialog;
    EXPECT_EQ(ShowModal(*scripted, nullptr), QDialog::Rejected);
}

TEST(ModalDialog, ScriptedStepsPlayTheUserAndLeftOpenDialogsAreCancelled) {
    QWidget owner;
    QDialog first, second, third;
    first.setObjectName("frmFirst");
    second.setObjectName("frmSecond");
    third.setObjectName("frmThird");
    bool shownDuringStep = false;
    int rejected = 0;
    QObject::connect(&second, &QDialog::rejected, [&] { ++rejected; });
    QObject::connect(&third, &QDialog::rejected, [&] { ++rejected; });
    {
        ScriptedModalDialogs script{[&](QDialog& d) {
                                        shownDuringStep = d.isVisible();
                                        d.accept();
                                    },
                                    [](QDialog&) {}};
        EXPECT_EQ(ShowModal(first, &owner), QDialog::Accepted);
        EXPECT_EQ(ShowModal(second, &owner), QDialog::Rejected); // step left it open
        EXPECT_EQ(ShowModal(third, nullptr), QDialog::Rejected); // script used up
        EXPECT_EQ(script.Shown(), (std::vector<std::string>{"frmFirst", "frmSecond", "frmThird"}));
        EXPECT_EQ(script.Cancelled(), 2);
    }
    EXPECT_TRUE(shownDuringStep);
    // Dialogs left open are closed by a rejection, so their rejected signals fire just as a user's
    // cancel would.
    EXPECT_EQ(rejected, 2);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(first.parentWidget(), &owner);
}
