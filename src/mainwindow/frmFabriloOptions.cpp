// The plot panes' option panels: the Properties buttons and every option
// control. An option change redraws only the pane it belongs to; nothing of it
// is saved.
#include "frmFabrilo.h"

#include "Canvas.h"
#include "ColorListBox.h"
#include "ControlTag.h"
#include "FormLook.h"
#include "PicsIcons.h"
#include "ViewState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

void frmFabrilo::ConnectOptionHandlers() {
    const std::pair<QToolButton*, QFrame*> panels[] = {
        {cmdStereoProperties, fraStereoProperties},
    };
    for (const auto& [button, panel] : panels) {
        ShowPanelArrow(*button, false);
        connect(button, &QToolButton::clicked, this,
                [this, button, panel] { PropertiesButton_Click(*button, *panel); });
    }

    std::vector<QCheckBox*> stereoBoxes = {chkMean, chkMeanEllipses, chkBootStrap, chkBootstrapEllips,
                                           chkData, chkDataEllipses, chkDataLines};
    for (int k = 1; k <= 3; ++k) {
        stereoBoxes.push_back(chkK[static_cast<size_t>(k)]);
        stereoBoxes.push_back(chkGC[static_cast<size_t>(k)]);
    }
    stereoBoxes.insert(stereoBoxes.end(), chkCaption.begin(), chkCaption.end());
    stereoBoxes.insert(stereoBoxes.end(), chkFoli.begin(), chkFoli.end());
    for (QCheckBox* box : stereoBoxes)
        connect(box, &QCheckBox::clicked, this, &frmFabrilo::StereoOption_Click);
    for (QRadioButton* option : optStereoColorCoding)
        connect(option, &QRadioButton::clicked, this, &frmFabrilo::StereoOption_Click);
    // not armed: it acts also while the window loads
    connect(odclStereoColorCoding, &QComboBox::currentIndexChanged, this, &frmFabrilo::StereoOption_Click);
    connect(chkStereoColorCoding, &QCheckBox::clicked, this, &frmFabrilo::chkStereoColorCoding_Click);
    for (QListWidget* list : {lstFoli, lstLine})
        connect(list, &QListWidget::itemClicked, this, [this, list] { FoliLineList_Click(*list); });

}

void frmFabrilo::PropertiesButton_Click(QToolButton& button, QFrame& panel) {
    TogglePanel(button, panel);
    picFocus->setFocus();
}

void frmFabrilo::StereoOption_Click() {
    picFocus->setFocus();
    RedrawStereo(AnisoComponent);
}

// The list and the options keep their choices while disabled.
void frmFabrilo::chkStereoColorCoding_Click() {
    picFocus->setFocus();
    const bool on = chkStereoColorCoding->isChecked();
    odclStereoColorCoding->setEnabled(on);
    for (QRadioButton* option : optStereoColorCoding)
        option->setEnabled(on);
    RedrawStereo(AnisoComponent);
}

// The codes drawn are the selected entries; no entry stays current.
void frmFabrilo::FoliLineList_Click(QListWidget& list) {
    picFocus->setFocus();
    list.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    RedrawStereo(AnisoComponent);
}
