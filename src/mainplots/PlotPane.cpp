/*
 * Mouse handling shared by the plot panes. ConnectMouse must run before any mouse event, since the
 * handlers dereference the picture and read-out pointers it stores. A press stores the point in
 * the shared DragPoints, and a move redraws the overlay and updates the read-outs. A left release
 * turns both drag corners into data units with the pane's Limits and selects the records inside.
 * Subclasses supply the bounds, the plotted record IDs and the read-out texts.
 */
#include "PlotPane.h"

#include "AnisoSpecimen.h"
#include "Canvas.h"
#include "PaneOverlay.h"
#include "ViewState.h"

#include <QLabel>

#include <utility>

PlotPane::PlotPane(QObject* parent, int16_t slot, const PlotPaneLayout& layout, DragPoints& drag)
    : PaneBase(parent), mLayout(layout), mSlot(slot), mDrag(drag) {}

void PlotPane::ConnectMouse(Canvas& picture, std::array<QLabel*, 3>& readOuts) {
    mPicture = &picture;
    mReadOuts = &readOuts;
    connect(&picture, &Canvas::MouseDown, this, &PlotPane::PlotPane_MouseDown);
    connect(&picture, &Canvas::MouseMove, this, &PlotPane::PlotPane_MouseMove);
    connect(&picture, &Canvas::MouseUp, this, &PlotPane::PlotPane_MouseUp);
}

void PlotPane::PlotPane_MouseDown(int Button, int, float X, float Y) {
    mDrag.SetAll(X, Y);
    if (Button == MouseButton::Middle) {
        // Refreshing first wipes the previous overlay, so only one cross-hair shows.
        mPicture->Refresh();
        DrawCrossHair(*mPicture, X, Y);
    }
}

// A move with two buttons held draws neither rectangle nor cross-hair.
void PlotPane::PlotPane_MouseMove(int Button, int, float X, float Y) {
    if (Button == MouseButton::Left) {
        mPicture->Refresh();
        DrawDragRectangle(*mPicture, mDrag.StartX, mDrag.StartY, X, Y);
    } else if (Button == MouseButton::Middle) {
        mPicture->Refresh();
        DrawCrossHair(*mPicture, X, Y);
    }
    ShowReadOut(X, Y);
}

void PlotPane::ShowReadOut(float X, float Y) {
    QLabel& xLabel = *(*mReadOuts)[1];
    QLabel& yLabel = *(*mReadOuts)[2];
    const PaneLimits limits = Limits();
    double xd = 0, yd = 0;
    // Limits come from the last draw; while all of them are 0, ReadOutShows hides both labels.
    PaneToData(mLayout.Frame(), limits, X, Y, xd, yd);
    if (!ReadOutShows(limits, xd, yd)) {
        xLabel.clear();
        yLabel.clear();
        return;
    }
    ShowValues(xLabel, yLabel, xd, yd);
}

void PlotPane::PlotPane_MouseUp(int Button, int, float X, float Y) {
    mPicture->Refresh();
    // The refresh above has already cleared the rectangle or cross-hair; only a left release goes
    // on to select.
    if (Button != MouseButton::Left)
        return;
    mDrag.EndX = X;
    mDrag.EndY = Y;
    // the drag points hold data units from here on, as 32-bit floats
    const PlotFrame frame = mLayout.Frame();
    const PaneLimits limits = Limits();
    auto toData = [&](float& x, float& y) {
        double xd = 0, yd = 0;
        PaneToData(frame, limits, x, y, xd, yd);
        x = static_cast<float>(xd);
        y = static_cast<float>(yd);
    };
    toData(mDrag.StartX, mDrag.StartY);
    toData(mDrag.EndX, mDrag.EndY);
    // a drag in any direction selects the same rectangle
    if (mDrag.StartX > mDrag.EndX)
        std::swap(mDrag.StartX, mDrag.EndX);
    if (mDrag.StartY > mDrag.EndY)
        std::swap(mDrag.StartY, mDrag.EndY);
    const PaneSelection selection{mSlot, PlottedRecords(), CoorSystem, AnisoComponent};
    SelectRecordsInRect(Specimens, SpecimenCount, selection, mDrag.StartX, mDrag.StartY, mDrag.EndX,
                        mDrag.EndY);
    emit SelectionMade();
}
