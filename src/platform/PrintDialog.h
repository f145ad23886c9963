#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QPrinter;

// Flag bits of the printer dialog that the program sets.
namespace PrintFlags {
constexpr int32_t NoSelection = 0x4;
constexpr int32_t NoPageNums = 0x8;
constexpr int32_t ReturnDC = 0x100;
constexpr int32_t DisablePrintToFile = 0x80000;
constexpr int32_t HidePrintToFile = 0x100000;
} // namespace PrintFlags

// The printer dialog of a window. Set the properties, call ShowPrinter, then
// paint on Printer(). A cancel raises run-time error 32755 when CancelError is
// set, otherwise leaves no printer. PrinterDefault is kept for the callers:
// the chosen printer is never made the system's default.
class PrintDialog {
public:
    PrintDialog();
    ~PrintDialog();
    PrintDialog(const PrintDialog&) = delete;
    PrintDialog& operator=(const PrintDialog&) = delete;

    bool PrinterDefault = true;
    bool CancelError = false;
    int32_t Flags = 0;

    void ShowPrinter();
    // The printer the last ShowPrinter chose; null before one and after a cancel.
    QPrinter* Printer() const { return mPrinter.get(); }

private:
    std::unique_ptr<QPrinter> mPrinter;
};

// What a test scripts for one printer dialog: print into a PDF file, or cancel.
struct PrintDialogAnswer {
    std::string PdfFile;
    bool Cancel = false;

    static PrintDialogAnswer ToPdf(std::string path) { return {std::move(path), false}; }
    static PrintDialogAnswer Cancelled() { return {"", true}; }
};

// While alive, printer dialogs are not shown: each records its flags and takes
// the next scripted answer; when the script is used up, the dialog is cancelled.
class ScriptedPrintDialogs {
public:
    ScriptedPrintDialogs(std::initializer_list<PrintDialogAnswer> answers = {});
    ~ScriptedPrintDialogs();
    ScriptedPrintDialogs(const ScriptedPrintDialogs&) = delete;
    ScriptedPrintDialogs& operator=(const ScriptedPrintDialogs&) = delete;

    // The Flags of each dialog shown, in order.
    const std::vector<int32_t>& Shown() const { return mShown; }
    PrintDialogAnswer Answer(int32_t flags);

private:
    std::vector<PrintDialogAnswer> mAnswers;
    size_t mNext = 0;
    std::vector<int32_t> mShown;
    ScriptedPrintDialogs* mPrevious;
};
