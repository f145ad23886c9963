/*
 * Draws the contour picture from the densities already in the grid. ContourLevels_Choose turns the
 * largest normalised density into a band step and a level list. ColourNodes then gives each inside
 * node a colour and a band number, BlackenBoundaries (optional) blacks out nodes where the band
 * changes, and DrawRaster puts one pixel per inside node. The order matters: the boundary pass
 * reads the levels that ColourNodes wrote, and it must run before the raster is drawn. The net,
 * the legend bar and the labels go on top.
 */
#include "ContourDrawing.h"

#include "ColorFunctions.h"
#include "DrawPrimitives.h"
#include "Formatting.h"
#include "PlotGeometry.h"
#include "Stereonet.h"

#include <cmath>

namespace {

// 180 - 150 - 1 = 29: grid node 0 lands on pixel 29 and node 300 on pixel 329.
constexpr int PixelOffset = 180 - 300 / 2 - 1; // pixel of grid node (0, 0)
constexpr int LastNode = 300;
constexpr int LatticeStep = 3;
constexpr int MaxBandCount = 14;
using NamedColor::White;
using NamedColor::Yellow;
const NetPlacement ContourNet{180, 180, 300, 300, 2};

// Legend bar: pixels 40..320 across, 350..360 down, labels below it.
constexpr int BarLeft = 40, BarRight = 320, BarTop = 350, BarBottom = 360, LabelTop = 362;

// Floors rather than truncates: Int(-1.5) is -2, Int(2.9) is 2.
float Int(float value) {
    return std::floor(value);
}

void Label(DeviceContext& dc, const std::string& text, int x, int y, int16_t height, int16_t weight,
           int alignment) {
    DrawLabel(dc, text, x, y, height, "Arial", weight, 0, alignment);
}

void ColourNodes(ContourNodeGrid& grid, const ContourPicture& picture, const ContourLevels& levels) {
    const ColorRef colour = ContourDisplayColor(picture.DisplayMode);
    const float s = levels.Step, m = picture.MaxDensity, top = levels.Top;
    for (int i = 0; i <= LastNode; ++i)
        for (int j = 0; j <= LastNode; ++j) {
            ContourNode& node = grid(i, j);
            if (!node.Inside)
                continue;
            const float d = node.Density;
            // With s 3, top 10 and d 7, Int(7/3) is 2, so the banded f is ((2 - 1) 3 + 1) / 10 =
            // 0.4 and Level is 2; continuous mode uses d / M instead.
            float f = picture.DiscreteMode == 1 ? ((Int(d / s) - 1) * s + 1) / top : d / m;
            node.Colour = BlendColors(colour, White, f);
            node.Level = static_cast<int16_t>(Int(d / s));
        }
}

// Outside nodes keep level 0, so the lower and right rim of the circle turns
// black as well, the upper and left one not.
void BlackenBoundaries(ContourNodeGrid& grid) {
    // j + 1 reaches 301, which exists only because the grid is built past 300 by its margin.
    for (int i = 0; i <= LastNode; ++i)
        for (int j = 0; j <= LastNode; ++j)
            if (grid(i, j).Inside && grid(i, j).Level != grid(i, j + 1).Level)
                grid(i, j).Colour = 0;
    // The column pass only adds black; a node blackened by the row pass stays black.
    for (int j = 0; j <= LastNode; ++j)
        for (int i = 0; i <= LastNode; ++i)
            if (grid(i, j).Inside && grid(i, j).Level != grid(i + 1, j).Level)
                grid(i, j).Colour = 0;
}

void DrawRaster(DeviceContext& dc, const ContourNodeGrid& grid) {
    for (int i = 0; i <= LastNode; ++i)
        for (int j = 0; j <= LastNode; ++j)
            if (grid(i, j).Inside)
                dc.SetPixel(i + PixelOffset, j + PixelOffset, grid(i, j).Colour);
}

// The band value of bar position v (0..1 of M): 0 below the first level.
float BandValue(float v, const ContourLevels& levels, float m) {
    // Level 1 is always 1, so any v below 1 / M gives 0.
    if (levels.At(1) / m > v)
        return 0;
    // The first pair of levels whose range holds v decides; past the last slot the value is 1.
    for (int k = 1; k <= levels.Slots - 1; ++k)
        if (InRange(v, levels.At(k) / m, levels.At(k + 1) / m, false))
            return levels.At(k) / static_cast<float>(levels.Top);
    return 1;
}

void DrawLegend(DeviceContext& dc, const ContourPicture& picture, const ContourLevels& levels) {
    const ColorRef colour = ContourDisplayColor(picture.DisplayMode);
    Label(dc, "0", BarLeft, LabelTop, 14, 400, 6);
    float previous = 0;
    int band = 0;
    // Each change of band value labels the next level at that x; with ShowContours, that column
    // becomes a black tick instead of a colour line.
    for (int x = BarLeft; x <= BarRight; ++x) {
        const float v = static_cast<float>(x - BarLeft) / (BarRight - BarLeft);
        float f = BandValue(v, levels, picture.MaxDensity);
        if (f != previous) {
            previous = f;
            ++band;
            Label(dc, NumberText(levels.At(band)), x, LabelTop, 14, 400, 6);
            if (picture.ShowContours) {
                DrawLine(dc, x, BarTop, x, BarBottom, PenStyle::Solid, 0, 1);
                continue;
            }
        }
        // Continuous mode shades the bar by position, not by band.
        if (picture.DiscreteMode == 0)
            f = v;
        DrawLine(dc, x, BarTop, x, BarBottom, PenStyle::Solid, BlendColors(colour, White, f), 1);
    }
}

} // namespace

float ContourLevels::At(int i) const {
    return i >= 1 && i < static_cast<int>(Level.size()) ? Level[static_cast<size_t>(i)] : 0.0f;
}

ContourLevels ContourLevels_Choose(float maxDensity) {
    const float m = maxDensity;
    ContourLevels levels;
    // M = 20: k = 3, 6 and 9 fit (rest 1 each) and the last wins, so s = 2, m = 9, L = 11, T = 19,
    // and the levels are 1, 3, ..., 19.
    if (m >= 10) {
        for (int k = 1; k <= MaxBandCount; ++k) {
            const float step = Int(m / static_cast<float>(k));
            const float rest = m - (static_cast<float>(k) * step + 1);
            if (rest >= 0 && rest <= step) {
                levels.Step = step;
                levels.Bounds = static_cast<int16_t>(k);
            }
        }
    } else {
        levels.Step = 1;
        // below 1 the rule would give no level and a top of 0 to divide by
        levels.Bounds = static_cast<int16_t>(std::max(Int(m) - 1, 0.0f));
    }
    levels.Slots = CInt(Int(m / levels.Step) + 1);
    levels.Top = CInt(levels.Bounds * levels.Step + 1);
    // Sized for the larger of L and m + 1, plus the unused element 0, so At reads every slot;
    // slots beyond m + 1, such as 11 when M = 20, stay 0.
    levels.Level.assign(static_cast<size_t>(std::max<int>(levels.Slots, levels.Bounds + 1) + 1), 0.0f);
    for (int i = 1; i <= levels.Bounds + 1; ++i)
        levels.Level[static_cast<size_t>(i)] = static_cast<float>(CInt((i - 1) * levels.Step + 1));
    return levels;
}

std::string ContourLevels_Caption(const ContourLevels& levels) {
    std::string caption;
    for (int i = 1; i <= levels.Bounds + 1; ++i)
        caption += ' ' + std::to_string(static_cast<int>(levels.At(i)));
    return caption;
}

ColorRef ContourDisplayColor(int16_t displayMode) {
    constexpr ColorRef colours[] = {255, 0xFF00, 0xFF0000, 0xC0C000, 0x800080};
    // Modes 1..5 index the table from 0.
    return displayMode >= 1 && displayMode <= 5 ? colours[displayMode - 1] : 0;
}

std::string DrawContours(DeviceContext& dc, ContourNodeGrid& grid, const ContourPicture& picture) {
    const ContourLevels levels = ContourLevels_Choose(picture.MaxDensity);
    ColourNodes(grid, picture, levels);
    if (picture.ShowContours)
        BlackenBoundaries(grid);
    DrawRaster(dc, grid);
    DrawContourNet(dc, picture.CoorSystem);
    DrawLegend(dc, picture, levels);
    Label(dc, "Max", 328, 348, 14, 400, 0);
    Label(dc, FormatNum(picture.MaxDensity, "0.0"), 328, LabelTop, 14, 400, 0);
    Label(dc, "N = " + FormatNum(picture.DataCount, "0"), 300, 310, 16, 700, 6);
    FillRectangle(dc, BarLeft, BarTop, BarRight, BarBottom, PenStyle::Solid, 0, 0, 1);
    return ContourLevels_Caption(levels);
}

void DrawContourNet(DeviceContext& dc, int16_t /*coorSystem*/) {
    // the frame reads the same in every coordinate system
    DrawNetFrame(dc, ContourNet, 0, 14);
}

void PlotContourData(DeviceContext& dc, const List1<ContourNode>& data, int count, int16_t displayMode) {
    struct Marker {
        int16_t Symbol;
        int16_t Size;
    };
    // Modes 3 and 4 share one marker.
    constexpr Marker markers[] = {{1, 5}, {2, 5}, {3, 6}, {3, 6}, {1, 5}};
    if (displayMode < 1 || displayMode > 5)
        return;
    const Marker& marker = markers[displayMode - 1];
    for (int n = 1; n <= count && n <= data.UBound(); ++n) {
        int32_t penWidth = 0;
        PlotDirection(dc, ContourNet, data[n].Dec, data[n].Inc, marker.Symbol, marker.Size,
                      ContourDisplayColor(displayMode), 0, penWidth, PenStyle::Solid);
    }
}

void DrawContourGridPoints(DeviceContext& dc, const ContourNodeGrid& grid) {
    // Same step of 3 as the density count's lattice, so the dots mark the counted nodes.
    for (int i = 0; i <= LastNode; i += LatticeStep)
        for (int j = 0; j <= LastNode; j += LatticeStep)
            if (grid(i, j).Inside)
                dc.SetPixel(i + PixelOffset, j + PixelOffset, Yellow);
}
