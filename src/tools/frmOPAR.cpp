/*
 * Builds the orientation-parameter dialog: four drop-down lists for P1..P4 and a
 * demagnetizing-factor check box, preset from AnisoSet and passed to SaveSettings on storing. The
 * constructor creates the controls and then loads them locked; the SettingsDialog base calls
 * EditingControls, Unlocked and Store. Store compares the chosen parameters with AnisoSet, and
 * when any differ while a data file is open it closes the data set and empties the GED list, but
 * only after a successful save. Forms::OPAR returns the form held by a static FormSlot.
 */
#include "frmOPAR.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "DataFiles.h"
#include "DebugLog.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "WorkRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

frmOPAR::frmOPAR() : SettingsDialog("Orientation Parameters") {
    CreateControls();
    Form_Load();
}

void frmOPAR::CreateControls() {
    fraOpar = new QGroupBox("Orientation Parameters", this);
    auto* grid = new QGridLayout(fraOpar);
    for (int i = 1; i <= 4; ++i) {
        auto* label = new QLabel(QString("OP%1").arg(i), fraOpar);
        // lblSpec counts from 0, while cboOP is indexed 1..4 to match AnisoSet.P, so the two take
        // i - 1 and i.
        lblSpec[static_cast<size_t>(i - 1)] = label;
        auto* list = new QComboBox(fraOpar);
        // P1 and P3 take 3, 6, 9 or 12; P2 and P4 take 0 or 90
        list->addItems(i % 2 == 1 ? QStringList{"3", "6", "9", "12"} : QStringList{"0", "90"});
        // cboOP[0] is never filled and stays null.
        cboOP[static_cast<size_t>(i)] = list;
        grid->addWidget(label, i - 1, 0);
        grid->addWidget(list, i - 1, 1);
    }
    Body().addWidget(fraOpar);
    fraDemagFac = new QGroupBox("Demagnetizing Factor", this);
    chkDemagFac = new QCheckBox("Use Demagnetizing Factor", fraDemagFac);
    (new QVBoxLayout(fraDemagFac))->addWidget(chkDemagFac);
    Body().addWidget(fraDemagFac);
    fraDemagFac->hide();
    cmdOK->setDefault(true);
}

void frmOPAR::Form_Load() {
    Lock();
    // findText gives -1 for a stored value that no entry reads, which leaves that list without a
    // current entry; ChosenParameter then keeps the stored value.
    for (size_t i = 1; i <= 4; ++i)
        cboOP[i]->setCurrentIndex(cboOP[i]->findText(QString::number(AnisoSet.P[static_cast<int>(i)])));
    chkDemagFac->setChecked(AnisoSet.DemagFac);
}

std::vector<QWidget*> frmOPAR::EditingControls() const {
    return {cboOP[1], cboOP[2], cboOP[3], cboOP[4], chkDemagFac};
}

void frmOPAR::Unlocked() {
    cboOP[1]->setFocus();
}

int16_t frmOPAR::ChosenParameter(int i) const {
    const QComboBox& list = *cboOP[static_cast<size_t>(i)];
    // Example: a stored P1 of 5 leaves list 1 at index -1, so 5 is kept; choosing "9" gives 9.
    return list.currentIndex() < 0 ? AnisoSet.P[i] : static_cast<int16_t>(list.currentText().toInt());
}

void frmOPAR::Store() {
    // A copy, so AnisoSet stays the old settings to compare against until the save.
    AnisoSettings settings = AnisoSet;
    bool changed = false;
    for (int i = 1; i <= 4; ++i) {
        settings.P[i] = ChosenParameter(i);
        // Only P1..P4 count as a change; toggling DemagFac alone never closes the data set.
        changed = changed || settings.P[i] != AnisoSet.P[i];
    }
    settings.DemagFac = chkDemagFac->isChecked();
    // written first: a file that cannot be written must leave the data set open
    if (!SaveSettings(settings))
        return;
    // records already loaded were read with the old defaults
    if (changed && !DataFile.empty()) {
        int16_t two = 2;
        CustomMsgBox("ORIENTATION PARAMETERS WERE CHANGED!" + NewLines(two) +
                         "CURRENTLY OPEN DATA FILE IS CLOSED.",
                     MsgStyle::Information, "Anisotropy settings", 0, "&OK");
        // The message comes before the close, and DataClosed follows CloseData so the main window
        // redraws an already empty set.
        CloseData();
        emit DataClosed();
        GedSpecimens.Erase();
        GedSpecimenCount = 0;
        GedFile.clear();
    }
    // Reached only after a successful save, whether or not the data set was closed.
    CloseStored();
}

namespace Forms {
frmOPAR& OPAR() {
    static FormSlot<frmOPAR> slot("frmOPAR");
    return slot.Get();
}
} // namespace Forms
