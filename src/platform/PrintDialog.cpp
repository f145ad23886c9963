/*
 * ShowPrinter either takes an answer from the innermost live ScriptedPrintDialogs or runs Qt's
 * print dialog, and keeps the resulting QPrinter until the next call. A scripted answer that is
 * not a cancel becomes a high-resolution printer writing a PDF file. A script object installs
 * itself in a file-wide pointer when constructed and puts the previous one back when destroyed.
 * Scripts can therefore nest, but each must be destroyed in the reverse order of its creation.
 */
#include "PrintDialog.h"

#include "BusyCursor.h"
#include "Codepage.h"
#include "RuntimeError.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace {

// The innermost ScriptedPrintDialogs alive; null means the real Qt dialog is shown.
ScriptedPrintDialogs* gScript = nullptr;

// The printer the user chose, or null for a cancel.
std::unique_ptr<QPrinter> RunQtDialog(int32_t flags) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    if (flags & PrintFlags::NoSelection)
        options &= ~QAbstractPrintDialog::PrintSelection;
    if (flags & PrintFlags::NoPageNums)
        options &= ~QAbstractPrintDialog::PrintPageRange;
    // Qt's dialog has a single print-to-file option, so either flag removes it.
    if (flags & (PrintFlags::DisablePrintToFile | PrintFlags::HidePrintToFile))
        options &= ~QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    const ArrowWhileAsking arrow;
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

std::unique_ptr<QPrinter> PdfPrinter(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(FromCp1252(path));
    return printer;
}

} // namespace

PrintDialog::PrintDialog() = default;
PrintDialog::~PrintDialog() = default;

void PrintDialog::ShowPrinter() {
    // Reset first, so that a cancel leaves Printer() null rather than keeping the previous choice.
    mPrinter.reset();
    if (gScript) {
        PrintDialogAnswer answer = gScript->Answer(Flags);
        if (!answer.Cancel)
            mPrinter = PdfPrinter(answer.PdfFile);
    } else {
        mPrinter = RunQtDialog(Flags);
    }
    if (!mPrinter && CancelError)
        RaiseError(ErrorNumber::DialogCancelled, "CommonDialog", "Cancel was selected.");
}

ScriptedPrintDialogs::ScriptedPrintDialogs(std::initializer_list<PrintDialogAnswer> answers)
    : mAnswers(answers), mPrevious(std::exchange(gScript, this)) {}

ScriptedPrintDialogs::~ScriptedPrintDialogs() {
    gScript = mPrevious;
}

PrintDialogAnswer ScriptedPrintDialogs::Answer(int32_t flags) {
    mShown.push_back(flags);
    if (mNext < mAnswers.size())
        return mAnswers[mNext++];
    return PrintDialogAnswer::Cancelled();
}
