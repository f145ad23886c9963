#pragma once

#include "AnisoSpecimen.h"
#include "DeviceContext.h"
#include "PlotAxis.h"
#include "ParallelFor.h"
#include "PlotGeometry.h"
#include "StereoOptions.h"
#include "Stereonet.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The pieces of the stereonet drawing, shared by its layer files.

namespace StereoColor {
using NamedColor::Black;
using NamedColor::Blue;
using NamedColor::Green;
using NamedColor::Red;
using NamedColor::White;
using NamedColor::Yellow;
constexpr ColorRef Teal = 0xC0C000;
constexpr ColorRef Purple = 0x800080;
} // namespace StereoColor

// One draw: the device, the records, the options and the net on the device.
struct StereoDraw {
    DeviceContext& Dc;
    const SpecimenList& Specimens;
    int16_t N;
    const StereoOptions& Options;
    NetPlacement Net;
};

// Colour of principal direction k (1 Kmax red, 2 Kint green, 3 Kmin blue).
ColorRef AxisColor(int k);

// IsRecordShown in the draw's system and component.
inline bool IsShownIn(const StereoDraw& draw, const AnisoSpecimen& record) {
    return IsRecordShown(record, draw.Options.CoorSystem, draw.Options.Component);
}

// Shown, and selected or not as asked.
inline bool IsShownIn(const StereoDraw& draw, const AnisoSpecimen& record, bool selected) {
    return IsShownIn(draw, record) && record.Selected == selected;
}

// Calls visit(record) for the shown records 1..N whose Selected equals selected.
template <class Visit> void ForEachShown(const StereoDraw& draw, bool selected, Visit visit) {
    for (int i = 1; i <= draw.N; ++i) {
        const AnisoSpecimen& record = draw.Specimens[i];
        if (IsShownIn(draw, record, selected))
            visit(record);
    }
}

// Curves of the shown records are traced on all cores while the calling
// thread draws those traced, in record order, so that every device receives
// the calls that drawing them one by one makes. trace(slot, record) may run on
// any thread and write only slot `slot`; draw(slot, record) runs on the calling
// thread after it. Slots are 0 .. ShownSlots(records) - 1.
namespace ShownOrder {
// a small data set is drawn on the calling thread alone: handing it out costs more
constexpr int Grain = 64;
constexpr int Window = 16 * Grain; // records whose traces are kept at once
} // namespace ShownOrder

// The shown records of one pass, in order.
std::vector<const AnisoSpecimen*> ShownRecords(const StereoDraw& draw, bool selected);

inline size_t ShownSlots(const std::vector<const AnisoSpecimen*>& records) {
    return std::min<size_t>(records.size(), ShownOrder::Window);
}

template <class Trace, class Draw>
void TraceShownInOrder(const std::vector<const AnisoSpecimen*>& records, const Trace& trace, const Draw& draw) {
    const auto slot = [](int n) { return static_cast<size_t>(n % ShownOrder::Window); };
    ParallelInOrder(
        0, static_cast<int>(records.size()), ShownOrder::Grain, ShownOrder::Window,
        [&](int n) { trace(slot(n), *records[static_cast<size_t>(n)]); },
        [&](int n) { draw(slot(n), *records[static_cast<size_t>(n)]); });
}

// Text in black "Arial" at the device point of net point (u, v).
void NetLabel(const StereoDraw& draw, const std::string& text, double u, double v, int16_t height,
              int alignment);

// A marker symbol at the device point of net point (u, v), outline pen width 1.
void NetSymbol(const StereoDraw& draw, int16_t code, double u, double v, int16_t size, ColorRef fill,
               ColorRef outline);

// A direction as a marker symbol with a solid outline of the pen width.
void PlotNetDirection(const StereoDraw& draw, double dec, double inc, int16_t code, int16_t size,
                      ColorRef fill, ColorRef outline, int32_t penWidth);

// The colour coding of one draw: the coded value of each unselected shown
// record, in record order, and the range of its scale.
struct StereoCoding {
    bool On = false;
    std::vector<double> Values;
    PlotAxis Axis;
};

// Collects the coded values, chooses the range and draws the colour scale.
// Off (nothing drawn) unless Data and ColorCoding are on and at least one
// unselected shown record exists.
StereoCoding DrawStereoColorScale(const StereoDraw& draw);

// Fill of direction k of the c-th coded record (1-based).
ColorRef CodedFill(const StereoDraw& draw, const StereoCoding& coding, int c, int k);

// Legends and items of the selected foliation and lineation codes.
void DrawFoliLineLegends(const StereoDraw& draw);
void DrawFoliLineItems(const StereoDraw& draw);

// Bootstrap directions and outlines; mean great circles and directions; mean ellipses.
void DrawBootstrapLayer(const StereoDraw& draw);
void DrawMeanDirections(const StereoDraw& draw);
void DrawMeanEllipses(const StereoDraw& draw);
