#include "Directions.h"

#include <gtest/gtest.h>

#include <cmath>

// Expected digits carry the float constants 57.29578 = 57.295780181884766 and
// pi = 3.1415927410125732, worked out by hand (e.g. 180 - pi * 57.29578).
TEST(Directions, VectorsAndDirections) {
    double x, y, z;
    DirToVector(1, 90, 0, x, y, z);
    EXPECT_NEAR(x, 1.8335598e-08, 1e-15); // cos(90 / 57.29578)
    EXPECT_EQ(y, 0.9999999999999998);
    EXPECT_EQ(z, 0);

    struct Row {
        const char* name;
        double x, y, z, dec, inc, length;
    };
    const Row rows[] = {
        {"North", 1, 0, 0, -7.110061233106535e-06, 0, 1},
        {"East", 0, 1, 0, 89.99999644496938, 0, 1},
        {"Down", 0, 0, 2, 0, 90.00000355503062, 2},
        {"Zero", 0, 0, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double d = -1, i = -1, length = -1;
        VectorToDir(row.x, row.y, row.z, d, i, length);
        EXPECT_EQ(d, row.dec);
        EXPECT_EQ(i, row.inc);
        EXPECT_EQ(length, row.length);
    }

    // Round trips away from the poles, and VectorToDecInc ignoring the length.
    for (double dec : {10.0, 135.0, 250.0, 359.0})
        for (double inc : {-60.0, 0.5, 45.0}) {
            DirToVector(3, dec, inc, x, y, z);
            double d, i;
            VectorToDecInc(x, y, z, d, i);
            EXPECT_NEAR(d, dec, 1e-5);
            EXPECT_NEAR(i, inc, 1e-5);
        }

    Matrix m(3, 3);
    m(1, 1) = 1;
    m(2, 2) = 1;
    m(3, 3) = 1;
    Arr1<double, 3> decs, incs;
    ColumnsToDirections(m, decs, incs);
    EXPECT_EQ(decs[1], -7.110061233106535e-06);
    EXPECT_EQ(decs[2], 89.99999644496938);
    EXPECT_EQ(incs[3], 90.00000355503062);
}

TEST(Directions, Projections) {
    struct Row {
        const char* name;
        int16_t type;
        double dec, inc, x, y, tolerance;
    };
    const Row rows[] = {
        {"EqualAreaCentre", 2, 123, 90, 0, 0, 1e-7},
        {"EqualAreaNorthRim", 2, 0, 0, 0, 1, 0},
        {"EqualAreaThirty", 2, 45, 30, std::sqrt(0.5) * std::sqrt(0.5), std::sqrt(0.5) * std::sqrt(0.5),
         1e-7},
        {"EqualAngleEastRim", 1, 90, 0, 1, 0, 1e-7},
        {"EqualAngleUpUsesAbs", 1, 0, -45, 0, std::tan(22.5 / 57.295780181884766), 1e-15},
        {"Linear", 0, 180, 45, 2, 0.5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double x = -9, y = -9;
        ProjectDirection(row.type, row.dec, row.inc, x, y);
        EXPECT_NEAR(x, row.x, row.tolerance);
        EXPECT_NEAR(y, row.y, row.tolerance);
    }
    double x = -9, y = -9;
    ProjectDirection(3, 10, 10, x, y);
    EXPECT_EQ(x, -9);
    EXPECT_EQ(y, -9);
}

TEST(Directions, UnprojectPoint) {
    struct Row {
        const char* name;
        double x, y, dec, inc, tolerance;
    };
    const Row rows[] = {
        {"Centre", 0, 0, 0, 90, 0},
        {"South", 0, -1, 180, 0, 1e-5},
        {"West", -1, 0, 270, 0, 1e-5},
        {"NorthEast", 0.5, 0.5, 45, 30, 1e-5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double d = -1, i = -1;
        UnprojectPoint(row.x, row.y, d, i);
        EXPECT_NEAR(d, row.dec, row.tolerance);
        EXPECT_NEAR(i, row.inc, row.tolerance);
        EXPECT_GE(d, 0);
        EXPECT_LT(d, 360);
    }
    double d, i;
    UnprojectPoint(1.1, 0.2, d, i);
    EXPECT_LT(i, 0);
    // Round trip with the equal-area projection.
    double x, y;
    ProjectDirection(2, 300, 20, x, y);
    UnprojectPoint(x, y, d, i);
    EXPECT_NEAR(d, 300, 1e-4);
    EXPECT_NEAR(i, 20, 1e-4);
}

TEST(Directions, AnglesPolesAndHemispheres) {
    EXPECT_EQ(AngleBetween(37, 12, 37, 12), 0); // cosine rounding past 1 must not fail
    EXPECT_NEAR(AngleBetween(0, 0, 90, 0), 90, 1e-5);
    EXPECT_NEAR(AngleBetween(10, 20, 190, -20), 180, 1e-5);
    EXPECT_NEAR(AngleBetween(0, 0, 0, 90), 90, 1e-5);

    double poleD, poleI, angle;
    PlaneFromLineations(200, 30, 200, 30, poleD, poleI, angle);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(poleD, 0);
    EXPECT_EQ(poleI, 0);
    // North and east horizontal lineations: their cross product points down.
    PlaneFromLineations(0, 0, 90, 0, poleD, poleI, angle);
    EXPECT_NEAR(angle, 90, 1e-5);
    EXPECT_NEAR(poleI, 90, 1e-5);

    struct Row {
        const char* name;
        bool pole;
        double d, i, d2, i2;
    };
    const Row rows[] = {
        {"PoleOfGentlePlane", true, 10, 30, 190, 60}, {"PoleOfVerticalPlane", true, 200, 90, 20, 0},
        {"UpwardTurnsDown", false, 30, -20, 210, 20}, {"UpwardPastSouth", false, 200, -10, 20, 10},
        {"DownwardKept", false, 30, 20, 30, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double d2, i2;
        if (row.pole)
            PoleToPlane(row.d, row.i, d2, i2);
        else
            ToLowerHemisphere(row.d, row.i, d2, i2);
        EXPECT_EQ(d2, row.d2);
        EXPECT_EQ(i2, row.i2);
    }
}

TEST(Directions, RotationMatrices) {
    // About the downward axis a positive angle adds to every declination.
    Matrix r;
    AxisRotationMatrix(Vector{0, 0, 1}, 30, r);
    Vector u(3);
    DirToVector(1, 50, 20, u[1], u[2], u[3]);
    Mvmpy(r, u, u);
    double d, i;
    VectorToDecInc(u[1], u[2], u[3], d, i);
    EXPECT_NEAR(d, 80, 1e-5);
    EXPECT_NEAR(i, 20, 1e-5);

    // Default parameters: Rz(az) Ry(-dip). The specimen's x axis (drilling
    // direction) lies at declination az and dips by dip (hand reasoning).
    SpecimenRotationMatrix(120, 30, 6, 0, 6, r);
    VectorToDecInc(r(1, 1), r(2, 1), r(3, 1), d, i);
    EXPECT_NEAR(d, 120, 1e-5);
    EXPECT_NEAR(i, 30, 1e-5);
    // P2 = 90 takes the dip as 90 - dip; P2 = 45 ignores it.
    SpecimenRotationMatrix(120, 60, 6, 90, 6, r);
    VectorToDecInc(r(1, 1), r(2, 1), r(3, 1), d, i);
    EXPECT_NEAR(i, 30, 1e-5);
    SpecimenRotationMatrix(120, 60, 6, 45, 6, r);
    EXPECT_EQ(r(3, 3), 1);
    // P3 = 3 turns the azimuth by 90 degrees (30 per clock hour).
    SpecimenRotationMatrix(120, 0, 6, 0, 3, r);
    VectorToDecInc(r(1, 1), r(2, 1), r(3, 1), d, i);
    EXPECT_NEAR(d, 210, 1e-5);
    // Parameters a damaged file could hold must not fail.
    SpecimenRotationMatrix(0, 0, 32767, 0, -32768, r);
    EXPECT_TRUE(std::isfinite(r(1, 1)));
}

// Clock parameters other than 6 for P1 turn the specimen about its own z axis
// first. Expected matrices from this python3 script (exact degrees; the code's
// float degree constant is good to about 1E-8 here):
//   R = Rz(az + 30*(6 - P3)) . Ry(-B) . Rz(30*(P1 - 6)), B = dip (P2 0), 90 - dip (P2 90),
//   Rz(t) = [[c, -s, 0], [s, c, 0], [0, 0, 1]], Ry(t) = [[c, 0, s], [0, 1, 0], [-s, 0, c]]
TEST(Directions, SpecimenRotationWithP1OtherThanSix) {
    struct Case {
        const char* name;
        double az, dip;
        int16_t p1, p2, p3;
        double r[9]; // row by row
    };
    const Case cases[] = {
        {"P1NineP3Twelve", 120, 30, 9, 0, 12,
         {0.866025403784439, -0.433012701892219, -0.250000000000000, 0.500000000000000, 0.750000000000000,
          0.433012701892219, 0.000000000000000, -0.500000000000000, 0.866025403784439}},
        {"P1ThreeP2Ninety", 200, 25, 3, 90, 6,
         {-0.342020143325669, -0.397131261967103, 0.851650739639147, 0.939692620785908, -0.144543958452599,
          0.309975519219445, 0.000000000000000, 0.906307787036650, 0.422618261740699}},
        {"P1TwelveP3Nine", 120, 30, 12, 0, 9,
         {-0.750000000000000, 0.500000000000000, -0.433012701892219, -0.433012701892219, -0.866025403784439,
          -0.250000000000000, -0.500000000000000, -0.000000000000000, 0.866025403784439}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix r;
        SpecimenRotationMatrix(c.az, c.dip, c.p1, c.p2, c.p3, r);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                EXPECT_NEAR(r(i, j), c.r[3 * (i - 1) + (j - 1)], 1e-7) << i << "," << j;
    }
}
