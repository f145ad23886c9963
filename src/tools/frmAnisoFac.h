#pragma once

#include "SettingsDialog.h"

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

// "Anisotropy Quantitative Factors": which of the 38 catalogue formulas the
// eight factor slots compute, and under which names. Modal; opens locked and
// filled from AnisoSet (see SettingsDialog).
class frmAnisoFac : public SettingsDialog {
    Q_OBJECT
public:
    frmAnisoFac();

    // Fills the lists with the catalogue and presets every slot from AnisoSet.
    // A stored formula number outside 1..38 shows no formula.
    void Form_Load();
    // Selects the whole name, so that typing replaces it.
    void txtFac_GotFocus(int Index);

    std::array<QLabel*, 11> lblFac{};   // 0 "Name", 1..8 slot numbers, 9 "Equation", 10 "#"
    std::array<QComboBox*, 9> cboFac{}; // 1..8
    std::array<QLineEdit*, 9> txtFac{}; // 1..8
    QGroupBox* Frame1;
    QFrame* Line1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    std::vector<QWidget*> EditingControls() const override;
    // cmdOK becomes the default button; the focus goes to the first name.
    void Unlocked() override;
    // The eight slots as shown, names as typed (no trimming). A name the
    // settings file cannot keep (empty, or with a blank) stores nothing: a
    // message says why and the dialog stays open on that name.
    void Store() override;
    bool NameKeepable(int Index);
};

namespace Forms {
frmAnisoFac& AnisoFac();
} // namespace Forms
