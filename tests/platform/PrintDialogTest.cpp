/*
 * Checks that ShowPrinter takes its answers in order from ScriptedPrintDialogs. A PDF answer
 * leaves a printer writing that file. A cancel leaves Printer() null and raises DialogCancelled
 * only when CancelError is set. Shown holds one equal entry per showing, three in all.
 */
#include "PrintDialog.h"
#include "RuntimeError.h"
#include "TestSupport.h"

#include <QPrinter>

#include <gtest/gtest.h>

TEST(PrintDialog, CancelRaisesOnlyWithCancelErrorAndLeavesNoPrinter) {
    PrintDialog dialog;
    dialog.Flags = PrintFlags::NoSelection | PrintFlags::HidePrintToFile;
    const std::string pdf = (FreshTestFolder("PrintDialog") / "out.pdf").string();
    // the second dialog finds the script used up: cancelled
    ScriptedPrintDialogs script{PrintDialogAnswer::ToPdf(pdf), PrintDialogAnswer::Cancelled()};
    dialog.ShowPrinter();
    ASSERT_NE(dialog.Printer(), nullptr);
    EXPECT_EQ(dialog.Printer()->outputFileName().toStdString(), pdf);
    EXPECT_EQ(dialog.Printer()->outputFormat(), QPrinter::PdfFormat);

    dialog.ShowPrinter();
    EXPECT_EQ(dialog.Printer(), nullptr);

    // The third showing also finds the script used up, so it cancels, this time as an error.
    dialog.CancelError = true;
    try {
        dialog.ShowPrinter();
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::DialogCancelled);
    }
    EXPECT_EQ(dialog.Printer(), nullptr);
    EXPECT_EQ(script.Shown(), (std::vector<int32_t>(3, 0x100004)));
}
