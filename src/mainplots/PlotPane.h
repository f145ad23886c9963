#pragma once

#include "PaneControls.h"
#include "PlotPaneMouse.h"

#include <array>
#include <cstdint>
#include <vector>


// The mouse on an XY or parameter-plot pane: read-outs in data units, the
// cross-hair (middle button) and the drag rectangle (left button) on the
// overlay, and at a left release the records inside the rectangle selected.
class PlotPane : public PaneBase {
    Q_OBJECT
public:
    // slot: the pane's slot of AnisoSpecimen::PlotX / PlotY, 1 and 2 the
    // parameter plots, 3 and 4 the XY plots.
    PlotPane(QObject* parent, int16_t slot, const PlotPaneLayout& layout, DragPoints& drag);
    int16_t Slot() const { return mSlot; }
    // Axis bounds with which the pane was last drawn; 0 before the first draw.
    virtual PaneLimits Limits() const = 0;
    // IDs of the records plotted in the pane's last draw; no other record holds
    // a position of this pane that a selection may use.
    virtual std::vector<int16_t> PlottedRecords() const = 0;

protected:
    void ConnectMouse(Canvas& picture, std::array<QLabel*, 3>& readOuts);
    // The read-out texts of data point (xd, yd) inside the bounds.
    virtual void ShowValues(QLabel& x, QLabel& y, double xd, double yd) = 0;

    const PlotPaneLayout& mLayout;

private:
    void PlotPane_MouseDown(int Button, int Shift, float X, float Y);
    void PlotPane_MouseMove(int Button, int Shift, float X, float Y);
    void PlotPane_MouseUp(int Button, int Shift, float X, float Y);
    void ShowReadOut(float X, float Y);

    int16_t mSlot;
    DragPoints& mDrag;
    Canvas* mPicture = nullptr;
    std::array<QLabel*, 3>* mReadOuts = nullptr;
};
