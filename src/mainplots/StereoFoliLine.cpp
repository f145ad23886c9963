// Foliations (planes, poles, strike ticks) and lineations of the codes chosen
// in the main window's code lists, and their legends.
#include "Directions.h"
#include "DrawPrimitives.h"
#include "Formatting.h"
#include "SpecimenResults.h"
#include "StereoLayers.h"
#include "StereonetCurves.h"

namespace {

constexpr int AlignLeftBaseline = 24;
constexpr int16_t StrikeTickBase = 1000;

// Five shapes and five line styles exist; later entries cycle through them so
// that every listed code stays visible.
int16_t PoleSymbol(int j) {
    // j 1..5 give symbols 31..35, and j 6 starts again at 31.
    return static_cast<int16_t>(30 + (j - 1) % 5 + 1);
}

int16_t LineationSymbol(int j) {
    // Likewise j 1..5 give 11..15, and j 6 gives 11 again.
    return static_cast<int16_t>(10 + (j - 1) % 5 + 1);
}

NetPen PlanePen(int j, ColorRef color) {
    if (j == 1)
        return {PenStyle::Solid, 3, color};
    // The first code draws solid at width 3; later codes cycle style (j - 2) % 4 + 1 at width 1,
    // so j 2 gives 1, j 5 gives 4 and j 6 gives 1 again.
    return {(j - 2) % 4 + 1, 1, color};
}

bool AnyFoliationItem(const StereoOptions& o) {
    return o.Foli[1] || o.Foli[2] || o.Foli[3];
}

void DrawFoliationLegend(const StereoDraw& draw) {
    const StereoOptions& o = draw.Options;
    const int16_t height = ScaledSize(o.Placement.FontSize, 1.1);
    // Rows start at net y -0.85 and step down 0.1. An unselected code takes no row but keeps its
    // number j, so its symbol and pen match those on the net.
    double y = -0.85;
    for (size_t e = 0; e < o.FoliCodes.size(); ++e) {
        const int j = static_cast<int>(e) + 1;
        if (!o.FoliCodes[e].Selected)
            continue;
        double x = 0.68;
        // The label is written only if planes, poles or strike ticks are on; each written item
        // shifts the next one 0.12 to the right.
        if (AnyFoliationItem(o)) {
            NetLabel(draw, o.FoliCodes[e].Text, x, y, height, AlignLeftBaseline);
            x = x + 0.12;
        }
        if (o.Foli[2]) {
            NetSymbol(draw, PoleSymbol(j), x, y + 0.04, ScaledSize(o.Placement.SymbolSize, 1.2),
                      StereoColor::White, StereoColor::Teal);
            x = x + 0.12;
        }
        if (o.Foli[1]) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            // The sample line runs from x - 0.05 to x + 0.15 in net units and is mapped to device
            // units before DrawLine.
            MapNetPoint(draw.Net, x - 0.05, y + 0.04, x1, y1);
            MapNetPoint(draw.Net, x + 0.15, y + 0.04, x2, y2);
            const NetPen pen = PlanePen(j, StereoColor::Teal);
            DrawLine(draw.Dc, x1, y1, x2, y2, pen.Style, pen.Color, pen.Width);
        }
        y = y - 0.1;
    }
}

void DrawLineationLegend(const StereoDraw& draw) {
    const StereoOptions& o = draw.Options;
    const int16_t height = ScaledSize(o.Placement.FontSize, 1.1);
    double y = -0.85;
    for (size_t e = 0; e < o.LineCodes.size(); ++e) {
        if (!o.LineCodes[e].Selected)
            continue;
        // Lineation rows sit in their own column from x 1.15, to the right of the foliation column
        // at 0.68.
        NetLabel(draw, o.LineCodes[e].Text, 1.15, y, height, AlignLeftBaseline);
        NetSymbol(draw, LineationSymbol(static_cast<int>(e) + 1), 1.27, y + 0.04, o.Placement.SymbolSize,
                  StereoColor::White, StereoColor::Purple);
        y = y - 0.1;
    }
}

void StrikeTick(const StereoDraw& draw, double azimuth, ColorRef color) {
    // The symbol code carries the rounded azimuth, so 45 degrees gives 1045.
    const int16_t code = static_cast<int16_t>(StrikeTickBase + CInt(azimuth));
    PlotNetDirection(draw, azimuth, 0, code, draw.Options.Placement.SymbolSize, StereoColor::White, color, 0);
}

// One tick in the unselected pass (dip direction - 90), both ends of the
// strike line in the selected pass.
void StrikeTicks(const StereoDraw& draw, double poleDec, bool selected, ColorRef color) {
    if (!selected) {
        double a = poleDec + 90;
        if (a >= 360)
            a = a - 360;
        StrikeTick(draw, a, color);
        return;
    }
    // For example, poleDec 45 gives 315 after the wrap, and the opposite end gives 495, wrapped to
    // 135.
    double a = poleDec - 90;
    if (a < 0)
        a = a + 360;
    StrikeTick(draw, a, color);
    a = a + 180;
    if (a >= 360)
        a = a - 360;
    StrikeTick(draw, a, color);
}

// The planes of the record's codes, in the order DrawFoliations draws them;
// each trace is used once. visit(j, poleDec, poleInc).
template <class Visit> void ForEachPlane(const StereoOptions& o, const AnisoSpecimen& record, Visit visit) {
    // Codes form the outer loop and the record's two slots the inner one; a record whose two slots
    // both match one code yields two planes.
    for (size_t e = 0; e < o.FoliCodes.size(); ++e) {
        for (int k = 1; k <= 2; ++k) {
            if (!o.FoliCodes[e].Selected || !SameCode(o.FoliCodes[e].Text, record.FoliCode[k]))
                continue;
            double poleDec = 0;
            double poleInc = 0;
            PoleToPlane(record.FoliAzCur[k], record.FoliDipCur[k], poleDec, poleInc);
            visit(static_cast<int>(e) + 1, poleDec, poleInc);
        }
    }
}

// A record's traced planes, in ForEachPlane's order.
struct PlaneTraces {
    std::vector<NetCurveTrace> Curves;
    size_t Count = 0;
};

void TracePlanes(const StereoDraw& draw, const AnisoSpecimen& record, bool selected, PlaneTraces& planes) {
    // Curves only grows; Count marks how many entries hold this record's traces, so a repeated
    // call overwrites from the start instead of appending.
    planes.Count = 0;
    ForEachPlane(draw.Options, record, [&](int j, double poleDec, double poleInc) {
        if (planes.Count == planes.Curves.size())
            planes.Curves.emplace_back();
        // The trace takes the same style that PlanePen gives at drawing, so the dash pattern
        // matches the legend's.
        TraceCircleOnNet(planes.Curves[planes.Count++], draw.Net, 2, false, poleDec, poleInc,
                         PlanePen(j, selected ? StereoColor::Yellow : StereoColor::Teal).Style);
    });
}

void DrawFoliations(const StereoDraw& draw, const AnisoSpecimen& record, bool selected, const PlaneTraces& planes) {
    const StereoOptions& o = draw.Options;
    const ColorRef color = selected ? StereoColor::Yellow : StereoColor::Teal;
    size_t traced = 0;
    ForEachPlane(o, record, [&](int j, double poleDec, double poleInc) {
        // traced walks Curves in the order TracePlanes filled them, because both go through
        // ForEachPlane. The caller traces whenever Foli[0] and Foli[1] are both on, which is the
        // only case that reaches this line.
        if (o.Foli[1])
            DrawNetCurve(draw.Dc, planes.Curves[traced++], PlanePen(j, color));
        if (o.Foli[2])
            PlotNetDirection(draw, poleDec, poleInc, PoleSymbol(j), ScaledSize(o.Placement.SymbolSize, 1.2),
                             StereoColor::White, color, 0);
        if (o.Foli[3])
            StrikeTicks(draw, poleDec, selected, color);
    });
}

void DrawLineations(const StereoDraw& draw, const AnisoSpecimen& record, bool selected) {
    const StereoOptions& o = draw.Options;
    const ColorRef color = selected ? StereoColor::Yellow : StereoColor::Purple;
    for (size_t e = 0; e < o.LineCodes.size(); ++e) {
        for (int k = 1; k <= 2; ++k) {
            if (!o.LineCodes[e].Selected || !SameCode(o.LineCodes[e].Text, record.LineCode[k]))
                continue;
            PlotNetDirection(draw, record.LineTrendCur[k], record.LinePlungeCur[k],
                             LineationSymbol(static_cast<int>(e) + 1), o.Placement.SymbolSize,
                             StereoColor::White, color, 0);
        }
    }
}

} // namespace

void DrawFoliLineLegends(const StereoDraw& draw) {
    // Foli[0] turns foliations on and Foli[4] lineations; Foli[1..3] choose planes, poles and
    // strike ticks.
    if (draw.Options.Foli[0])
        DrawFoliationLegend(draw);
    if (draw.Options.Foli[4])
        DrawLineationLegend(draw);
}

void DrawFoliLineItems(const StereoDraw& draw) {
    const StereoOptions& o = draw.Options;
    const int16_t system = o.CoorSystem;
    // planes and lineations are not oriented in the specimen system
    if (system < 2 || system > 4)
        return;
    if (!o.Foli[0] && !o.Foli[4])
        return;
    const bool tracePlanes = o.Foli[0] && o.Foli[1];
    // The unselected pass runs first, so the selected records, in yellow, are drawn over the
    // others.
    for (bool selected : {false, true}) {
        const std::vector<const AnisoSpecimen*> records = ShownRecords(draw, selected);
        // Each slot gets one PlaneTraces, so the draw callback finds the curves that the trace
        // callback made for that record.
        std::vector<PlaneTraces> planes(ShownSlots(records));
        TraceShownInOrder(
            records,
            [&](size_t slot, const AnisoSpecimen& record) {
                if (tracePlanes)
                    TracePlanes(draw, record, selected, planes[slot]);
            },
            [&](size_t slot, const AnisoSpecimen& record) {
                if (o.Foli[0])
                    DrawFoliations(draw, record, selected, planes[slot]);
                if (o.Foli[4])
                    DrawLineations(draw, record, selected);
            });
    }
}
