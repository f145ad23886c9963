/*
 * Runs the factor dialog on top of SettingsDialog: eight rows, each pairing a formula list with a
 * name box, preset from AnisoSet.FactorIndex and AnisoSet.FactorLabel. The constructor creates the
 * controls, installs a focus filter on the name boxes and loads them, and loading ends locked. On
 * the second press, Store first checks every name with NameKeepable. It then copies AnisoSet,
 * overwrites the eight slots in the copy and hands it to SaveSettings. The dialog closes only when
 * the settings file was written.
 */
#include "frmAnisoFac.h"

#include "AnisoFactors.h"
#include "AnisoSettings.h"
#include "Codepage.h"
#include "FormRegistry.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

// The typing limit of a name box; Form_Load raises it only for a longer stored name.
constexpr int NameLength = 3;

} // namespace

frmAnisoFac::frmAnisoFac() : SettingsDialog("Anisotropy Quantitative Factors") {
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmAnisoFac::CreateControls() {
    Frame1 = new QGroupBox(this);
    auto* grid = new QGridLayout(Frame1);
    lblFac[10] = new QLabel("#", Frame1);
    lblFac[9] = new QLabel("Equation", Frame1);
    lblFac[0] = new QLabel("Name", Frame1);
    grid->addWidget(lblFac[10], 0, 0, Qt::AlignHCenter);
    grid->addWidget(lblFac[9], 0, 1, Qt::AlignHCenter);
    grid->addWidget(lblFac[0], 0, 2, Qt::AlignHCenter);
    Line1 = new QFrame(Frame1);
    Line1->setFrameShape(QFrame::HLine);
    grid->addWidget(Line1, 1, 0, 1, 3);
    // Grid rows 0 and 1 hold the headings and the line, so slot i sits on grid row i + 1.
    for (size_t i = 1; i <= 8; ++i) {
        const int row = static_cast<int>(i) + 1;
        lblFac[i] = new QLabel(QString::number(i), Frame1);
        cboFac[i] = new QComboBox(Frame1);
        cboFac[i]->setMinimumContentsLength(32);
        txtFac[i] = new QLineEdit(Frame1);
        txtFac[i]->setMaximumWidth(60);
        grid->addWidget(lblFac[i], row, 0, Qt::AlignHCenter);
        grid->addWidget(cboFac[i], row, 1);
        grid->addWidget(txtFac[i], row, 2);
    }
    Body().addWidget(Frame1);
}

void frmAnisoFac::ConnectHandlers() {
    for (size_t i = 1; i <= 8; ++i)
        txtFac[i]->installEventFilter(this);
}

void frmAnisoFac::Form_Load() {
    for (size_t i = 1; i <= 8; ++i) {
        cboFac[i]->clear();
        // Item code - 1 holds AnisoFactorLabel(code); Form_Load and Store rely on this offset when
        // they convert between FactorIndex and currentIndex.
        for (int16_t code = 1; code <= AnisoFactorCount; ++code)
            cboFac[i]->addItem(FromCp1252(AnisoFactorLabel(code)));
    }
    for (size_t i = 1; i <= 8; ++i) {
        const int slot = static_cast<int>(i);
        const std::string& name = AnisoSet.FactorLabel[slot];
        // typing is limited to 3 characters; a longer stored name is shown whole
        txtFac[i]->setMaxLength(std::max<int>(NameLength, static_cast<int>(name.size())));
        txtFac[i]->setText(FromCp1252(name));
        const int index = AnisoSet.FactorIndex[slot];
        // A stored number 3 selects item 2. A stored 0, or a number above AnisoFactorCount, gives
        // -1: the list shows no formula.
        cboFac[i]->setCurrentIndex(index >= 1 && index <= AnisoFactorCount ? index - 1 : -1);
    }
    // Lock comes after the filling, so the dialog opens showing the stored values with the
    // controls disabled.
    Lock();
}

std::vector<QWidget*> frmAnisoFac::EditingControls() const {
    std::vector<QWidget*> controls;
    for (size_t i = 1; i <= 8; ++i)
        controls.insert(controls.end(), {cboFac[i], txtFac[i]});
    return controls;
}

void frmAnisoFac::Unlocked() {
    cmdOK->setDefault(true);
    txtFac[1]->setFocus();
}

void frmAnisoFac::Store() {
    // All eight names are checked before anything is copied, so a bad name in any slot leaves
    // AnisoSet and the file untouched; the first bad slot ends the loop.
    for (size_t i = 1; i <= 8; ++i)
        if (!NameKeepable(static_cast<int>(i)))
            return;
    // Starting from a copy of AnisoSet keeps every setting this dialog does not show.
    AnisoSettings settings = AnisoSet;
    for (size_t i = 1; i <= 8; ++i) {
        const int slot = static_cast<int>(i);
        settings.FactorLabel[slot] = ToCp1252(txtFac[i]->text());
        // a list showing no formula keeps the slot's stored number
        if (cboFac[i]->currentIndex() >= 0)
            settings.FactorIndex[slot] = static_cast<int16_t>(cboFac[i]->currentIndex() + 1);
    }
    // When the write fails, the dialog stays open and unlocked, with the choices as they were
    // typed.
    if (SaveSettings(settings))
        CloseStored();
}

// The settings file keeps a name as one word of its line: an empty name would
// read back as the line's closing "|", and "a b" as "a".
bool frmAnisoFac::NameKeepable(int Index) {
    QLineEdit& box = *txtFac[static_cast<size_t>(Index)];
    const std::string name = ToCp1252(box.text());
    const std::string slot = "factor " + std::to_string(Index);
    std::string fault;
    if (name.empty())
        fault = "The name of " + slot + " is empty.";
    else if (name.find(' ') != std::string::npos)
        fault = "The name of " + slot + ", \"" + name + "\", contains a blank.";
    else
        return true;
    MsgBox(fault + "\r\n\r\nThe settings file keeps each name as one word: give the factor a name without "
                   "blanks.\r\n\r\nNothing was stored.",
           MsgStyle::Exclamation, "Anisotropy settings");
    // The focus returns to the refused box with its text selected, so that typing replaces it.
    box.setFocus();
    box.selectAll();
    return false;
}

void frmAnisoFac::txtFac_GotFocus(int Index) {
    txtFac[static_cast<size_t>(Index)]->selectAll();
}

bool frmAnisoFac::eventFilter(QObject* watched, QEvent* event) {
    // A FocusIn on any of the eight name boxes selects its text; the event still goes on to the
    // base filter.
    if (event->type() == QEvent::FocusIn)
        for (size_t i = 1; i <= 8; ++i)
            if (watched == txtFac[i])
                txtFac_GotFocus(static_cast<int>(i));
    return SettingsDialog::eventFilter(watched, event);
}

namespace Forms {
// A function-local static, so the slot is built once, on the first call.
frmAnisoFac& AnisoFac() {
    static FormSlot<frmAnisoFac> slot("frmAnisoFac");
    return slot.Get();
}
} // namespace Forms
