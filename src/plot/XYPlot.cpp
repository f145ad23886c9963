#include "XYPlot.h"

#include "ColorFunctions.h"
#include "DrawPrimitives.h"
#include "Formatting.h"
#include "MarkerSymbols.h"
#include "PlotGeometry.h"
#include "SegmentClipping.h"

#include <cmath>

namespace {

constexpr int16_t RightHalfTick = 42;
constexpr int16_t UpperHalfTick = 62;
constexpr int16_t LowerHalfTick = 61;

// What depends on the sign of the frame height (devices whose y grows upwards).
struct Orientation {
    int16_t XTickSymbol;
    int XLabelAlign;
    int YLabelAlign;
    double XTitleV;
};

Orientation OrientationOf(const PlotFrame& frame) {
    if (frame.Height < 0)
        return {LowerHalfTick, 30, 2, -0.04};
    return {UpperHalfTick, 6, 26, -0.16};
}

int Sign(double v) {
    return (v > 0) - (v < 0);
}

double Unit(const PlotAxis& axis, double t) {
    return (t - axis.Min) / (axis.Max - axis.Min);
}

int16_t Scaled(int16_t fontSize, double factor) {
    return CInt(fontSize * factor);
}

class XYPlotPainter {
public:
    XYPlotPainter(DeviceContext& dc, const PlotFrame& frame, const XYPlotData& data, const PlotAxis& x,
                  const PlotAxis& y, const PlotAxis& z, const XYPlotLayers& layers, const XYPlotStyle& style)
        : mDc(dc), mFrame(frame), mData(data), mX(x), mY(y), mZ(z), mLayers(layers), mStyle(style),
          mOrientation(OrientationOf(frame)) {}

    void DrawFrameLayer() const;
    void DrawLineLayer() const;
    void DrawSymbolLayer() const;
    void DrawColorScale() const;

private:
    void DrawZeroLines() const;
    void DrawXTicks() const;
    void DrawYTicks() const;
    void DrawPiece(const List1<double>& xs, const List1<double>& ys, int first, int last) const;
    ColorRef FillColor(int i) const;

    DeviceContext& mDc;
    const PlotFrame& mFrame;
    const XYPlotData& mData;
    const PlotAxis& mX;
    const PlotAxis& mY;
    const PlotAxis& mZ;
    const XYPlotLayers& mLayers;
    const XYPlotStyle& mStyle;
    Orientation mOrientation;
};

void XYPlotPainter::DrawFrameLayer() const {
    DrawFrameBackground(mDc, mFrame);
    DrawFrameLabel(mDc, mFrame, mStyle.PlotTitle, 0.45, 1.08, Scaled(mStyle.FontSize, 1.5), 700,
                   mStyle.TitleColor, 30);
    DrawZeroLines();
    if (mLayers.Diagonal)
        DrawFrameLine(mDc, mFrame, 0, 0, 1, 1, PenStyle::Dash, mStyle.AxisColor, mStyle.AxisWidth);
    DrawXTicks();
    DrawFrameLabel(mDc, mFrame, PlotAxisTitle(mX), 0.5, mOrientation.XTitleV, Scaled(mStyle.FontSize, 1.1), 600,
                   mStyle.AxisColor, 30);
    DrawYTicks();
    DrawFrameLabelRotated(mDc, mFrame, PlotAxisTitle(mY), -0.14, 0.5, mStyle.FontSize, 600, mStyle.AxisColor, 30);
    DrawFrameOutline(mDc, mFrame, mStyle.AxisColor, mStyle.AxisWidth);
}

void XYPlotPainter::DrawZeroLines() const {
    // a limit of exactly 0 differs in sign from the other, so the line runs along that edge
    if (mX.ZeroLine && Sign(mX.Min) != Sign(mX.Max)) {
        const double u = -mX.Min / (mX.Max - mX.Min);
        DrawFrameLine(mDc, mFrame, u, 0, u, 1, PenStyle::Solid, mStyle.AxisColor, mStyle.AxisWidth);
    }
    if (mY.ZeroLine && Sign(mY.Min) != Sign(mY.Max)) {
        const double v = -mY.Min / (mY.Max - mY.Min);
        DrawFrameLine(mDc, mFrame, 0, v, 1, v, PenStyle::Solid, mStyle.AxisColor, mStyle.AxisWidth);
    }
}

void XYPlotPainter::DrawXTicks() const {
    const ColorRef color = mStyle.AxisColor;
    std::vector<AxisLabel> labels;
    WalkTicks(mX.Min, mX.Max, mX.MinTick, mX.Major,
              [&](double t) { labels.push_back(AxisLabelAt(mFrame, mX, t, TickLabelText(mX, t), -0.015)); });
    const std::vector<bool> drawn = LabelsThatFit(mDc, labels, mStyle.FontSize, 400);
    size_t label = 0;
    WalkTicks(mX.Min, mX.Max, mX.MinTick, mX.Major, [&](double t) {
        const double u = Unit(mX, t);
        // every tick keeps its mark; only labels that would overlap are left out
        if (drawn[label++])
            DrawFrameLabel(mDc, mFrame, labels[label - 1].Text, u, -0.015, mStyle.FontSize, 400, color,
                           mOrientation.XLabelAlign);
        // the major x grid takes the axis colour, the other grids grey
        if (mLayers.XMajorGrid)
            DrawFrameLine(mDc, mFrame, u, 0, u, 1, PenStyle::Dot, color, mStyle.AxisWidth);
        DrawFrameTick(mDc, mFrame, mOrientation.XTickSymbol, u, 0, TickSize(mFrame.Width, 30), color);
    });
    if (mX.Minor == 0)
        return;
    WalkTicks(mX.Min, mX.Max, mX.MinTick, mX.Minor, [&](double t) {
        const double u = Unit(mX, t);
        if (mLayers.XMinorGrid)
            DrawFrameLine(mDc, mFrame, u, 0, u, 1, PenStyle::Dot, GrayColor(128), mStyle.AxisWidth);
        DrawFrameTick(mDc, mFrame, mOrientation.XTickSymbol, u, 0, TickSize(mFrame.Width, 60), color);
    });
}

void XYPlotPainter::DrawYTicks() const {
    const ColorRef color = mStyle.AxisColor;
    WalkTicks(mY.Min, mY.Max, mY.MinTick, mY.Major, [&](double t) {
        const double v = Unit(mY, t);
        DrawFrameLabel(mDc, mFrame, TickLabelText(mY, t), -0.02, v - 0.015, mStyle.FontSize, 400, color,
                       mOrientation.YLabelAlign);
        if (mLayers.YMajorGrid)
            DrawFrameLine(mDc, mFrame, 0, v, 1, v, PenStyle::Dot, GrayColor(128), mStyle.AxisWidth);
        // the y ticks take their length from the frame width too
        DrawFrameTick(mDc, mFrame, RightHalfTick, 0, v, TickSize(mFrame.Width, 30), color);
    });
    if (mY.Minor == 0)
        return;
    WalkTicks(mY.Min, mY.Max, mY.MinTick, mY.Minor, [&](double t) {
        const double v = Unit(mY, t);
        if (mLayers.YMinorGrid)
            DrawFrameLine(mDc, mFrame, 0, v, 1, v, PenStyle::Dot, GrayColor(128), mStyle.AxisWidth);
        DrawFrameTick(mDc, mFrame, RightHalfTick, 0, v, TickSize(mFrame.Width, 60), color);
    });
}

void XYPlotPainter::DrawLineLayer() const {
    List1<double> px, py;
    for (double v : {mX.Min, mX.Max, mX.Max, mX.Min})
        px.Append(v);
    for (double v : {mY.Min, mY.Min, mY.Max, mY.Max})
        py.Append(v);
    List1<double> ox, oy;
    ClipPolylineToRect(mData.X, mData.Y, px, py, ox, oy);

    // runs of points inside the frame (border included) are drawn; outside runs are not
    const auto inside = [&](int i) { return PointInRect(ox[i], oy[i], mX.Min, mY.Min, mX.Max, mY.Max); };
    int first = 1;
    for (int i = 1; i <= ox.UBound(); ++i) {
        if (i < ox.UBound() && inside(i + 1) == inside(first))
            continue;
        if (inside(first))
            DrawPiece(ox, oy, first, i);
        first = i + 1;
    }
}

void XYPlotPainter::DrawPiece(const List1<double>& xs, const List1<double>& ys, int first, int last) const {
    List1<POINT> points;
    for (int i = first; i <= last; ++i) {
        const DevicePoint p = MapToFrame(mFrame, Unit(mX, xs[i]), Unit(mY, ys[i]));
        points.Append({CLng(p.X), CLng(p.Y)});
    }
    DrawPolyline(mDc, points, mStyle.LineStyle, mStyle.LineColor, mStyle.LineWidth);
}

ColorRef XYPlotPainter::FillColor(int i) const {
    // an unsized Z falls back to the plain fill
    if (!mLayers.ColorCoding || mData.Z.UBound() <= 0)
        return mStyle.SymbolFillColor;
    const double range = mZ.Max - mZ.Min;
    const float f = range <= 0 ? 0.0f : static_cast<float>((mData.Z[i] - mZ.Min) / range);
    return RainbowColor(f);
}

void XYPlotPainter::DrawSymbolLayer() const {
    for (int i = 1; i <= mData.X.UBound(); ++i) {
        const float x = static_cast<float>(mData.X[i]);
        const float y = static_cast<float>(mData.Y[i]);
        // points on the border are drawn; the tick walk's tolerance does not apply here.
        // The bounds round to float as the point did, else a value equal to a bound
        // (Kmean 1E-4 on an axis from 1E-4) would fall just outside and lose its symbol.
        if (!PointInRect(x, y, static_cast<float>(mX.Min), static_cast<float>(mY.Min), static_cast<float>(mX.Max),
                         static_cast<float>(mY.Max)))
            continue;
        const DevicePoint p = MapToFrame(mFrame, Unit(mX, x), Unit(mY, y));
        int32_t penWidth = 0;
        DrawSymbol(mDc, mStyle.SymbolCode, p.X, p.Y, mStyle.SymbolSize, FillColor(i), mStyle.SymbolLineColor,
                   penWidth, PenStyle::Solid);
    }
}

void XYPlotPainter::DrawColorScale() const {
    const double right = mFrame.Left + mFrame.Width;
    // one line per device unit, blue at the bottom to red at the top; none for a negative height
    const int32_t lines = CLng(mFrame.Height);
    for (int32_t j = 0; j <= lines; ++j) {
        const double yj = mFrame.Bottom - j;
        // a frame of no height has its one line at value 0, not 0 / 0
        const float value = lines == 0 ? 0.0f : static_cast<float>(j / mFrame.Height);
        DrawLine(mDc, right + 55, yj, right + 65, yj, PenStyle::Solid, RainbowColor(value), 1);
    }
    const PlotFrame scale{right + 60, mFrame.Bottom, mFrame.Width, mFrame.Height};
    const ColorRef color = mStyle.AxisColor;
    // the tick positions divide by the range: an empty range gets the bar and title only
    if (mZ.Max > mZ.Min) {
        const int16_t labelHeight = mZ.Log ? mStyle.FontSize : Scaled(mStyle.FontSize, 0.9);
        WalkTicks(mZ.Min, mZ.Max, mZ.MinTick, mZ.Major, [&](double t) {
            const double v = Unit(mZ, t);
            DrawFrameLabel(mDc, scale, TickLabelText(mZ, t), -0.02, v - 0.015, labelHeight, 400, color,
                           mOrientation.YLabelAlign);
            const DevicePoint p = MapToFrame(scale, 0, v);
            int32_t penWidth = 0;
            // the tick sits on the bar's left edge, 5 units left of the scale frame
            DrawSymbol(mDc, RightHalfTick, static_cast<float>(right + 55), p.Y, TickSize(mFrame.Width, 15),
                       color, color, penWidth, PenStyle::Solid);
        });
    }
    DrawFrameLabelRotated(mDc, scale, PlotAxisTitle(mZ), -0.14, 0.5, mStyle.FontSize, 600, color, 30);
}

} // namespace

void DrawXYPlot(DeviceContext& dc, const PlotFrame& frame, const XYPlotData& data, const PlotAxis& x,
                const PlotAxis& y, const PlotAxis& z, const XYPlotLayers& layers, const XYPlotStyle& style) {
    if (x.Max <= x.Min || y.Max <= y.Min)
        return;
    const XYPlotPainter painter(dc, frame, data, x, y, z, layers, style);
    if (layers.Frame)
        painter.DrawFrameLayer();
    if (layers.Lines && data.PointCount > 1)
        painter.DrawLineLayer();
    if (layers.Symbols && data.PointCount > 0)
        painter.DrawSymbolLayer();
    if (layers.ColorCoding)
        painter.DrawColorScale();
}
