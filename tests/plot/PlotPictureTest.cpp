/*
 * Draws whole pictures through the QPainter device context onto QImages, saves each as PNG in the
 * test output folder, reloads it and checks a few pixels. One test draws a stereonet holding the
 * principal directions of a rotation with their confidence ellipses and circles, plus a path of
 * directions; the other draws an XY plot in three layered passes and a histogram beside it. The
 * pictures are kept for a person to look at; the pixel checks only show that ink landed where the
 * layout puts it and not elsewhere.
 */
#include "Directions.h"
#include "Histogram.h"
#include "QPainterDeviceContext.h"
#include "Stereonet.h"
#include "StereonetCurves.h"
#include "TestSupport.h"
#include "XYPlot.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Only the low 24 bits (red, green, blue) are compared, so the alpha byte that pixel() returns
// does not matter.
bool IsWhite(const QImage& image, int x, int y) {
    return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
}

// Saves the picture for a person to look at and checks that it reads back whole.
QImage SaveAndReload(const QImage& image, const std::string& name) {
    // A file of the same name is overwritten each run.
    const std::string path = (TestOutputFolder() / name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    QImage back;
    EXPECT_TRUE(back.load(QString::fromStdString(path), "PNG"));
    EXPECT_EQ(back.size(), image.size());
    return back;
}

} // namespace

// A net with directions, planes, a path and confidence ellipses around a tensor's
// principal directions, drawn through the QPainter backend.
TEST(PlotPicture, StereonetDecodesFromPng) {
    // White fill, so the IsWhite checks below can only fail where something was drawn.
    QImage image(400, 370, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainterDeviceContext dc(image);
        dc.SetBkMode(BkMode::Transparent);
        // Centre (200,185) and diameter 340 place the primitive circle at y = 185 - 170 = 15 at
        // the top and x = 200 + 170 = 370 at the right, the pixels checked below.
        const NetPlacement net{200, 185, 340, 340, 2};
        DrawNetFrame(dc, net, 0, 14);

        // principal directions: the columns of a rotation, turned to point down
        Matrix rz, ry, r(3, 3);
        // r combines a 40 degree turn about the vertical with a -25 degree turn about the y axis,
        // so its columns are three orthogonal directions.
        AxisRotationMatrix(Vector{0, 0, 1}, 40, rz);
        AxisRotationMatrix(Vector{0, 1, 0}, -25, ry);
        Mxmpy(rz, ry, r);
        NormalizeColumnSigns(r, r, true);
        // v is indexed from 1, as v(1, k); column k is the kth principal direction.
        Arr2<double, 3, 3> v;
        FromMatrix(r, v);

        const ColorRef colors[3] = {0x0000FF, 0x00C000, 0xFF0000};
        // k runs 1..3 and is passed as the direction's index, while the colour array is read at k
        // - 1.
        for (int k = 1; k <= 3; ++k) {
            double dec = 0, inc = 0, length = 0;
            // Each column becomes a declination and inclination, which place the symbol and the
            // circle on the net.
            VectorToDir(v(1, k), v(2, k), v(3, k), dec, inc, length);
            int32_t width = 0;
            PlotDirection(dc, net, dec, inc, static_cast<int16_t>(k), 10, colors[k - 1], 0, width, 0);
            DrawConfidenceEllipse(dc, net, false, 18, 9, 0, static_cast<int16_t>(k), v,
                                  {0, 1, colors[k - 1]});
            DrawCircleOnNet(dc, net, 2, false, dec, inc, {PenStyle::Dash, 1, colors[k - 1]});
        }
        // Five directions whose inclination goes from 40 to -25, so the path crosses from positive
        // to negative inclination.
        List1<double> decs, incs;
        for (double d : {200.0, 215.0, 230.0, 245.0, 260.0})
            decs.Append(d);
        for (double i : {40.0, 20.0, 5.0, -10.0, -25.0})
            incs.Append(i);
        DrawDirectionPath(dc, net, decs, incs, {0, 1, 128});
    }
    const QImage back = SaveAndReload(image, "stereonet.png");
    EXPECT_FALSE(IsWhite(back, 200, 15));  // primitive circle at the top
    EXPECT_FALSE(IsWhite(back, 370, 185)); // ... and at the right
    EXPECT_TRUE(IsWhite(back, 5, 360));    // outside the net
}

// The main window's XY pane and histogram pane, for a person to look at.
TEST(PlotPicture, XYPlotAndHistogramDecodeFromPng) {
    QImage image(840, 300, QImage::Format_RGB32);
    // Grey fill, so white at the checked pixel can only come from the plot's frame.
    image.fill(QColor(212, 208, 200));
    {
        QPainterDeviceContext dc(image);
        dc.SetBkMode(BkMode::Transparent);
        List1<double> x, y, z;
        for (int i = 0; i < 25; ++i) {
            x.Append(0.9 + 0.01 * i + 0.004 * std::sin(i));
            y.Append(-0.8 + 0.07 * i + 0.1 * std::cos(3.0 * i));
            z.Append(i / 24.0);
        }
        PlotAxis ax;
        ax.Min = 0.9, ax.Max = 1.14, ax.MinTick = 0.9, ax.Major = 0.04, ax.Minor = 0.01, ax.Title = "Pj";
        PlotAxis ay;
        ay.Min = -1, ay.Max = 1, ay.MinTick = -1, ay.Major = 0.5, ay.Minor = 0.1, ay.Title = "T",
        ay.ZeroLine = true;
        PlotAxis az;
        az.Min = 0, az.Max = 1, az.MinTick = 0, az.Major = 0.25, az.Title = "F";
        XYPlotStyle style;
        style.LineColor = 0xFFFF00;
        style.SymbolFillColor = 0xFFFF00;
        // The same rectangle and data are drawn three times with one layer each: frame and
        // diagonal, then lines, then colour-coded symbols, each pass over the last.
        XYPlotLayers frameLayer;
        frameLayer.Frame = true;
        frameLayer.Diagonal = true;
        // x.UBound() is the number of points, 25, since the lists are 1-based.
        const XYPlotData data{x, y, z, static_cast<int16_t>(x.UBound())};
        DrawXYPlot(dc, {60, 245, 285, 205}, data, ax, ay, az, frameLayer, style);
        XYPlotLayers lineLayer;
        lineLayer.Lines = true;
        DrawXYPlot(dc, {60, 245, 285, 205}, data, ax, ay, az, lineLayer, style);
        XYPlotLayers symbolLayer;
        symbolLayer.Symbols = true;
        symbolLayer.ColorCoding = true;
        DrawXYPlot(dc, {60, 245, 285, 205}, data, ax, ay, az, symbolLayer, style);

        List1<double> values;
        // 200 values folded into 0..360 by fmod, spread over the twelve 30-degree classes.
        for (int i = 0; i < 200; ++i)
            values.Append(std::fmod(37.0 * i + 11.0 * std::sin(i), 360.0));
        PlotAxis classes;
        classes.Min = 0, classes.Max = 360, classes.MinTick = 0, classes.Major = 30, classes.Title = "Dec";
        classes.Unit = "deg";
        HistogramStyle histogram;
        histogram.BarFillColor = 0xC08080;
        DrawHistogram(dc, {520, 245, 285, 205}, values, classes, histogram);
    }
    const QImage back = SaveAndReload(image, "xyplot-histogram.png");
    EXPECT_TRUE(IsWhite(back, 200, 100)); // inside the white frame
}
