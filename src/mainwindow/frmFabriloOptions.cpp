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
        {cmdXYPlot1, fraXYPlot1},
        {cmdXYPlot2, fraXYPlot2},
        {cmdPlot1Properties, fraPlot1Properties},
        {cmdPlot2Properties, fraPlot2Properties},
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

    for (int16_t pane : {3, 4}) {
        auto& lists = pane == 3 ? odclXYPlot1 : odclXYPlot2;
        for (int k = 1; k <= 3; ++k)
            connect(lists[static_cast<size_t>(k)], &QComboBox::currentIndexChanged, this,
                    [this, pane, k] { odclXYPlot_Click(pane, k); });
        connect(pane == 3 ? chkXYPlot1ColorCoding : chkXYPlot2ColorCoding, &QCheckBox::clicked, this,
                [this, pane] { chkXYPlotColorCoding_Click(pane); });
        connect(pane == 3 ? chkXYPLot1Lines : chkXYPlot2Lines, &QCheckBox::clicked, this,
                [this, pane] { chkXYPlotLines_Click(pane); });
    }
    for (int16_t pane : {1, 2}) {
        connect(pane == 1 ? cboPlot1 : cboPlot2, &QComboBox::currentIndexChanged, this,
                [this, pane] { cboPlot_Click(pane); });
        connect(pane == 1 ? chkPlot1Lines : chkPlot2Lines, &QCheckBox::clicked, this,
                [this, pane] { chkPlotLines_Click(pane); });
    }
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

void frmFabrilo::odclXYPlot_Click(int16_t pane, int index) {
    const auto& lists = pane == 3 ? odclXYPlot1 : odclXYPlot2;
    if (!Armed(*lists[static_cast<size_t>(index)]))
        return;
    picFocus->setFocus();
    pane == 3 ? RedrawXYPlot1() : RedrawXYPlot2();
}

void frmFabrilo::chkXYPlotColorCoding_Click(int16_t pane) {
    picFocus->setFocus();
    const QCheckBox& coding = pane == 3 ? *chkXYPlot1ColorCoding : *chkXYPlot2ColorCoding;
    (pane == 3 ? odclXYPlot1 : odclXYPlot2)[3]->setEnabled(coding.isChecked());
    pane == 3 ? RedrawXYPlot1() : RedrawXYPlot2();
}

void frmFabrilo::chkXYPlotLines_Click(int16_t pane) {
    picFocus->setFocus();
    pane == 3 ? RedrawXYPlot1() : RedrawXYPlot2();
}

void frmFabrilo::cboPlot_Click(int16_t pane) {
    QComboBox& types = pane == 1 ? *cboPlot1 : *cboPlot2;
    if (!Armed(types))
        return;
    picFocus->setFocus();
    (pane == 1 ? Plot1Type : Plot2Type) = static_cast<int16_t>(types.currentIndex());
    pane == 1 ? RedrawPlot1(AnisoComponent) : RedrawPlot2(AnisoComponent);
}

void frmFabrilo::chkPlotLines_Click(int16_t pane) {
    picFocus->setFocus();
    pane == 1 ? RedrawPlot1(AnisoComponent) : RedrawPlot2(AnisoComponent);
}
