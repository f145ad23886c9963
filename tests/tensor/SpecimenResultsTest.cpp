#include "SpecimenResults.h"
#include "AmsFile.h"
#include "AmsLayout.h"
#include "Directions.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Unit vector of a direction in exact double degrees (independent of the
// program's float constant).
void Unit(double dec, double inc, double (&v)[3]) {
    const double d = dec * M_PI / 180, i = inc * M_PI / 180;
    v[0] = std::cos(i) * std::cos(d);
    v[1] = std::cos(i) * std::sin(d);
    v[2] = std::sin(i);
}

// Tensor sum of k u u^T over three principal axes, as a tensor vector.
void Tensor(AnisoResult& block, const double (&k)[3], const double (&dec)[3], const double (&inc)[3]) {
    double m[3][3] = {};
    for (int a = 0; a < 3; ++a) {
        double u[3];
        Unit(dec[a], inc[a], u);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] += k[a] * u[i] * u[j];
    }
    const double t[6] = {m[0][0], m[1][1], m[2][2], m[0][1], m[1][2], m[0][2]};
    for (int i = 1; i <= 6; ++i)
        block.Tensor[i] = t[i - 1];
}

// Angle between two axes in degrees, ignoring their sense.
double AxialAngle(double d1, double i1, double d2, double i2) {
    double a[3], b[3];
    Unit(d1, i1, a);
    Unit(d2, i2, b);
    const double c = std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
    return std::acos(std::min(1.0, c)) * 180 / M_PI;
}

double DeclinationGap(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

// A geographic record ("Merux") with Kmax down the dip of plane 2 (dip
// direction 90, dip 30), Kint along its strike and Kmin on its pole.
AnisoSpecimen FoldedRecord() {
    AnisoSpecimen s;
    s.Program = "Merux";
    s.CoorAvail[1] = true;
    Tensor(s.Re, {1.1, 1.0, 0.9}, {90, 0, 270}, {30, 0, 60});
    s.FoliCode[1] = "B1";
    s.FoliAz[1] = 90;
    s.FoliDip[1] = 50;
    s.FoliCode[2] = "S2";
    s.FoliAz[2] = 90;
    s.FoliDip[2] = 30;
    s.LineCode[1] = "L1";
    s.LineTrend[1] = 200;
    s.LinePlunge[1] = 20;
    s.LineCode[2] = "L2";
    s.LineTrend[2] = 90;
    s.LinePlunge[2] = 30;
    return s;
}

} // namespace

TEST(SpecimenResults, SpecimenAndGeographicSystems) {
    AnisoSpecimen s = FoldedRecord();
    s.Re.Tensor[1] = 1.0123456789;
    ASSERT_TRUE(ComputeSpecimenResults(s, 1, 1, "", "", 1, 0, 0));
    EXPECT_EQ(s.ResultCoor, 1);
    EXPECT_EQ(s.Re.TensorCur, s.Re.Tensor); // no rotation, no float rounding
    EXPECT_EQ(s.FoliDipCur[2], 30);
    EXPECT_EQ(s.LineTrendCur[1], 200);

    ASSERT_TRUE(ComputeSpecimenResults(s, 2, 1, "", "", 1, 0, 0));
    EXPECT_EQ(s.ResultCoor, 2);
    EXPECT_EQ(s.Re.TensorCur, s.Re.Tensor); // "Merux" tensors are geographic already

    // Regression: a RAN record saved to .ams comes back as "Merux   " and must not be rotated twice.
    s.Program = "Merux   ";
    ASSERT_TRUE(ComputeSpecimenResults(s, 2, 1, "", "", 1, 0, 0));
    EXPECT_EQ(s.Re.TensorCur, s.Re.Tensor);

    s.Program = "Other";
    s.P[1] = 6;
    s.P[2] = 0;
    s.P[3] = 6;
    ASSERT_TRUE(ComputeSpecimenResults(s, 2, 1, "", "", 1, 0, 0));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(s.Re.TensorCur[i], static_cast<double>(static_cast<float>(s.Re.Tensor[i]))) << i;

    s.CoorAvail[1] = false;
    ASSERT_TRUE(ComputeSpecimenResults(s, 1, 1, "", "", 1, 0, 0));
    EXPECT_EQ(s.ResultCoor, 0);
}

TEST(SpecimenResults, GeographicRotationPlacesTheSpecimenAxes) {
    // Kmax along the specimen's x axis, Kmin along z. With P = (6, 0, 6) the x
    // axis points at the orientation azimuth, dipping by the orientation dip,
    // and z lies in the same vertical plane, 90 degrees further down.
    AnisoSpecimen s;
    s.CoorAvail[1] = true;
    Tensor(s.Re, {1.1, 1.0, 0.9}, {0, 90, 0}, {0, 0, 90});
    s.OrientAz = 120;
    s.OrientInc = 30;
    s.P[1] = 6;
    s.P[3] = 6;
    ASSERT_TRUE(ComputeSpecimenResults(s, 2, 1, "", "", 1, 0, 0));
    EXPECT_LT(AxialAngle(s.Re.Dec[1], s.Re.Inc[1], 120, 30), 1e-4);
    EXPECT_LT(AxialAngle(s.Re.Dec[3], s.Re.Inc[3], 300, 60), 1e-4);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GE(s.Re.Inc[k], 0);
        EXPECT_GE(s.Re.VecCur(3, k), 0);
    }
    // the shown system's axes go to VecCur (x north, y east, z down), the stored
    // specimen-frame ones stay in Vec
    const double pi = std::acos(-1.0), az = 120 * pi / 180, dip = 30 * pi / 180;
    EXPECT_NEAR(s.Re.VecCur(1, 1), std::cos(dip) * std::cos(az), 1e-5);
    EXPECT_NEAR(s.Re.VecCur(2, 1), std::cos(dip) * std::sin(az), 1e-5);
    EXPECT_NEAR(s.Re.VecCur(3, 1), std::sin(dip), 1e-5);
    AnisoSpecimen stored;
    Tensor(stored.Re, {1.1, 1.0, 0.9}, {0, 90, 0}, {0, 0, 90});
    EXPECT_EQ(s.Re.Vec, stored.Re.Vec);
}

TEST(SpecimenResults, PaleogeographicRestoresTheReferencePlane) {
    AnisoSpecimen s = FoldedRecord();
    // Codes match without regard to case ("s2" against "S2").
    ASSERT_TRUE(ComputeSpecimenResults(s, 3, 1, "s2", "0", 1, 0, 0));
    EXPECT_EQ(s.ResultCoor, 3);
    EXPECT_NEAR(s.Re.Inc[3], 90, 1e-4); // the pole of the restored plane is vertical
    EXPECT_LT(AxialAngle(s.Re.Dec[1], s.Re.Inc[1], 90, 0), 1e-4);
    EXPECT_LT(AxialAngle(s.Re.Dec[2], s.Re.Inc[2], 0, 0), 1e-4);
    EXPECT_NEAR(s.FoliDipCur[2], 0, 1e-4);
    EXPECT_NEAR(s.FoliDipCur[1], 20, 1e-4); // same dip direction, 30 degrees less
    EXPECT_EQ(s.FoliAzCur[1], 90);          // azimuths are kept
    EXPECT_EQ(s.FoliAzCur[2], 90);
    EXPECT_LT(AxialAngle(s.LineTrendCur[2], s.LinePlungeCur[2], 90, 0), 1e-4); // down-dip line now horizontal
    EXPECT_GE(s.LinePlungeCur[1], 0);

    // A lineation code: its plane azimuth follows the lineation.
    s = FoldedRecord();
    ASSERT_TRUE(ComputeSpecimenResults(s, 3, 1, "S2", "l2", 1, 0, 0));
    EXPECT_EQ(s.ResultCoor, 3);
    EXPECT_NEAR(s.FoliAzCur[2], s.LineTrendCur[2] - 90, 1e-12);
    EXPECT_EQ(s.LinePlungeCur[2], 0);

    // Vertical restoration.
    s = FoldedRecord();
    ASSERT_TRUE(ComputeSpecimenResults(s, 3, 1, "S2", "0", 2, 0, 0));
    EXPECT_NEAR(s.FoliDipCur[2], 90, 1e-4);
    EXPECT_NEAR(s.Re.Inc[3], 0, 1e-4);

    // Codes that the record does not carry leave it geographic.
    for (const char* foli : {"S9", "S2"}) {
        s = FoldedRecord();
        ASSERT_TRUE(ComputeSpecimenResults(s, 4, 1, foli, std::string(foli) == "S2" ? "L9" : "0", 1, 0, 0));
        EXPECT_EQ(s.ResultCoor, 2) << foli;
    }
}

TEST(SpecimenResults, TectonicTurnsTheLineation) {
    struct Row {
        const char* name;
        int16_t both, east;
        double trend;
        double expected;
    };
    const Row rows[] = {
        {"North", 0, 0, 200, 0},
        {"East", 0, 1, 200, 90},
        {"NorthBothUsesNearerEnd", 1, 0, 200, 180},
        {"NorthBothNearEndAlready", 1, 0, 20, 0},
        {"EastBothUsesNearerEnd", 1, 1, 200, 270},
    };
    // A steep lineation stays downward through the restoration (a horizontal
    // one could flip end for end by rounding), so its trend is kept exactly.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnisoSpecimen s = FoldedRecord();
        s.LineTrend[1] = static_cast<float>(row.trend);
        s.LinePlunge[1] = 60;
        ASSERT_TRUE(ComputeSpecimenResults(s, 4, 1, "B1", "L1", 1, row.both, row.east));
        EXPECT_EQ(s.ResultCoor, 4);
        EXPECT_EQ(s.LinePlungeCur[1], 0);
        EXPECT_LT(DeclinationGap(s.LineTrendCur[1], row.expected), 1e-4);
    }
}

TEST(SpecimenResults, OutOfPhaseWithoutTensorChangesNothing) {
    AnisoSpecimen s = FoldedRecord();
    ASSERT_TRUE(ComputeSpecimenResults(s, 2, 1, "", "", 1, 0, 0));
    const AnisoSpecimen before = s;
    EXPECT_FALSE(ComputeSpecimenResults(s, 1, 2, "", "", 1, 0, 0));
    EXPECT_EQ(s, before);

    // The out-of-phase results land in Re.
    s.HasIm = true;
    Tensor(s.Im, {1.2, 1.0, 0.8}, {10, 100, 0}, {0, 0, 90});
    ASSERT_TRUE(ComputeSpecimenResults(s, 2, 2, "", "", 1, 0, 0));
    EXPECT_LT(AxialAngle(s.Re.Dec[1], s.Re.Inc[1], 10, 0), 1e-4);
    EXPECT_EQ(s.Im.Dec[1], 0);
}

TEST(SpecimenResults, TensorFromPrincipalAndRotation) {
    float d1 = 0, i1 = 0, d3 = 0, i3 = 90;
    TensorVector t;
    TensorFromPrincipal(1.1f, 1.0f, 0.9f, d1, i1, d3, i3, t);
    EXPECT_NEAR(t[1], 1.1, 1e-7);
    EXPECT_NEAR(t[2], 1.0, 1e-7);
    EXPECT_NEAR(t[3], 0.9, 1e-7);
    EXPECT_EQ(t[4], 0);
    EXPECT_EQ(t[5], 0);
    // 90 degrees in float radians (1.5707962513) leaves cos at 7.55E-08, so
    // K13 = -(k1 - k3) 7.55E-08 at float precision (worked in a script).
    EXPECT_NEAR(t[6], -1.5099583805522343e-08, 1e-16);
    EXPECT_EQ(d1, 0);
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(d3, 0);
    EXPECT_EQ(i3, 1.5707963f);

    // An oblique case against the outer-product construction.
    float a1 = 30, b1 = 20, a3 = 30 + 180, b3 = 70;
    TensorFromPrincipal(1.2f, 1.0f, 0.8f, a1, b1, a3, b3, t);
    AnisoResult expected;
    Tensor(expected, {1.2, 1.0, 0.8}, {30, 120, 210}, {20, 0, 70});
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(t[i], expected.Tensor[i], 1e-6) << i;

    AnisoSpecimen s;
    const double re[6] = {1, 2, 3, 0.1, 0.2, 0.3};
    const double turned[6] = {2, 1, 3, -0.1, 0.3, -0.2};
    for (int i = 1; i <= 6; ++i)
        s.Re.Tensor[i] = s.Im.Tensor[i] = re[i - 1];
    RotateSpecimenTensor(s);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_NEAR(s.Re.Tensor[i], turned[i - 1], 2e-7) << i;
        EXPECT_EQ(s.Im.Tensor[i], s.Re.Tensor[i]) << i;
        EXPECT_EQ(s.Re.Tensor[i], static_cast<double>(static_cast<float>(s.Re.Tensor[i]))) << i;
    }
}

// The .ams record of a folded specimen: orientation, foliation "S" with lineation
// "L", both blocks with distinct stored vectors, errors and ellipses. The bytes
// the record cannot hold (reserved ranges, planes and lineations 3 and 4) are
// not zero, to show what a save may change.
Layout StoredRecord(const std::string& name) {
    Layout l;
    l.Text(0, name + std::string(20 - name.size(), ' ')).Text(20, "ab  ").I16(24, 1).F32(26, 425.0f);
    l.Text(38, "F1").F32(40, 976.0f).Text(44, "KX1     ").Text(52, "Fabr    ").F64(60, 0.5);
    l.I16(72, -1).I16(82, 6).I16(84, 0).I16(86, 6).I16(88, 0);
    l.I16(90, -1).F32(92, 120.0f).F32(96, 30.0f);
    l.Text(100, "S ").Text(104, "XY").F32(108, 45.0f).F32(116, 7.0f).F32(124, 20.0f).F32(132, 7.0f);
    l.Text(140, "L ").Text(144, "ZW").F32(148, 135.0f).F32(156, 7.0f).F32(164, 10.0f).F32(172, 7.0f);
    const float tensor[2][6] = {{1.04f, 0.99f, 0.97f, 0.012f, -0.008f, 0.021f},
                                {0.03f, 0.02f, 0.01f, 0.004f, 0.002f, -0.001f}};
    for (int b = 0; b < 2; ++b) {
        const int at = b == 0 ? 180 : 324;
        l.F32(at, 2.5e-4f * static_cast<float>(b + 1)).F32(at + 4, 1.5e-6f);
        for (int i = 0; i < 3; ++i)
            l.F32(at + 8 + 4 * i, 1.1f - 0.1f * static_cast<float>(i)).F32(at + 20 + 4 * i, 0.001f * (i + 1));
        for (int i = 0; i < 6; ++i)
            l.F32(at + 32 + 4 * i, tensor[b][i]);
        for (int i = 0; i < 9; ++i)
            l.F32(at + 56 + 4 * i, 0.0625f * static_cast<float>(i + 1) - 0.3f);
        for (int i = 0; i < 13; ++i)
            l.F32(at + 92 + 4 * i, 1.5f + static_cast<float>(i));
    }
    l.Text(472, "Site K              ").F32(492, 14.5f).F32(496, 50.25f);
    l.Text(504, "gneiss    ").Text(514, "Devonian  ").Text(524, "litho     ").Text(534, "Region    ");
    l.Text(30, "RSVD").Text(468, "RSVD").Text(546, "trailing reserved bytes");
    return l;
}

// Showing another system, or the out-of-phase component, used to put that view's
// eigenvectors into Vec, and a save wrote them beside the specimen-system
// tensor; the errors KErr came back as zeros.
TEST(SpecimenResults, SaveAfterViewingOtherSystemsKeepsTheFile) {
    const auto folder = FreshTestFolder("SaveAfterViews");
    const std::string old = StoredRecord("V1").Bytes() + StoredRecord("V2").Bytes();
    WriteFileBytes(folder / "in.ams", old);
    SpecimenList list;
    int16_t count = 0;
    ASSERT_TRUE(ReadAmsFile((folder / "in.ams").string(), list, count));
    ASSERT_EQ(count, 2);
    for (AnisoSpecimen& s : list) {
        ASSERT_TRUE(s.HasIm);
        ASSERT_TRUE(ComputeSpecimenResults(s, 2, 1, "", "", 1, 0, 0));
        ASSERT_TRUE(ComputeSpecimenResults(s, 4, 1, "S", "L", 1, 0, 0));
        ASSERT_EQ(s.ResultCoor, 4);
        ASSERT_TRUE(ComputeSpecimenResults(s, 4, 2, "S", "L", 1, 0, 0));
    }
    ASSERT_TRUE(SaveAmsFile((folder / "out.ams").string(), list, false, false));
    std::string saved = ReadFileBytes(folder / "out.ams");
    ASSERT_EQ(saved.size(), old.size());

    // What a record cannot hold: reserved bytes, and planes and lineations 3 and 4.
    const std::pair<int, int> notHeld[] = {{30, 4},  {104, 4}, {116, 8}, {132, 8}, {144, 4},
                                           {156, 8}, {172, 8}, {468, 4}, {546, 94}};
    std::string expected = old;
    for (size_t r = 0; r < 2; ++r)
        for (auto [at, length] : notHeld) {
            const size_t from = r * 640 + static_cast<size_t>(at);
            EXPECT_NE(expected.substr(from, static_cast<size_t>(length)),
                      std::string(static_cast<size_t>(length), '\0'));
            expected.replace(from, static_cast<size_t>(length),
                             std::string(static_cast<size_t>(length), '\0'));
        }
    EXPECT_EQ(saved, expected);
}
