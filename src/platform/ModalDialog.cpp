/*
 * ShowModal runs a dialog with exec, or, while a ScriptedModalDialogs is alive, passes it to that
 * object's Run. Each instance puts itself in a global pointer and restores the previous one when
 * destroyed, so scripts nest and must end in the reverse order of their creation.
 */
#include "ModalDialog.h"

#include "BusyCursor.h"

#include <QDialog>
#include <QPointer>

#include <utility>

namespace {

// The innermost live script; while it is null, dialogs run truly modal.
ScriptedModalDialogs* gScript = nullptr;

void Own(QDialog& dialog, QWidget* owner) {
    // an owned dialog stays above its owner and is centred on it
    if (owner && dialog.parentWidget() != owner)
        dialog.setParent(owner, dialog.windowFlags() | Qt::Dialog);
}

} // namespace

int ShowModal(QDialog& dialog, QWidget* owner) {
    Own(dialog, owner);
    if (gScript)
        return gScript->Run(dialog);
    // The pointer turns null if the dialog is deleted during exec, so the result is not read from
    // a destroyed object.
    QPointer<QDialog> guard(&dialog);
    const ArrowWhileAsking arrow;
    const int result = dialog.exec();
    return guard ? result : QDialog::Rejected;
}

ScriptedModalDialogs::ScriptedModalDialogs(std::initializer_list<Step> steps)
    : mSteps(steps), mPrevious(std::exchange(gScript, this)) {}

ScriptedModalDialogs::~ScriptedModalDialogs() {
    gScript = mPrevious;
}

int ScriptedModalDialogs::Run(QDialog& dialog) {
    QPointer<QDialog> guard(&dialog);
    mShown.push_back(dialog.objectName().toStdString());
    // Preset to Rejected, so a step that closes the dialog without choosing reports Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // Steps are used once each, in order; once they run out, the dialog is cancelled below.
    if (mNext < mSteps.size())
        mSteps[mNext++](dialog);
    if (!guard)
        return QDialog::Rejected;
    // Still visible means the step left the dialog open: count it and reject it as Esc would.
    if (dialog.isVisible()) {
        ++mCancelled;
        dialog.reject();
    }
    return guard ? dialog.result() : QDialog::Rejected;
}
