/*
 * Shows message boxes built from the program's style bits and returns its result codes. While a
 * ScriptedMessageBoxes lives, each box is recorded and answered from that script instead of being
 * shown. ShowBox reads the button set from the low 3 bits, the icon from 0x70 and the default
 * button from 0x300. It relabels buttons by position and maps the clicked standard button back to
 * a result code. Scripts nest: each one installs itself and puts back the previous one when
 * destroyed.
 */
#include "MessageBox.h"

#include "BusyCursor.h"
#include "Codepage.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>

int MsgBoxResult = 0;

namespace {

ScriptedMessageBoxes* gScript = nullptr;

QMessageBox::StandardButton StandardFor(int result) {
    switch (result) {
    case MsgResult::OK: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    case MsgResult::Yes: return QMessageBox::Yes;
    // Any other code falls to No.
    default: return QMessageBox::No;
    }
}

QMessageBox::Icon IconFor(int buttons) {
    switch (buttons & 0x70) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case MsgStyle::Question: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int DefaultResult(int buttons) {
    std::vector<int> results = MessageBoxButtonResults(buttons);
    // YesNoCancel | DefaultButton2 (3 | 256) gives index 1, so No; DefaultButton4 on a two-button
    // style is out of range and falls back to the first button.
    size_t index = static_cast<size_t>((buttons & 0x300) >> 8);
    return index < results.size() ? results[index] : results.front();
}

int ShowBox(ShownMessageBox shown) {
    // Busy is taken before the arrow cursor replaces the wait cursor; the script's WaitCursor is
    // taken after, so it shows what the box itself displayed.
    shown.Busy = BusyCursorShown();
    // the user is asked: the box must not look as if the program were still working
    const ArrowWhileAsking arrow;
    if (gScript) return gScript->Answer(shown);

    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(owner);
    box.setIcon(IconFor(shown.Buttons));
    box.setWindowTitle(shown.Title.empty() ? QApplication::applicationName() : FromCp1252(shown.Title));
    box.setText(FromCp1252(shown.Prompt));
    std::vector<int> results = MessageBoxButtonResults(shown.Buttons);
    for (size_t i = 0; i < results.size(); ++i) {
        QPushButton* button = box.addButton(StandardFor(results[i]));
        // an empty caption slot keeps the standard caption, never a blank button
        if (i < shown.Captions.size() && !shown.Captions[i].empty())
            button->setText(FromCp1252(shown.Captions[i]));
    }
    box.setDefaultButton(StandardFor(DefaultResult(shown.Buttons)));
    if (shown.TimeoutSeconds > 0) {
        // The timer belongs to this box alone, so it can never close a later one.
        auto* timer = new QTimer(&box);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, &box, &QMessageBox::close);
        // the milliseconds must fit an int: longer time-outs wait the longest a timer can
        timer->start(std::min(shown.TimeoutSeconds, std::numeric_limits<int>::max() / 1000) * 1000);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // A box closed with no button pressed, as the timer closes it, answers with the default
    // button.
    if (!clicked) return DefaultResult(shown.Buttons);
    for (int result : results)
        if (box.button(StandardFor(result)) == clicked) return result;
    return DefaultResult(shown.Buttons);
}

} // namespace

std::vector<int> MessageBoxButtonResults(int buttons) {
    using namespace MsgResult;
    switch (buttons & 7) {
    case MsgStyle::OKCancel: return {OK, Cancel};
    case MsgStyle::AbortRetryIgnore: return {Abort, Retry, Ignore};
    case MsgStyle::YesNoCancel: return {Yes, No, Cancel};
    case MsgStyle::YesNo: return {Yes, No};
    case MsgStyle::RetryCancel: return {Retry, Cancel};
    default: return {OK};
    }
}

int CustomMsgBox(const std::string& prompt, int buttons, const std::string& title, int timeoutSeconds,
                 const std::string& caption1, const std::string& caption2, const std::string& caption3,
                 const std::string& caption4) {
    // Custom marks boxes that came through the captioned, timed entry point.
    return ShowBox({prompt, buttons, title, timeoutSeconds, {caption1, caption2, caption3, caption4}, true});
}

int CustomMsgBoxOwned(QWidget*, const std::string& prompt, int buttons, const std::string& title,
                      int timeoutSeconds, const std::string& caption1, const std::string& caption2,
                      const std::string& caption3, const std::string& caption4) {
    return CustomMsgBox(prompt, buttons, title, timeoutSeconds, caption1, caption2, caption3, caption4);
}

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return ShowBox({prompt, buttons, title, 0, {}, false});
}

ScriptedMessageBoxes::ScriptedMessageBoxes(std::initializer_list<int> answers)
    : mAnswers(answers), mPrevious(std::exchange(gScript, this)) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes() { gScript = mPrevious; }

int ScriptedMessageBoxes::Answer(const ShownMessageBox& box) {
    mShown.push_back(box);
    mShown.back().WaitCursor = BusyCursorShown();
    // Each answer is used once, in order; once the script runs out, the default button answers.
    if (mNext < mAnswers.size()) return mAnswers[mNext++];
    return DefaultResult(box.Buttons);
}
