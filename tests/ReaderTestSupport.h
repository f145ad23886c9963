#pragma once

#include "AmsFile.h"
#include "AnisoSpecimen.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "Utilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Runs a measurement-file reader of the (path, list, count) -> flag form the
// way the open flow does, with message boxes scripted.
struct ReaderRun {
    bool ok = false;
    SpecimenList list;
    int16_t count = 0;
    std::vector<ShownMessageBox> shown;
    std::string path;
};

using RecordReader = bool (*)(const std::string&, SpecimenList&, int16_t&);

// Writes bytes to a fresh file named fileName and reads it after startCount
// records named "old1", "old2"... already in the list.
inline ReaderRun RunReader(RecordReader reader, const std::string& fileName, const std::string& bytes,
                           int16_t startCount = 0) {
    ReaderRun r;
    r.path = (FreshTestFolder("Reader") / fileName).string();
    WriteFileBytes(r.path, bytes);
    r.list.ReDim(startCount);
    for (int i = 1; i <= startCount; ++i)
        r.list[i].Name = "old" + std::to_string(i);
    r.count = startCount;
    ScriptedMessageBoxes boxes;
    r.ok = reader(r.path, r.list, r.count);
    r.shown = boxes.Shown();
    return r;
}

// How a bad-input message begins: the file as given, then the place.
inline std::string BadInputStart(const std::string& path, const std::string& place) {
    return "Error in file: " + path + "\r\n\r\n" + place + "\r\n";
}

// A failed read left the caller's startCount records as they were and showed
// one message, titled as the bad-input messages are and naming place.
inline void ExpectRefused(const ReaderRun& r, int16_t startCount, const std::string& place) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.count, startCount);
    EXPECT_EQ(r.list.UBound(), startCount);
    if (startCount > 0) {
        EXPECT_EQ(r.list[1].Name, "old1");
    }
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].Title, "Error in reading file!");
    EXPECT_EQ(r.shown[0].Prompt.rfind(BadInputStart(r.path, place), 0), 0u) << r.shown[0].Prompt;
}

// A refusal at place whose reason names word as no number.
inline void ExpectWordRefused(const ReaderRun& r, int16_t startCount, const std::string& place,
                              const std::string& word) {
    ExpectRefused(r, startCount, place);
    if (!r.shown.empty()) {
        EXPECT_EQ(r.shown[0].Prompt, BadInputStart(r.path, place) + "\"" + word + "\" is not a number.");
    }
}

// The empty-file message of the record readers.
inline void ExpectEmptyFileMessage(const ReaderRun& r) {
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].Prompt, "File <<" + r.path + ">> is empty!");
    EXPECT_EQ(r.shown[0].Title, "Input error!");
    EXPECT_EQ(r.shown[0].Buttons, MsgStyle::Critical);
}

// A record named name at the site the writer tests use: "Site A" at 12.5, -33.25,
// codes GRAN, JURA, PLUT, ALPS.
inline AnisoSpecimen SiteSpecimen(const std::string& name) {
    AnisoSpecimen s;
    s.Name = name;
    s.Site = "Site A";
    s.SiteCoord[1] = 12.5f;
    s.SiteCoord[2] = -33.25f;
    s.Rock = "GRAN";
    s.Strat = "JURA";
    s.Litho = "PLUT";
    s.Region = "ALPS";
    return s;
}

// The records a reader gave, saved as a .ams file and opened again: every one
// opens, with its name as read, and a second save writes the same bytes.
inline void ExpectSameAfterAmsSave(const ReaderRun& r) {
    ASSERT_TRUE(r.ok);
    const std::filesystem::path folder = FreshTestFolder("AmsSave");
    const std::string first = (folder / "first.ams").string(), second = (folder / "second.ams").string();
    ScriptedMessageBoxes boxes;
    ASSERT_TRUE(SaveAmsFile(first, r.list, false, false));
    SpecimenList back;
    int16_t count = 0;
    ASSERT_TRUE(ReadAmsFile(first, back, count)) << (boxes.Shown().empty() ? "" : boxes.Shown()[0].Prompt);
    ASSERT_EQ(count, r.count);
    for (int i = 1; i <= count; ++i)
        EXPECT_EQ(back[i].Name, r.list[i].Name) << i;
    ASSERT_TRUE(SaveAmsFile(second, back, false, false));
    EXPECT_EQ(ReadWholeFile(second), ReadWholeFile(first));
    EXPECT_TRUE(boxes.Shown().empty());
}
