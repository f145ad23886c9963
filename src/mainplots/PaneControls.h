#pragma once

#include "DeviceContext.h"
#include "PlotAxis.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>

class Canvas;
class QCheckBox;
class QFrame;
class QLabel;
class QRect;
class QToolButton;
class QWidget;

// What the main window's plot panes are built from: the picture, the status
// strip along its top, the option panel under the strip, and the values the
// panes share with the window.

// The drawing frame and marks of the histogram, XY and parameter-plot panes,
// in pixels; the window's load sets them.
struct PlotPaneLayout {
    float X0 = 0, Y0 = 0, Width = 0, Height = 0;
    int16_t SymbolCode = 0, SymbolSize = 0, FontSize = 0;
    PlotFrame Frame() const { return {X0, Y0, Width, Height}; }
};

// Drag points of the panes' mouse handling, one set for all panes: pane pixels
// at a press, data units (ordered corners) after a left release in an XY pane,
// net coordinates after a release on the stereonet.
struct DragPoints {
    float StartX = 0, StartY = 0, EndX = 0, EndY = 0;
    // All four points at (x, y).
    void SetAll(float x, float y);
};

// An axis whose bounds and steps are all 0: what a pane keeps before its first draw.
PlotAxis UndrawnAxis();

QCheckBox* AddCheck(QWidget* parent, const char* caption, bool checked, const char* toolTip = "");
// A picture at `where` (pixels) in parent.
Canvas* AddPane(QWidget* parent, const QRect& where);
// The strip along a pane's top: two read-outs, "Export Graphics", Properties.
QFrame* AddStatusStrip(Canvas* pane, std::array<QLabel*, 3>& readOuts, QCheckBox*& exportBox,
                       bool exportChecked, QToolButton*& properties);
// A pane's option panel: its right part under the strip, hidden at start.
QFrame* AddPanel(Canvas* pane);
// A Properties button's arrow: up while its panel is open, down while closed.
void ShowPanelArrow(QToolButton& button, bool open);
// Opens a closed panel or closes an open one; the button's tag and arrow follow.
// Showing or hiding the panel uncovers the plot as it stands: nothing is redrawn.
void TogglePanel(QToolButton& button, QFrame& panel);
// Empties read-outs 1 and 2 of a strip.
void ClearReadOuts(std::array<QLabel*, 3>& readOuts);

// True once the control's tag reads as a number other than 0 (an empty tag
// reads 0): a list armed by the window's loading, a panel button pressed open.
bool Armed(const QObject& control);

// What every pane does besides drawing: its Properties button opens and closes
// its panel, a handled click gives the focus back to the window's focus box,
// and a redraw is announced so that the window can empty stale read-outs.
class PaneBase : public QObject {
    Q_OBJECT
public:
    explicit PaneBase(QObject* parent) : QObject(parent) {}
    // The box that takes the focus after a pane control was used.
    void SetFocusTarget(QWidget& focus) { mFocus = &focus; }

signals:
    // After a redraw of this pane alone.
    void Redrawn();
    // After a rectangle selection made on the picture changed the records' flags.
    void SelectionMade();

protected:
    void ConnectPropertiesButton(QToolButton& button, QFrame& panel);
    void FocusAway();
    // Wipes the picture, draws on it and shows it; then Redrawn.
    void Redraw(Canvas& picture, const std::function<void(DeviceContext&)>& draw);

private:
    QWidget* mFocus = nullptr;
};
