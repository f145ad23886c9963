/*
 * Tests Read640File, which reads a text file line by line into a 1-based list of records. The
 * first word of each line gives Value and a seven-significant-digit Label, and the next 640 words
 * fill Readings. Each test goes through Read, which writes the text into a fresh folder and hands
 * the reader a list already holding three records, with record 1 labelled "kept". It then checks
 * the result, the records, the count and the message boxes captured while reading.
 */
#include "File640.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "Utilities.h"

#include <gtest/gtest.h>

namespace {

// A line of the value and `readings` numbers: reading i is first + i / 1000.
std::string Line(const std::string& value, int readings, double first) {
    // For Line("2", 2, 1) this yields "2 1.001000 1.002000" plus CR LF, because std::to_string
    // always prints six decimals.
    std::string line = value;
    for (int i = 1; i <= readings; ++i)
        line += ' ' + std::to_string(first + i / 1000.0);
    return line + "\r\n";
}

struct ReadResult {
    bool ok = false;
    List1<Spin640Record> records;
    int16_t count = 0;
    std::vector<ShownMessageBox> shown;
    std::string path;
};

ReadResult Read(const std::string& text) {
    ReadResult r;
    r.path = (FreshTestFolder("File640") / "readings.640").string();
    WriteFileBytes(r.path, text);
    // Three records and a count of 3 are set beforehand, so a failed read can be seen leaving the
    // caller's list and count as they were.
    r.records.ReDim(3);
    r.records[1].Label = "kept";
    r.count = 3;
    // The scripted boxes live across the whole read, so boxes shown by the reader are recorded and
    // can be fetched afterwards.
    ScriptedMessageBoxes boxes;
    r.ok = Read640File(r.path, r.records, r.count);
    r.shown = boxes.Shown();
    return r;
}

} // namespace

TEST(File640, LinesBecomeRecords) {
    // The second value has leading blanks, which the label drops, and 641 readings, one word more
    // than the record keeps.
    ReadResult r = Read(Line("1.25", 640, 1) + Line("  20", 641, 2));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.count, 2);
    ASSERT_EQ(r.records.UBound(), 2);
    EXPECT_EQ(r.records[1].Value, 1.25f);
    EXPECT_EQ(r.records[1].Label, "1.25");
    EXPECT_EQ(r.records[1].Readings[1], 1.001);
    EXPECT_EQ(r.records[1].Readings[640], 1.64) << "the line's last number";
    EXPECT_EQ(r.records[2].Label, "20");
    EXPECT_EQ(r.records[2].Readings[640], 2.64) << "the 642nd word is ignored";
    EXPECT_EQ(r.records[2].Readings2[1], 0.0);
}

TEST(File640, ValueLabelHasSevenSignificantDigits) {
    ReadResult r = Read(Line("3.14159265", 640, 0));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.records[1].Label, "3.141593");
}

TEST(File640, EmptyFileGivesOneEmptyRecord) {
    ReadResult r = Read("");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.count, 0);
    ASSERT_EQ(r.records.UBound(), 1);
    EXPECT_EQ(r.records[1].Label, "");
    EXPECT_TRUE(r.shown.empty());
}

// A short line used to stop the import with an error and half-filled records.
TEST(File640, ShortLineKeepsRecordsAndNamesTheLine) {
    ReadResult r = Read(Line("1", 640, 1) + Line("2", 639, 1));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.count, 3);
    ASSERT_EQ(r.records.UBound(), 3);
    EXPECT_EQ(r.records[1].Label, "kept");
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].Prompt, "Error in file: " + r.path +
                                     "\r\n\r\nIn line: 2\r\nThe line has 640 words where 641 are needed.");
}
