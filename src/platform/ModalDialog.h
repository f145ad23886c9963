#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QDialog;
class QWidget;

// Shows the dialog modal, owned by `owner` (null for none), and returns once
// it has closed, with its result (QDialog::Accepted or Rejected; Rejected
// also when the dialog deleted itself while shown).
int ShowModal(QDialog& dialog, QWidget* owner);

// While alive, ShowModal does not block: it shows the dialog modeless, hands
// it to the next scripted step (which plays the user: clicks, keys) and
// returns. A dialog still open after its step, or shown when the script is
// used up, is cancelled as by Esc, so the caller goes on as after a close.
class ScriptedModalDialogs {
public:
    using Step = std::function<void(QDialog&)>;
    ScriptedModalDialogs(std::initializer_list<Step> steps = {});
    ~ScriptedModalDialogs();
    ScriptedModalDialogs(const ScriptedModalDialogs&) = delete;
    ScriptedModalDialogs& operator=(const ScriptedModalDialogs&) = delete;

    // The object names of the dialogs shown, in order.
    const std::vector<std::string>& Shown() const { return mShown; }
    // How many dialogs the double had to cancel because a step left them open.
    int Cancelled() const { return mCancelled; }

    int Run(QDialog& dialog);

private:
    std::vector<Step> mSteps;
    size_t mNext = 0;
    std::vector<std::string> mShown;
    int mCancelled = 0;
    ScriptedModalDialogs* mPrevious;
};
