#include "ContourDirections.h"
#include "ContourGrid.h"
#include "DataSetSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A record in use, evaluated in the geographic system, with its principal
// directions, foliations and lineations.
AnisoSpecimen Record(double dec1, double inc1) {
    AnisoSpecimen s;
    s.InUse = true;
    s.ResultCoor = 2;
    s.Re.Dec[1] = dec1;
    s.Re.Inc[1] = inc1;
    s.Re.Dec[2] = 100;
    s.Re.Inc[2] = 20;
    s.Re.Dec[3] = 250;
    s.Re.Inc[3] = 60;
    return s;
}

void SetPlane(AnisoSpecimen& s, int k, const std::string& code, double az, double dip) {
    s.FoliCode[k] = code;
    s.FoliAzCur[k] = az;
    s.FoliDipCur[k] = dip;
}

void SetLineation(AnisoSpecimen& s, int k, const std::string& code, double trend, double plunge) {
    s.LineCode[k] = code;
    s.LineTrendCur[k] = trend;
    s.LinePlungeCur[k] = plunge;
}

std::vector<std::pair<float, float>> Loaded() {
    std::vector<std::pair<float, float>> angles;
    for (int n = 1; n <= ContourDataCount; ++n)
        angles.push_back({ContourData[n].Dec, ContourData[n].Inc});
    return angles;
}

// Records 1..5: shown; set aside; another system; planes and lineations in slot 2; none.
void LoadFixture() {
    AnisoSpecimen shown = Record(359.6, 12.5), setAside = Record(1, 1), specimenSystem = Record(2, 2);
    AnisoSpecimen second = Record(13.5, -0.5), none = Record(200.5, 45);
    setAside.InUse = false;
    specimenSystem.ResultCoor = 1;
    SetPlane(shown, 1, "S1", 30, 20);
    SetPlane(shown, 2, "S1", 99, 99);
    SetPlane(second, 1, "S0", 10, 10);
    SetPlane(second, 2, "S1", 200, 85);
    SetPlane(setAside, 1, "S1", 50, 50);
    SetLineation(shown, 2, "L1", 123.4, 56.6);
    SetLineation(second, 1, "L1", 5, 2);
    LoadDataSet({shown, setAside, specimenSystem, second, none});
}

} // namespace

TEST(ContourDirections, LoadTakesTheShownDirectionOfEveryRecordInUseInTheSystem) {
    LoadFixture();
    struct Case {
        const char* name;
        int16_t mode;
        std::vector<std::pair<float, float>> angles;
    };
    const Case cases[] = {
        {"Kmax", 1, {{359.6f, 12.5f}, {13.5f, -0.5f}, {200.5f, 45}}},
        {"Kmin", 3, {{250, 60}, {250, 60}, {250, 60}}},
        // the pole of the first plane of the code: dip direction - 180, 90 - dip
        {"FoliationPoles", 4, {{210, 70}, {20, 5}}},
        {"Lineations", 5, {{123.4f, 56.6f}, {5, 2}}},
        {"UnknownMode", 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadContourData(c.mode, 2, 1, "S1", "L1");
        EXPECT_EQ(ContourDataCount, static_cast<int16_t>(c.angles.size()));
        EXPECT_EQ(Loaded(), c.angles);
    }
    LoadContourData(1, 2, 1, "", "");
    const ContourNode& node = ContourData[1];
    const double rad = 57.29578f; // the float factor of the stored directions
    EXPECT_TRUE(node.Inside);
    EXPECT_FLOAT_EQ(node.X, static_cast<float>(std::cos(359.6 / rad) * std::cos(12.5 / rad)));
    EXPECT_FLOAT_EQ(node.Y, static_cast<float>(std::sin(359.6 / rad) * std::cos(12.5 / rad)));
    EXPECT_FLOAT_EQ(node.Z, static_cast<float>(std::sin(12.5 / rad)));
}

// An empty code names no plane: records without foliations must not give poles.
TEST(ContourDirections, AnEmptyCodeFindsNothing) {
    LoadDataSet({Record(1, 1)});
    LoadContourData(4, 2, 1, "", "");
    EXPECT_EQ(ContourDataCount, 0);
    LoadContourData(5, 2, 1, "", "");
    EXPECT_EQ(ContourDataCount, 0);
    LoadContourData(4, 2, 1, "S1", "L1");
    EXPECT_EQ(ContourDataCount, 0);
}

// The clipboard rounds halves to even, the export file away from zero.
TEST(ContourDirections, TextsRoundEachInItsOwnWay) {
    LoadFixture();
    struct Case {
        const char* name;
        int16_t mode;
        const char* text;
    };
    const Case cases[] = {
        {"Kmax", 1, "360/12\r\n14/0\r\n200/45\r\n"},
        {"Kint", 2, "100/20\r\n100/20\r\n100/20\r\n"},
        // poles and lineations copy what is shown
        {"FoliationPoles", 4, "210/70\r\n20/5\r\n"},
        {"Lineations", 5, "123/57\r\n5/2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContourDataText(c.mode, 2, 1, "S1", "L1"), c.text);
    }
    EXPECT_EQ(PendaroExportText(2, 1), "360/13\r\n14/-1\r\n201/45\r\n");
    EXPECT_EQ(ContourDataText(1, 3, 1, "S1", "L1"), "");
    EXPECT_EQ(PendaroExportText(4, 1), "");
}

// Regression: with the out-of-phase component the window took the in-phase
// directions of records without an out-of-phase tensor, which no other view shows.
TEST(ContourDirections, OutOfPhaseTakesOnlyTheRecordsWithAnOutOfPhaseTensor) {
    LoadFixture();
    Specimens[4].HasIm = true; // only "second" has one
    struct Case {
        const char* name;
        int16_t mode;
        std::vector<std::pair<float, float>> angles;
        const char* text;
    };
    const Case cases[] = {
        {"Kmax", 1, {{13.5f, -0.5f}}, "14/0\r\n"},
        {"FoliationPoles", 4, {{20, 5}}, "20/5\r\n"},
        {"Lineations", 5, {{5, 2}}, "5/2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadContourData(c.mode, 2, 2, "S1", "L1");
        EXPECT_EQ(Loaded(), c.angles);
        EXPECT_EQ(ContourDataText(c.mode, 2, 2, "S1", "L1"), c.text);
    }
    EXPECT_EQ(PendaroExportText(2, 2), "14/-1\r\n");
    // a component that is neither shows nothing
    LoadContourData(1, 2, 3, "S1", "L1");
    EXPECT_EQ(ContourDataCount, 0);
}
