#include "SettingsDialog.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "Canvas.h"
#include "ColorValue.h"
#include "ControlColors.h"
#include "DebugLog.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "RuntimeError.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t UnlockedColor = 0x80FF80; // light green
const char* const ChangeCaption = "CHANGE";

} // namespace

SettingsDialog::SettingsDialog(const char* caption) {
    setWindowTitle(caption);
    // "Liberation Sans" has Arial's metrics
    setFont(QFont("Liberation Sans", 9));
    picFocus = new Canvas(this);
    picFocus->setFixedSize(4, 4);
    picFocus->setFocusPolicy(Qt::StrongFocus);
    // only a focus holder: it should not be seen
    picFocus->SetBackColor(RgbValueFromColor(palette().color(QPalette::Window)));
    cmdOK = new QPushButton(ChangeCaption, this);
    cmdOK->setToolTip("(Enter)");
    cmdCancel = new QPushButton("CANCEL", this);
    cmdCancel->setToolTip("Close without saving (Esc)");
    // no auto-defaults: shown without a default, Qt would make the first one
    // the default, and Enter must do nothing before CHANGE
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    mBody = new QVBoxLayout;
    layout->addLayout(mBody);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(picFocus);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &SettingsDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SettingsDialog::cmdCancel_Click);
}

void SettingsDialog::Form_Activate() {
    picFocus->setFocus();
}

void SettingsDialog::cmdCancel_Click() {
    done(QDialog::Rejected);
    Forms::Unload(this);
}

void SettingsDialog::cmdOK_Click() {
    if (cmdOK->text() != ChangeCaption) {
        Store();
        return;
    }
    SetEditing(true);
    cmdOK->setText("OK");
    SetButtonColor(*cmdOK, UnlockedColor);
    Unlocked();
}

void SettingsDialog::Lock() {
    cmdOK->setText(ChangeCaption);
    SetEditing(false);
}

void SettingsDialog::SetEditing(bool enabled) {
    for (QWidget* control : EditingControls())
        control->setEnabled(enabled);
}

bool StoreAnisoSettings(const AnisoSettings& settings, const std::string& caption) {
    try {
        WriteAnisoSettings(settings, SettingsFile);
    } catch (const RuntimeError& e) {
        int16_t two = 2;
        MsgBox("The settings file " + SettingsFile + " cannot be written." + NewLines(two) + e.Description() +
                   NewLines(two) + "The settings were not changed.",
               MsgStyle::Exclamation, caption);
        return false;
    }
    AnisoSet = settings;
    return true;
}

// A failed write keeps the dialog open with the user's choices, so they can cancel or retry.
bool SettingsDialog::SaveSettings(const AnisoSettings& settings) {
    return StoreAnisoSettings(settings, "Anisotropy settings");
}

void SettingsDialog::CloseStored() {
    done(QDialog::Accepted);
    Forms::Unload(this);
}

bool SettingsDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // without auto-defaults Enter would reach the default button even from a
    // focused CANCEL: it must cancel, never store
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); enter && focused) {
        focused->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsDialog::reject() {
    cmdCancel_Click();
}
