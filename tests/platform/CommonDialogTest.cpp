/*
 * Tests CommonDialog against scripted file dialogs. Each Show call takes the next scripted answer
 * and copies the chosen names and filter index back into the dialog's fields. The script also
 * records what each dialog was offered.
 */
#include "CommonDialog.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <string>

TEST(CommonDialog, ScriptedChoicesComposeNamesAndKeepTheFilterIndex) {
    CommonDialog dialog;
    dialog.Filter = "AMS file (*.ams)|*.ams|RAN file (*.ran)|*.ran";
    dialog.InitDir = "/data";
    dialog.DialogTitle = "Open File(s)";
    // The second argument of the first answer is the filter index chosen. The other answers give
    // none, so the dialog keeps the 2 it has.
    ScriptedFileDialogs script{FileDialogAnswer::Choose({"/data/a.ran", "/data/b.ran"}, 2),
                               FileDialogAnswer::Choose({"/data/c.ran", "/data/d.ran"}),
                               FileDialogAnswer::Choose({"/data/e.ams"})};

    dialog.Flags = DialogFlags::AllowMultiSelect | DialogFlags::Explorer;
    dialog.ShowOpen();
    // With multiple selection, FileName is the folder and then each name, all separated by NULs.
    // "/data" (5) + 1 + "a.ran" (5) + 1 + "b.ran" (5) = 17, and the explicit length is needed
    // because the string holds NULs.
    EXPECT_EQ(dialog.FileName, std::string("/data\0a.ran\0b.ran", 17));
    EXPECT_EQ(dialog.FilterIndex, 2);

    // without multiple selection only the first name comes back; the index stays
    dialog.Flags = 0;
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, "/data/c.ran");
    EXPECT_EQ(dialog.FilterIndex, 2);

    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName, "/data/e.ams");

    ASSERT_EQ(script.Shown().size(), 3u);
    EXPECT_FALSE(script.Shown()[0].Save);
    EXPECT_TRUE(script.Shown()[2].Save);
    EXPECT_EQ(script.Shown()[1].FilterIndex, 2); // offered the type chosen last
    EXPECT_EQ(script.Shown()[0].DialogTitle, "Open File(s)");
    EXPECT_EQ(script.Shown()[0].InitDir, "/data");
}

TEST(CommonDialog, CancelRaisesErrorOnlyWhenAsked) {
    CommonDialog dialog;
    dialog.FileName = "/old/name.ams";
    ScriptedFileDialogs script{FileDialogAnswer::Cancelled(), FileDialogAnswer::Cancelled()};
    dialog.ShowOpen();
    // Cancelling without CancelError leaves FileName empty and raises nothing.
    EXPECT_EQ(dialog.FileName, "");

    dialog.CancelError = true;
    try {
        dialog.ShowSave();
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::DialogCancelled);
    }
    // an exhausted script cancels rather than blocking on a real dialog
    EXPECT_THROW(dialog.ShowOpen(), RuntimeError);
}
