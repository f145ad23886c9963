/*
 * Builds the controls shared by every plot pane. Each Properties button keeps its panel's state in
 * its tag, "0" closed and "1" open, and Armed reads it back. AddStatusStrip and AddPanel size
 * themselves from the pane's size when created, so AddPane must size the pane first. PaneBase
 * wires the button to TogglePanel, returns the focus after a handled click, and wraps each redraw
 * as wipe, draw, show and the Redrawn signal.
 */
#include "PaneControls.h"

#include "Canvas.h"
#include "ControlTag.h"
#include "Formatting.h"
#include "PicsIcons.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int StripHeight = 20; // pixels of a pane's status strip
constexpr const char* UpArrowIcon = "ARW01UP16.ico";
constexpr const char* DownArrowIcon = "ARW01DN16.ico";

} // namespace

void DragPoints::SetAll(float x, float y) {
    StartX = EndX = x;
    StartY = EndY = y;
}

// Only Max and Major are set to 0 here; the other fields keep PlotAxis's own defaults.
PlotAxis UndrawnAxis() {
    PlotAxis axis;
    axis.Max = 0;
    axis.Major = 0;
    return axis;
}

QCheckBox* AddCheck(QWidget* parent, const char* caption, bool checked, const char* toolTip) {
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    box->setToolTip(toolTip);
    return box;
}

Canvas* AddPane(QWidget* parent, const QRect& where) {
    auto* pane = new Canvas(parent);
    pane->move(where.topLeft());
    pane->SetSizePixels(where.width(), where.height());
    return pane;
}

QFrame* AddStatusStrip(Canvas* pane, std::array<QLabel*, 3>& readOuts, QCheckBox*& exportBox,
                       bool exportChecked, QToolButton*& properties) {
    auto* strip = new QFrame(pane);
    // a click on the strip is not a click on the picture
    strip->setAttribute(Qt::WA_NoMousePropagation);
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setAutoFillBackground(true);
    // The strip spans the pane's width at creation; nothing here resizes it later.
    strip->setGeometry(0, 0, pane->width(), StripHeight);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(6);
    // Slot 0 of readOuts is left untouched. Only slots 1 and 2 get labels, which ClearReadOuts
    // relies on.
    for (int k = 1; k <= 2; ++k) {
        readOuts[static_cast<size_t>(k)] = new QLabel(strip);
        readOuts[static_cast<size_t>(k)]->setMinimumWidth(90);
        layout->addWidget(readOuts[static_cast<size_t>(k)]);
    }
    layout->addStretch();
    exportBox = AddCheck(strip, "Export Graphics", exportChecked);
    layout->addWidget(exportBox);
    properties = new QToolButton(strip);
    properties->setArrowType(Qt::DownArrow);
    properties->setToolTip("Properties");
    properties->setFixedSize(StripHeight, StripHeight);
    // Tag "0" starts the button closed, matching the panel that AddPanel hides.
    SetTag(*properties, "0");
    layout->addWidget(properties);
    return strip;
}

QFrame* AddPanel(Canvas* pane) {
    auto* panel = new QFrame(pane);
    // clicks on the panel or its disabled controls must not select on the picture
    panel->setAttribute(Qt::WA_NoMousePropagation);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    // The panel covers the right 45% using integer pixels. For example, a 400-pixel pane gives
    // left 220 and width 180, reaching from the strip to the bottom.
    int left = pane->width() * 55 / 100;
    panel->setGeometry(left, StripHeight, pane->width() - left, pane->height() - StripHeight);
    panel->hide();
    return panel;
}

void ClearReadOuts(std::array<QLabel*, 3>& readOuts) {
    for (int k = 1; k <= 2; ++k)
        readOuts[static_cast<size_t>(k)]->clear();
}

void ShowPanelArrow(QToolButton& button, bool open) {
    if (open)
        SetButtonPicture(button, UpArrowIcon, Qt::UpArrow);
    else
        SetButtonPicture(button, DownArrowIcon, Qt::DownArrow);
}

bool Armed(const QObject& control) {
    return Val(Tag(control)) != 0;
}

void TogglePanel(QToolButton& button, QFrame& panel) {
    // Any tag other than 0 counts as open, so the toggle always writes back a clean "1" or "0".
    const bool open = !Armed(button);
    panel.setVisible(open);
    SetTag(button, open ? "1" : "0");
    ShowPanelArrow(button, open);
}

void PaneBase::ConnectPropertiesButton(QToolButton& button, QFrame& panel) {
    ShowPanelArrow(button, false);
    // The button and panel are captured by reference, so they must live as long as the connection.
    connect(&button, &QToolButton::clicked, this, [this, &button, &panel] {
        TogglePanel(button, panel);
        FocusAway();
    });
}

void PaneBase::FocusAway() {
    // Without SetFocusTarget the focus stays where it is.
    if (mFocus)
        mFocus->setFocus();
}

void PaneBase::Redraw(Canvas& picture, const std::function<void(DeviceContext&)>& draw) {
    // The picture is wiped first so each draw starts blank. An empty draw function leaves it
    // blank, but it is still shown and Redrawn is still emitted.
    picture.Cls();
    if (draw)
        draw(picture.hDC());
    picture.Refresh();
    emit Redrawn();
}
