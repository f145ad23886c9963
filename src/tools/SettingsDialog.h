#pragma once

#include <QDialog>

#include <string>
#include <vector>

struct AnisoSettings;
class Canvas;
class QBoxLayout;
class QPushButton;

// Writes settings to SettingsFile; only once it is written does AnisoSet
// become settings. A file that cannot be written is reported in a box with
// that caption, naming the file and why, and AnisoSet stays as it was; returns
// false then.
bool StoreAnisoSettings(const AnisoSettings& settings, const std::string& caption);

// What the two settings dialogs share. They open locked: the editing controls
// disabled and the main button cmdOK reading "CHANGE". The first press
// unlocks them (cmdOK reads "OK" on light green); the second stores into
// AnisoSet and writes the settings file. CANCEL, Esc and the close box
// unload the dialog without storing anything.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Gives the focus to picFocus, so that no editing control has it.
    void Form_Activate();
    // Locked: unlocks. Unlocked: stores (the dialog's Store).
    void cmdOK_Click();
    // Unloads the dialog; AnisoSet and the settings file stay as they were.
    void cmdCancel_Click();

    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    Canvas* picFocus;

protected:
    // Caption and the button row; the dialog's own controls go above it, into Body().
    explicit SettingsDialog(const char* caption);
    QBoxLayout& Body() { return *mBody; }
    // cmdOK reads "CHANGE" and the editing controls are disabled.
    void Lock();
    // The controls that stay disabled until unlocked.
    virtual std::vector<QWidget*> EditingControls() const = 0;
    // After unlocking: the controls are enabled and cmdOK reads "OK" on light
    // green; the dialog places the focus.
    virtual void Unlocked() = 0;
    // The second press: stores into AnisoSet through SaveSettings and, when
    // that succeeded, ends with CloseStored.
    virtual void Store() = 0;
    // StoreAnisoSettings with the caption "Anisotropy settings".
    bool SaveSettings(const AnisoSettings& settings);
    // Closes after a store: the dialog's result is Accepted, and it unloads.
    void CloseStored();

    bool event(QEvent* event) override;
    // Enter presses the button that has the focus, else the default button if any.
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void SetEditing(bool enabled);

    QBoxLayout* mBody;
};
