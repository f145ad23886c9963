/*
 * Free helpers behind the plot panes' mouse: pane positions to data units, whether a read-out
 * shows, the XY read-out texts, and selection of records by a data rectangle, tested against each
 * record's stored PlotX / PlotY of the pane's slot.
 */
#include "PlotPaneMouse.h"

#include "Formatting.h"
#include "PlotGeometry.h"

#include <algorithm>

void PaneToData(const PlotFrame& frame, const PaneLimits& limits, double x, double y, double& xd,
                double& yd) {
    // frame.Bottom maps to YMin and the edge Height above it, at Bottom - Height, maps to YMax.
    MapPoint(x, y, frame.Left, frame.Bottom, limits.XMin, limits.YMin, frame.Left + frame.Width,
             frame.Bottom - frame.Height, limits.XMax, limits.YMax, xd, yd);
}

bool ReadOutShows(const PaneLimits& limits, double xd, double yd) {
    // an empty range maps every position onto it: no value to show
    if (limits.XMax == limits.XMin || limits.YMax == limits.YMin)
        return false;
    return PointInRect(xd, yd, limits.XMin, limits.YMin, limits.XMax, limits.YMax);
}

std::string XReadOut(const std::string& name, int xIndex, double xd) {
    constexpr int KmeanIndex = 3;
    return name + " = " + (xIndex == KmeanIndex ? FormatSignificant(xd, 4) : FormatNum(xd, "0.000"));
}

std::string YReadOut(const std::string& name, double yd) {
    return name + " = " + FormatNum(yd, "0.000");
}

int SelectRecordsInRect(SpecimenList& records, int16_t count, const PaneSelection& pane, double x1, double y1,
                        double x2, double y2) {
    for (int i = 1; i <= count; ++i)
        records[i].Selected = false;
    // One flag per ID, with index 0 unused: count 5 gives 6 entries, and a negative count gives 1
    // entry while both loops skip.
    std::vector<bool> plotted(static_cast<size_t>(std::max<int>(count, 0)) + 1, false);
    for (int16_t id : pane.PlottedRecords)
        if (id >= 1 && id <= count)
            plotted[static_cast<size_t>(id)] = true;
    int selected = 0;
    for (int i = 1; i <= count; ++i) {
        AnisoSpecimen& record = records[i];
        // a stored position of an earlier view or draw never selects a hidden record
        const bool shown =
            plotted[static_cast<size_t>(i)] && IsRecordShown(record, pane.CoorSystem, pane.Component);
        if (shown && PointInRect(record.PlotX[pane.Pane], record.PlotY[pane.Pane], x1, y1, x2, y2)) {
            record.Selected = true;
            ++selected;
        }
    }
    return selected;
}
