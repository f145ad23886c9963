#include "AnisoViewStereo.h"

#include "Directions.h"
#include "GroupStats.h"
#include "MatrixMath.h"
#include "QPainterDeviceContext.h"
#include "SpecimenResults.h"
#include "TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// A reproducible uniform value in -1..1 (a fixed linear congruential sequence).
class Jitter {
public:
    double Next() {
        mState = (mState * 1103515245u + 12345u) & 0x7FFFFFFFu;
        return mState / double(0x3FFFFFFF) - 1;
    }

private:
    uint32_t mState = 20261214u;
};

void Turn(const Matrix& r, double& dec, double& inc) {
    Vector v(3), w(3);
    DirToVector(1, dec, inc, v[1], v[2], v[3]);
    Mvmpy(r, v, w);
    double length = 0;
    VectorToDir(w[1], w[2], w[3], dec, inc, length);
}

// One site: a foliation dipping 35 towards 130 (pole 310/55) holding the
// lineation and Kmax 15 degrees down the plane from its strike (40), 52.4/8.5, each
// specimen turned by up to 25 degrees about a random axis.
SpecimenList SiteRecords(int count) {
    Jitter jitter;
    SpecimenList list;
    for (int i = 1; i <= count; ++i) {
        Matrix r;
        const double angle = 25 * jitter.Next();
        AxisRotationMatrix(Vector{jitter.Next(), jitter.Next(), jitter.Next()}, angle, r);
        double d1 = 52.3796054, i1 = 8.5372576; // 15 degrees down the plane from the strike
        double d3 = 310, i3 = 55;
        Turn(r, d1, i1);
        Turn(r, d3, i3);
        float f1 = float(d1), g1 = float(i1), f3 = float(d3), g3 = float(i3);
        AnisoSpecimen s;
        s.Name = "KX1-" + std::to_string(i);
        s.Program = "Merux"; // tensors held in geographic coordinates
        s.InUse = true;
        for (int c = 1; c <= 4; ++c)
            s.CoorAvail[c] = true;
        TensorFromPrincipal(float(1.03 + 0.01 * jitter.Next()), 1.0f, float(0.95 + 0.01 * jitter.Next()), f1,
                            g1, f3, g3, s.Re.Tensor);
        s.Re.Kmean = 4e-4;
        const double a[3] = {14, 13, 7};
        const double b[3] = {5, 6, 5};
        for (int k = 1; k <= 3; ++k) {
            s.Re.EllA[k] = a[k - 1];
            s.Re.EllB[k] = b[k - 1];
        }
        s.FoliCode[1] = 'B';
        s.FoliAz[1] = float(130 + 6 * jitter.Next());
        s.FoliDip[1] = float(35 + 5 * jitter.Next());
        s.LineCode[1] = 'L';
        s.LineTrend[1] = float(50 + 8 * jitter.Next());
        s.LinePlunge[1] = float(8 + 4 * jitter.Next());
        s.Selected = i == 3 || i == 11;
        list.Append(s);
    }
    for (int i = 1; i <= count; ++i)
        ComputeSpecimenResults(list[i], 2, 1, "B", "L", 1, 0, 0);
    return list;
}

bool Near(QRgb pixel, ColorRef color) {
    return std::abs(qRed(pixel) - (color & 0xFF)) < 8 &&
           std::abs(qGreen(pixel) - ((color >> 8) & 0xFF)) < 8 &&
           std::abs(qBlue(pixel) - ((color >> 16) & 0xFF)) < 8;
}

int CountColor(const QImage& image, ColorRef color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Near(image.pixel(x, y), color);
    return n;
}

QImage Render(const SpecimenList& list, const StereoOptions& options, const std::string& name) {
    QImage image(560, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    PlotAxis axis;
    {
        QPainterDeviceContext dc(image);
        AnisoView_DisplayStereo(dc, list, static_cast<int16_t>(list.UBound()), options, axis);
    }
    EXPECT_TRUE(image.save(QString::fromStdString((TestOutputFolder() / name).string()), "PNG"));
    return image;
}

} // namespace

// The pictures a user sees for one site of 20 specimens, saved for a person to
// look at: StereonetPane.png with every layer on, StereonetGroup.png with the
// specimen directions off, so that the bootstrap clouds, their outlines, the mean
// ellipses and the poles of the bedding show. Kmax clusters near 52/9 (upper
// right, near the primitive, and its far end at lower left), Kmin near the
// pole 310/55 (upper left, half way in), the strike ticks near 40 and 220.
TEST(StereoPicture, SiteWithEveryLayer) {
    const SpecimenList list = SiteRecords(20);
    ComputeGroupStatistics(list, 20, 2, 1);
    ASSERT_EQ(GroupMean.GroupN, 20);
    ASSERT_TRUE(BootResultsValid);
    EXPECT_NEAR(GroupMean.Re.Dec[3], 310, 8);
    EXPECT_NEAR(GroupMean.Re.Inc[3], 55, 8);

    StereoOptions o;
    o.CoorSystem = 2;
    o.DataEllipses = true;
    o.Mean = true;
    o.MeanEllipses = true;
    o.Bootstrap = true;
    o.BootstrapEllipses = true;
    o.FoliCodes = {{"B", true}};
    o.LineCodes = {{"L", true}};
    const QImage pane = Render(list, o, "StereonetPane.png");
    // the white mean Kmin symbol at the projected mean direction
    double x = 0, y = 0;
    ProjectDirection(2, GroupMean.Re.Dec[3], GroupMean.Re.Inc[3], x, y);
    EXPECT_TRUE(Near(pane.pixel(int(180 + 155 * x), int(190 - 155 * y)), 0xFFFFFF));
    for (ColorRef color : {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xC0C000, 0x800080})
        EXPECT_GT(CountColor(pane, color), 0) << color;

    o.Data = false;
    o.Foli[1] = false; // poles and strike ticks without the planes
    const QImage group = Render(list, o, "StereonetGroup.png");
    for (ColorRef color : {0x000080, 0x008000, 0x800000, 0xC0C000})
        EXPECT_GT(CountColor(group, color), 0) << color;

    GroupMean = {};
    BootResultsValid = false;
    SizeBootLists();
}
