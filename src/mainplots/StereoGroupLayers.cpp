// Group results on the stereonet: bootstrap clouds and outlines, the mean
// directions with their great circles, and the mean confidence ellipses.
#include "GroupStats.h"
#include "StereoLayers.h"
#include "StereonetCurves.h"

#include <algorithm>
#include <array>

namespace {

// Upper bound on the bootstrap directions drawn for each principal direction; the drawing loop
// also stops at the shortest of the three lists.
constexpr int BootReplicates = 500;
// Upper bound on the outline points taken from each bootstrap ellipse list.
constexpr int BootOutlinePoints = 200;

// Kmax's cloud uses size 1, the others 3, so the densest cloud stays light.
constexpr std::array<int16_t, 4> BootSymbolSize{0, 1, 3, 3};
// Element 0 is unused, so k 1..3 index the outline colours directly, as in BootSymbolSize.
constexpr std::array<ColorRef, 4> BootOutlineColor{0, 0x000080, 0x008000, 0x800000};

// Any k other than 1 or 2 selects the third list, so callers pass only 1..3.
const List1<ContourNode>& BootDirs(int k) {
    return k == 1 ? BootDirs1 : (k == 2 ? BootDirs2 : BootDirs3);
}

const List1<ContourNode>& BootEllipse(int k) {
    return k == 1 ? BootEllipse1 : (k == 2 ? BootEllipse2 : BootEllipse3);
}

void DrawBootDirections(const StereoDraw& draw) {
    // Stopping at the shortest list keeps index i valid in all three. For example, with 500
    // replicates but only 480 entries in BootDirs2, 480 triples are drawn.
    const int count = std::min({BootReplicates, BootDirs1.UBound(), BootDirs2.UBound(), BootDirs3.UBound()});
    // Replicates form the outer loop and axes the inner one, so each replicate's Kmin symbol is
    // drawn after its Kmax and Kint symbols and lies on top of them.
    for (int i = 1; i <= count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            const ContourNode& node = BootDirs(k)[i];
            PlotNetDirection(draw, node.Dec, node.Inc, static_cast<int16_t>(k),
                             BootSymbolSize[static_cast<size_t>(k)], AxisColor(k), AxisColor(k), 0);
        }
    }
}

void DrawBootOutlines(const StereoDraw& draw) {
    for (int k = 1; k <= 3; ++k) {
        const List1<ContourNode>& outline = BootEllipse(k);
        List1<double> decs;
        List1<double> incs;
        // At most 200 points are copied. An empty outline list gives empty paths to
        // DrawDirectionPath.
        for (int i = 1; i <= std::min(BootOutlinePoints, outline.UBound()); ++i) {
            decs.Append(outline[i].Dec);
            incs.Append(outline[i].Inc);
        }
        DrawDirectionPath(draw.Dc, draw.Net, decs, incs,
                          NetPen{PenStyle::Solid, 1, BootOutlineColor[static_cast<size_t>(k)]});
    }
}

// Kmin's mean symbol is scaled 1.5 from the base size, and Kmax and Kint 1.3.
int16_t MeanSymbolSize(const StereoDraw& draw, int k) {
    return ScaledSize(draw.Options.Placement.SymbolSize, k == 3 ? 1.5 : 1.3);
}

} // namespace

// The lists hold directions only after a bootstrap ran; before that they would
// put every symbol at north.
void DrawBootstrapLayer(const StereoDraw& draw) {
    if (!BootResultsValid)
        return;
    if (draw.Options.Bootstrap)
        DrawBootDirections(draw);
    if (draw.Options.BootstrapEllipses)
        DrawBootOutlines(draw);
}

void DrawMeanDirections(const StereoDraw& draw) {
    const StereoOptions& o = draw.Options;
    // A GroupN of 0 or less means there is no group mean, so nothing is drawn.
    if (GroupMean.GroupN <= 0 || !o.Mean)
        return;
    const AnisoResult& mean = GroupMean.Re;
    // Great circles are drawn before the symbols so that the mean symbols lie on top of them.
    for (int k = 1; k <= 3; ++k)
        if (o.GC[static_cast<size_t>(k)])
            DrawCircleOnNet(draw.Dc, draw.Net, 1, false, mean.Dec[k], mean.Inc[k],
                            NetPen{PenStyle::Solid, 2, AxisColor(k)});
    // Mean symbols are white, with the axis colour as a width-2 outline, unlike the bootstrap
    // symbols filled in the axis colour.
    for (int k = 1; k <= 3; ++k)
        if (o.K[static_cast<size_t>(k)])
            PlotNetDirection(draw, mean.Dec[k], mean.Inc[k], static_cast<int16_t>(k), MeanSymbolSize(draw, k),
                             StereoColor::White, AxisColor(k), 2);
}

// Groups below five have no confidence ellipses.
void DrawMeanEllipses(const StereoDraw& draw) {
    const StereoOptions& o = draw.Options;
    if (GroupMean.GroupN < 5 || !o.MeanEllipses)
        return;
    const AnisoResult& mean = GroupMean.Re;
    // Each ellipse gets its own EllA/EllB/EllC terms but the same mean.Vec.
    for (int k = 1; k <= 3; ++k)
        if (o.K[static_cast<size_t>(k)])
            DrawConfidenceEllipse(draw.Dc, draw.Net, false, mean.EllA[k], mean.EllB[k], mean.EllC[k],
                                  static_cast<int16_t>(k), mean.Vec,
                                  NetPen{PenStyle::Solid, 1, AxisColor(k)});
}
