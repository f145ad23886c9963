/*
 * Tests the specimen record, its list indexed from 1, and the helpers around them. A new record
 * reads as zeros and false, and any index outside a declared range raises runtime error 9.
 * SafeUBound and ClearData report and empty a list, NumberSpecimens writes indexes, and
 * IsRecordShown decides from InUse, ResultCoor, HasIm and the component whether a record appears.
 * The global Specimens list and SpecimenCount are shared between tests, so the tests that use them
 * call ClearData first.
 */
#include "AnisoSpecimen.h"

#include <gtest/gtest.h>

#include <functional>

TEST(AnisoSpecimen, FreshRecordReadsAsZeroAndUnset) {
    AnisoSpecimen s;
    EXPECT_EQ(s.Re.Kmean, 0.0);
    EXPECT_EQ(s.Re.Vec(3, 3), 0.0);
    EXPECT_EQ(s.Factor[8], 0.0f);
    EXPECT_FALSE(s.CoorAvail[0]);
    EXPECT_EQ(s.Re.FTest[0], 0.0);
    EXPECT_EQ(s.FactorMean[0], 0.0f);
}

// Each row steps just past a bound that the first test shows in use. Factor[8] reads, but 0 and 9
// raise. CoorAvail[0] reads, but 5 raises. Vec row 3 reads, but row 4 raises.
TEST(AnisoSpecimen, IndexOutsideTheDeclaredBoundsRaisesError9) {
    AnisoSpecimen s;
    struct Row { const char* name; std::function<void()> access; };
    const Row rows[] = {
        {"FactorZero", [&] { (void)s.Factor[0]; }},
        {"FactorNine", [&] { (void)s.Factor[9]; }},
        {"CoorAvailFive", [&] { (void)s.CoorAvail[5]; }},
        {"VecRowFour", [&] { (void)s.Re.Vec(4, 1); }},
        {"EmptyList", [&] { (void)Specimens[1]; }},
    };
    // The lambdas run only inside the loop, after this call, so Specimens is empty and [1] is out
    // of range whatever earlier tests left in it.
    ClearData();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.access();
            // Reached only if the access returned normally instead of throwing.
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 9);
            EXPECT_EQ(e.Description(), "Subscript out of range");
        }
    }
}

TEST(AnisoSpecimen, SafeUBoundAndClearData) {
    SpecimenList list;
    // A list that was never sized reports 0 rather than raising; ReDim(5) gives an upper bound of
    // 5, and Erase brings it back to 0.
    EXPECT_EQ(SafeUBound(list), 0);
    list.ReDim(5);
    EXPECT_EQ(SafeUBound(list), 5);
    list.Erase();
    EXPECT_EQ(SafeUBound(list), 0);

    // ClearData resets both the global list and its counter.
    Specimens.ReDim(3);
    SpecimenCount = 3;
    ClearData();
    EXPECT_EQ(SpecimenCount, 0);
    EXPECT_EQ(SafeUBound(Specimens), 0);
}

TEST(AnisoSpecimen, NumberSpecimensSetsIndexesOnlyForPositiveCounts) {
    SpecimenList list;
    list.ReDim(3);
    // A count of zero or below leaves every Index at its default of 0; a count of 3 numbers the
    // records 1 to 3 in order.
    for (int16_t count : {int16_t(0), int16_t(-2)}) {
        NumberSpecimens(list, count);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(list[i].Index, 0);
    }
    NumberSpecimens(list, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(list[i].Index, i);
}

// The rule that every grid, pane, group statistic and the contour window share.
TEST(AnisoSpecimen, ShownRecordsAreInUseInTheSystemAndHoldTheComponent) {
    struct Case {
        const char* name;
        bool inUse;
        int16_t resultCoor;
        bool hasIm;
        int16_t component;
        bool shown;
    };
    const Case cases[] = {
        {"InPhase", true, 2, false, 1, true},
        {"OutOfPhaseHeld", true, 2, true, 2, true},
        {"OutOfPhaseMissing", true, 2, false, 2, false},
        {"SetAside", false, 2, true, 1, false},
        {"OtherSystem", true, 3, true, 1, false},
        {"NoComponent", true, 2, true, 0, false},
        {"ThirdComponent", true, 2, true, 3, false},
    };
    // Each case's system is compared with 2. A record is shown only when it is in use, its
    // ResultCoor is 2, and the component is 1, or 2 with HasIm set. Components 0 and 3 show
    // nothing in these rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnisoSpecimen s;
        s.InUse = c.inUse;
        s.ResultCoor = c.resultCoor;
        s.HasIm = c.hasIm;
        EXPECT_EQ(IsRecordShown(s, 2, c.component), c.shown);
    }
}
