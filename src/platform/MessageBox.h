#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

class QWidget;

// Message-box style bits (button set | icon | default button) and result codes,
// with the values the program's callers pass and compare.
namespace MsgStyle {
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512, DefaultButton4 = 768;
} // namespace MsgStyle

namespace MsgResult {
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
} // namespace MsgResult

// Last result kept by callers that need it later.
extern int MsgBoxResult;

// A modal message box centred on the active window, its buttons relabelled in
// button order with caption1..caption4 (an empty slot keeps the standard caption)
// and closing itself after timeoutSeconds when that is above 0. Returns the
// result code of the pressed button by its standard role. An empty title shows
// the application's name.
int CustomMsgBox(const std::string& prompt, int buttons, const std::string& title, int timeoutSeconds = 0,
                 const std::string& caption1 = "", const std::string& caption2 = "",
                 const std::string& caption3 = "", const std::string& caption4 = "");

// The same; the box is centred on the active window whatever owner is passed.
int CustomMsgBoxOwned(QWidget* owner, const std::string& prompt, int buttons, const std::string& title,
                      int timeoutSeconds = 0, const std::string& caption1 = "",
                      const std::string& caption2 = "", const std::string& caption3 = "",
                      const std::string& caption4 = "");

// The plain message box: standard captions, no time-out.
int MsgBox(const std::string& prompt, int buttons = MsgStyle::OKOnly, const std::string& title = "");

// What a box showed, as the test double records it.
struct ShownMessageBox {
    std::string Prompt;
    int Buttons = 0;
    std::string Title;
    int TimeoutSeconds = 0;
    std::array<std::string, 4> Captions;
    bool Custom = false;
    bool Busy = false;       // a command showed the wait cursor when the box came up
    bool WaitCursor = false; // the box itself showed the wait cursor
};

// While alive, boxes are not shown: each is recorded and answered with the next
// scripted result; when the script is used up, the default button answers.
class ScriptedMessageBoxes {
public:
    ScriptedMessageBoxes(std::initializer_list<int> answers = {});
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    const std::vector<ShownMessageBox>& Shown() const { return mShown; }
    // Scripted answers not yet used.
    size_t Unused() const { return mAnswers.size() - mNext; }

    int Answer(const ShownMessageBox& box);

private:
    std::vector<int> mAnswers;
    size_t mNext = 0;
    std::vector<ShownMessageBox> mShown;
    ScriptedMessageBoxes* mPrevious;
};

// The result codes of a style's buttons, in button order (OK/Cancel, Yes/No...).
std::vector<int> MessageBoxButtonResults(int buttons);
