// The stereonet of the main window: the order of its layers, the caption and
// the specimens' principal directions.
#include "AnisoViewStereo.h"

#include "DrawPrimitives.h"
#include "Formatting.h"
#include "MarkerSymbols.h"
#include "ParallelFor.h"
#include "StereoLayers.h"
#include "StereonetCurves.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

// Used for the caption's left column at u = -1.1 and for the axis legend; AlignRightBaseline is
// used for the right column at u = 1.1.
constexpr int AlignLeftBaseline = 24;
constexpr int AlignRightBaseline = 26;

// Entry 0 is empty so that CoorSystem 1 to 4 indexes its name directly.
const std::array<const char*, 5> SystemNames{"", "Specimen", "Geographic", "Paleogeographic", "Tectonic"};
const std::array<const char*, 4> AxisLegend{"", "Max", "Int", "Min"};

int16_t AxisSymbolSize(const StereoDraw& draw, int k) {
    const int16_t size = draw.Options.Placement.SymbolSize;
    // Direction 3 draws 1.2 times larger; the legend and the data symbols both use this, so they
    // match.
    return k == 3 ? ScaledSize(size, 1.2) : size;
}

int16_t CountShown(const StereoDraw& draw) {
    // Only records that IsShownIn accepts are counted, so "N = " matches the symbols drawn rather
    // than draw.N.
    int16_t count = 0;
    for (int i = 1; i <= draw.N; ++i)
        if (IsShownIn(draw, draw.Specimens[i]))
            ++count;
    return count;
}

void DrawCaption(const StereoDraw& draw) {
    const int16_t height = ScaledSize(draw.Options.Placement.FontSize, 1.1);
    const int16_t system = draw.Options.CoorSystem;
    // A system outside 1 to 4 leaves the first caption line blank instead of indexing out of
    // range.
    const char* name = system >= 1 && system <= 4 ? SystemNames[static_cast<size_t>(system)] : "";
    NetLabel(draw, name, -1.1, 0.9, height, AlignLeftBaseline);
    NetLabel(draw, "Coordinate", -1.1, 0.8, height, AlignLeftBaseline);
    NetLabel(draw, "System", -1.1, 0.7, height, AlignLeftBaseline);
    NetLabel(draw, "Equal-Area", 1.1, 0.9, height, AlignRightBaseline);
    NetLabel(draw, "Projection", 1.1, 0.8, height, AlignRightBaseline);
    NetLabel(draw, "N = " + std::to_string(CountShown(draw)), 1.1, 0.7, height, AlignRightBaseline);
}

// Checked directions stack without gaps from the bottom left of the net.
void DrawAxisLegend(const StereoDraw& draw) {
    const int16_t height = ScaledSize(draw.Options.Placement.FontSize, 1.1);
    // y drops by 0.1 only for a checked direction, which is what closes the gaps; the symbol sits
    // 0.04 above the label's baseline.
    double y = -0.85;
    for (int k = 1; k <= 3; ++k) {
        if (!draw.Options.K[static_cast<size_t>(k)])
            continue;
        NetLabel(draw, AxisLegend[static_cast<size_t>(k)], -0.95, y, height, AlignLeftBaseline);
        NetSymbol(draw, static_cast<int16_t>(k), -1.05, y + 0.04, AxisSymbolSize(draw, k), AxisColor(k),
                  StereoColor::Black);
        y = y - 0.1;
    }
}

// Curves of the shown records' directions, traced on all cores and drawn in
// record order. trace(trace, record, k) traces the curve of direction k.
void DrawShownCurves(const StereoDraw& draw, bool selected, const std::array<bool, 4>& directions,
                     const std::function<void(NetCurveTrace&, const AnisoSpecimen&, int)>& trace) {
    const std::vector<const AnisoSpecimen*> records = ShownRecords(draw, selected);
    // Three traces are kept per slot, one per direction, even when a direction is unchecked.
    // Example: slot 2 and direction 3 use index 2 * 3 + 2 = 8.
    std::vector<NetCurveTrace> traces(ShownSlots(records) * 3);
    const auto curve = [&](size_t slot, int k) -> NetCurveTrace& {
        return traces[slot * 3 + static_cast<size_t>(k - 1)];
    };
    TraceShownInOrder(
        records,
        [&](size_t slot, const AnisoSpecimen& record) {
            for (int k = 1; k <= 3; ++k)
                if (directions[static_cast<size_t>(k)])
                    trace(curve(slot, k), record, k);
        },
        [&](size_t slot, const AnisoSpecimen&) {
            for (int k = 1; k <= 3; ++k)
                if (directions[static_cast<size_t>(k)])
                    DrawNetCurve(draw.Dc, curve(slot, k),
                                 NetPen{PenStyle::Solid, 1, selected ? StereoColor::Yellow : AxisColor(k)});
        });
}

void DrawSpecimenGreatCircles(const StereoDraw& draw) {
    // The unselected pass runs first, so selected great circles end up on top.
    for (bool selected : {false, true})
        DrawShownCurves(draw, selected, draw.Options.GC,
                        [&](NetCurveTrace& trace, const AnisoSpecimen& record, int k) {
                            TraceCircleOnNet(trace, draw.Net, 2, false, record.Re.Dec[k], record.Re.Inc[k],
                                             PenStyle::Solid);
                        });
}

// The line joins exactly the records whose symbols are drawn; any other
// record is left out rather than leaving a vertex where no symbol stands.
void DrawConnectingLines(const StereoDraw& draw) {
    for (int k = 1; k <= 3; ++k) {
        if (!draw.Options.K[static_cast<size_t>(k)])
            continue;
        List1<POINT> points;
        // The points are one polyline per checked direction, in record order.
        for (int i = 1; i <= draw.N; ++i) {
            const AnisoSpecimen& record = draw.Specimens[i];
            if (!IsShownIn(draw, record))
                continue;
            double x = 0;
            double y = 0;
            ProjectToDevice(draw.Net, record.Re.Dec[k], record.Re.Inc[k], x, y);
            points.Append(POINT{DeviceUnits(x), DeviceUnits(y)});
        }
        DrawPolyline(draw.Dc, points, PenStyle::Solid, AxisColor(k), 1);
    }
}

void DrawSpecimenEllipses(const StereoDraw& draw, bool selected) {
    const int16_t component = draw.Options.Component;
    // Components other than 1 and 2 draw no ellipses at all.
    if (component != 1 && component != 2)
        return;
    DrawShownCurves(draw, selected, draw.Options.K, [&](NetCurveTrace& trace, const AnisoSpecimen& record, int k) {
        // semi-angles of the shown component; the axes as evaluated in the shown
        // system, which the evaluation writes into Re like the directions: the
        // stored Vec is the specimen frame's and would turn the ellipse away from its symbol
        const AnisoResult& block = component == 1 ? record.Re : record.Im;
        TraceConfidenceEllipse(trace, draw.Net, false, block.EllA[k], block.EllB[k], 0, static_cast<int16_t>(k),
                               record.Re.VecCur, PenStyle::Solid);
    });
}

// The evaluation writes the shown component's directions into Re, so the
// symbols always stand at Re's directions. Which records show and where their
// symbols stand is worked out on all cores; the drawing keeps the records' order.
void DrawSpecimenSymbols(const StereoDraw& draw, bool selected, const StereoCoding& coding) {
    struct RecordSymbols {
        bool Shown = false;
        std::array<SymbolPoint, 4> At; // by direction 1..3
    };
    // Indexed by record number, so slot i is record i. Slot 0 keeps Shown false and the drawing
    // loop skips it; a negative N still leaves one slot.
    std::vector<RecordSymbols> symbols(static_cast<size_t>(std::max<int>(draw.N, 0)) + 1);
    // Each task writes only its own slot, so no two tasks share an entry. At is filled only for
    // checked directions of shown records.
    ParallelFor(1, draw.N + 1, 1024, [&](int i) {
        const AnisoSpecimen& record = draw.Specimens[i];
        RecordSymbols& entry = symbols[static_cast<size_t>(i)];
        entry.Shown = IsShownIn(draw, record, selected);
        for (int k = 1; k <= 3 && entry.Shown; ++k)
            if (draw.Options.K[static_cast<size_t>(k)])
                entry.At[static_cast<size_t>(k)] =
                    DirectionSymbolPoint(draw.Net, record.Re.Dec[k], record.Re.Inc[k]);
    });
    // coded is the 1-based position among shown records, which CodedFill receives in place of the
    // record number.
    int coded = 0;
    for (const RecordSymbols& entry : symbols) {
        if (!entry.Shown)
            continue;
        ++coded;
        for (int k = 1; k <= 3; ++k) {
            if (!draw.Options.K[static_cast<size_t>(k)])
                continue;
            ColorRef fill = AxisColor(k);
            // Yellow for the selected pass outranks colour coding, which outranks the plain axis
            // colour.
            if (selected)
                fill = StereoColor::Yellow;
            else if (coding.On)
                fill = CodedFill(draw, coding, coded, k);
            const SymbolPoint at = entry.At[static_cast<size_t>(k)];
            int32_t penWidth = 0;
            DrawSymbol(draw.Dc, static_cast<int16_t>(k), at.X, at.Y, AxisSymbolSize(draw, k), fill,
                       StereoColor::Black, penWidth, PenStyle::Solid);
        }
    }
}

void DrawSpecimenLayers(const StereoDraw& draw, const StereoCoding& coding) {
    const StereoOptions& o = draw.Options;
    if (o.Data)
        DrawSpecimenGreatCircles(draw);
    // A connecting line needs at least two records.
    if (o.Data && o.DataLines && draw.N > 1)
        DrawConnectingLines(draw);
    const bool ellipses = o.Data && o.DataEllipses;
    // Ellipses and symbols run in the unselected pass and then the selected pass, so selected
    // records' ellipses and symbols lie over all others; great circles and lines stay below both.
    for (bool selected : {false, true}) {
        if (ellipses)
            DrawSpecimenEllipses(draw, selected);
        if (o.Data)
            DrawSpecimenSymbols(draw, selected, coding);
    }
}

} // namespace

std::vector<const AnisoSpecimen*> ShownRecords(const StereoDraw& draw, bool selected) {
    std::vector<const AnisoSpecimen*> records;
    // The pointers point into draw.Specimens and are valid only as long as that list lives
    // unchanged.
    ForEachShown(draw, selected, [&](const AnisoSpecimen& record) { records.push_back(&record); });
    return records;
}

ColorRef AxisColor(int k) {
    // Slot 0 is a placeholder, so k must be 1 to 3 for a colour; a k beyond 3 indexes outside the
    // array.
    static constexpr std::array<ColorRef, 4> colors{0, StereoColor::Red, StereoColor::Green,
                                                    StereoColor::Blue};
    return colors[static_cast<size_t>(k)];
}

void NetLabel(const StereoDraw& draw, const std::string& text, double u, double v, int16_t height,
              int alignment) {
    double x = 0;
    double y = 0;
    // (u, v) are net coordinates mapped to device units through MapNetPoint; the caption uses
    // values around plus or minus 1.1.
    MapNetPoint(draw.Net, u, v, x, y);
    DrawLabel(draw.Dc, text, x, y, height, "Arial", 400, StereoColor::Black, alignment);
}

void NetSymbol(const StereoDraw& draw, int16_t code, double u, double v, int16_t size, ColorRef fill,
               ColorRef outline) {
    double x = 0;
    double y = 0;
    MapNetPoint(draw.Net, u, v, x, y);
    int32_t penWidth = 0;
    DrawSymbol(draw.Dc, code, static_cast<float>(x), static_cast<float>(y), size, fill, outline, penWidth,
               PenStyle::Solid);
}

void PlotNetDirection(const StereoDraw& draw, double dec, double inc, int16_t code, int16_t size,
                      ColorRef fill, ColorRef outline, int32_t penWidth) {
    // A pass-through to PlotDirection with this draw's device and net and a solid pen.
    PlotDirection(draw.Dc, draw.Net, dec, inc, code, size, fill, outline, penWidth, PenStyle::Solid);
}

void AnisoView_DisplayStereo(DeviceContext& hDC, const SpecimenList& Specimens, int16_t N,
                             const StereoOptions& options, PlotAxis& colorAxis) {
    const StereoPlacement& p = options.Placement;
    // The net uses the placement's diameter as both its width and its height.
    const StereoDraw draw{hDC, Specimens, N, options, NetPlacement{p.X0, p.Y0, p.Diameter, p.Diameter, 2}};

    // Layers go from back to front: frame, caption, legends, foliation and lineation items,
    // bootstrap, colour scale, specimen layers, and the means last on top.
    hDC.SetBkMode(BkMode::Transparent);
    DrawNetFrame(hDC, draw.Net, StereoColor::Black, p.FontSize);
    if (options.Caption)
        DrawCaption(draw);
    if (options.Legend) {
        DrawAxisLegend(draw);
        DrawFoliLineLegends(draw);
    }
    DrawFoliLineItems(draw);
    // The bootstrap layer is drawn only for 100 records or fewer.
    if (N <= 100)
        DrawBootstrapLayer(draw);
    const StereoCoding coding = DrawStereoColorScale(draw);
    // colorAxis is written only when colour coding is on; otherwise the caller's axis stays as it
    // was.
    if (coding.On)
        colorAxis = coding.Axis;
    DrawSpecimenLayers(draw, coding);
    DrawMeanDirections(draw);
    DrawMeanEllipses(draw);
}
