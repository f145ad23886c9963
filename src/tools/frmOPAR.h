#pragma once

#include "SettingsDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

// "Orientation Parameters": the default orientation parameters P1..P4 that
// the readers give a specimen whose file carries none. Also carries the
// demagnetizing-factor switch in a frame that is never shown, so the switch
// passes through unchanged. Modal; opens locked and filled from AnisoSet
// (see SettingsDialog); Enter presses the main button from the start.
class frmOPAR : public SettingsDialog {
    Q_OBJECT
public:
    frmOPAR();

    // Presets the lists from AnisoSet.P and the check box from DemagFac. A
    // stored parameter that no list entry reads shows no entry.
    void Form_Load();
    QGroupBox* fraOpar;
    std::array<QLabel*, 4> lblSpec{};  // "OP1".."OP4"
    std::array<QComboBox*, 5> cboOP{}; // 1..4
    QGroupBox* fraDemagFac;
    QCheckBox* chkDemagFac;

signals:
    // Changed parameters closed the data set: the main window shows it empty.
    void DataClosed();

private:
    void CreateControls();
    std::vector<QWidget*> EditingControls() const override;
    // The focus goes to the first list.
    void Unlocked() override;
    // P1..P4 and the switch. Changed parameters with a data file open close
    // the data set (after a message, announced by DataClosed) and empty the GED
    // editor's list; when the file cannot be written, nothing is stored and
    // nothing closed.
    void Store() override;
    // The parameter list i shows; the stored one when it shows none.
    int16_t ChosenParameter(int i) const;
};

namespace Forms {
frmOPAR& OPAR();
} // namespace Forms
