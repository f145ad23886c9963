/*
 * Tests the debug log helpers. ElapsedSeconds and ElapsedText turn a start time, in seconds since
 * midnight, into a duration that wraps past midnight. DebugPrint stamps a line with the clock time
 * and indent and appends it to the file opened by OpenDebugLog, and NewLines builds runs of CR LF.
 * ScopedClock swaps the clock for a fixed lambda for one scope. The global DebugLog settings are
 * set back to their defaults after each file test.
 */
#include "DebugLog.h"
#include "Clock.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// Expected values by hand: clock minus start, plus 86400 once it is -0.01 or less.
TEST(DebugLog, ElapsedSecondsWrapsAtMidnight) {
    struct Case {
        const char* name;
        double start;
        double now;
        float elapsed;
    };
    const Case cases[] = {
        {"PastMidnight", 86399.5, 0.5, 1.0f},
        {"SameMoment", 3600.25, 3600.25, 0.0f},
        {"SmallNegativeKept", 100.005, 100.0, -0.005f},
        // -0.01 as a float is -0.0099999998, just above the threshold: no wrap
        {"ThresholdAsFloat", 100.01, 100.0, -0.01f},
        // -0.02 wraps; 86399.98 rounds to the float grid of 1/128 there
        {"PastThreshold", 100.02, 100.0, 86399.9765625f},
        {"Ordinary", 45000.0, 45012.75, 12.75f},
        {"FloatRounding", 0.0, 1.0 / 3.0, 0.333333343f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock reads c.now while this object lives. For PastMidnight, 0.5 - 86399.5 = -86399,
        // and adding 86400 gives 1.0.
        ScopedClock clock([&] { return c.now; });
        EXPECT_EQ(ElapsedSeconds(c.start), c.elapsed);
    }
}

TEST(DebugLog, LinesCarryTimeAndIndent) {
    const fs::path file = FreshTestFolder("DebugLog") / "DebugPrint.log";
    WriteFileBytes(file, "old run\r\n");
    // Opening starts the file afresh: the "old run" line written above is not in the expected
    // contents.
    ASSERT_TRUE(OpenDebugLog(file));
    DebugLog = DebugSettings{true, true, file.string(), false, 0};
    // 14*3600 + 5*60 + 9.75 = 50709.75 s, shown as 14:05:09 with the fraction dropped.
    ScopedClock clock([] { return 14 * 3600 + 5 * 60 + 9.75; });

    std::string dashes = "------------------";
    // DebugPrint rewrites the string variable it is given with the time prefix, as the next check
    // shows.
    DebugPrint(dashes);
    EXPECT_EQ(dashes, " 14:05:09 ------------------");
    DebugLog.Indent = 2;
    DebugPrint("indented");
    DebugLog.Indent = -3;
    // A negative indent is treated as none.
    DebugPrint("negative indent");
    // An empty message writes a bare CR LF with no time.
    DebugPrint("");
    // A third argument of true leaves out the time. A second argument of true leaves out the line
    // end, so "a" and "b" end up on one line as "ab".
    DebugPrint("raw", false, true);
    DebugPrint("a", true, true);
    DebugPrint("b", false, true);
    DebugLog.ToFile = false;
    // With ToFile off, nothing reaches the file.
    DebugPrint("not written");

    EXPECT_EQ(ReadFileBytes(file), " 14:05:09 ------------------\r\n"
                                   " 14:05:09     indented\r\n"
                                   " 14:05:09 negative indent\r\n"
                                   "\r\n"
                                   "raw\r\n"
                                   "ab\r\n");
    DebugLog = DebugSettings{};
    // Opening returns false when the folder does not exist.
    EXPECT_FALSE(OpenDebugLog(file.parent_path() / "missing" / "x.log"));
}

TEST(DebugLog, TimeStampAtEndOfDay) {
    const fs::path file = FreshTestFolder("DebugLogMidnight") / "DebugPrint.log";
    ASSERT_TRUE(OpenDebugLog(file));
    DebugLog = DebugSettings{true, true, file.string(), false, 0};
    // 86399.999 shows as 23:59:59 and not 24:00:00, because the fraction is dropped and not
    // rounded.
    ScopedClock clock([] { return 86399.999; });
    DebugPrint("late");
    EXPECT_EQ(ReadFileBytes(file), " 23:59:59 late\r\n");
    DebugLog = DebugSettings{};
}

TEST(DebugLog, NewLinesRaisesCountToOne) {
    struct Case {
        int16_t count;
        const char* text;
        int16_t after;
    };
    // The count is passed by reference. Counts below 1 are raised to 1 in place, so 0 and -4 each
    // give one CR LF, and 3 gives three.
    const Case cases[] = {{0, "\r\n", 1}, {-4, "\r\n", 1}, {1, "\r\n", 1}, {3, "\r\n\r\n\r\n", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        int16_t count = c.count;
        EXPECT_EQ(NewLines(count), c.text);
        EXPECT_EQ(count, c.after);
    }
}

// Fault pinned: a start kept as a float can lie a few milliseconds ahead of
// the clock, and the status box read "-0.0 s".
TEST(DebugLog, ElapsedTextNeverShowsANegativeDuration) {
    struct Case {
        const char* name;
        double start;
        double now;
        const char* text;
    };
    const Case cases[] = {
        {"StartAheadOfClock", 100.004, 100.0, " 0.0 s"},
        {"SameMoment", 100.0, 100.0, " 0.0 s"},
        {"RoundsUp", 100.0, 100.06, " 0.1 s"},
        {"PastMidnight", 86399.5, 1.0, " 1.5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedClock clock([&] { return c.now; });
        // A blank comes before the duration, formatted with the pattern. A start 4 ms ahead of the
        // clock gives 0.0, and a start of 86399.5 with the clock at 1.0 wraps to 1.5.
        EXPECT_EQ(ElapsedText(c.start, "0.0 s"), c.text);
    }
}
