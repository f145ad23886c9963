/*
 * Reads a .640 text file line by line into a local vector and copies it into records only after
 * every line has parsed, so a failed read leaves records and count as they were. The line counter
 * of lines names the failing line in the message.
 */
#include "File640.h"

#include "AnisoSpecimen.h"
#include "Formatting.h"
#include "ReaderSupport.h"

#include <algorithm>
#include <vector>

namespace {

Spin640Record ReadLine(const std::string& line) {
    LineWords words(line);
    // Word 1 is the value and words 2 to 641 are the 640 readings, which is why one more word than
    // ReadingsPerLine is required.
    words.Require(ReadingsPerLine + 1);
    Spin640Record record;
    record.Value = words.Single(1);
    record.Label = NumberText(record.Value);
    for (int i = 1; i <= ReadingsPerLine; ++i)
        record.Readings[i] = words.Number(i + 1);
    return record;
}

} // namespace

bool Read640File(const std::string& path, List1<Spin640Record>& records, int16_t& count) {
    std::string bytes;
    if (!ReadFileOrReport(path, bytes))
        return false;
    TextLines lines(bytes);
    return ParseOrReport(
        path,
        [&] {
            std::vector<Spin640Record> read;
            while (!lines.AtEnd()) {
                // The limit is checked before each push, so a file of MaxSpecimens lines passes
                // and the next line raises the error.
                if (read.size() == static_cast<size_t>(MaxSpecimens))
                    RaiseBadInput("The file has more than " + std::to_string(MaxSpecimens) + " lines.");
                read.push_back(ReadLine(lines.Next("")));
            }
            // The size is at least 1, so a file with no lines still gets one empty element while
            // count becomes 0.
            records.ReDim(std::max<int>(1, static_cast<int>(read.size())));
            for (size_t i = 0; i < read.size(); ++i)
                records[static_cast<int>(i) + 1] = read[i];
            count = static_cast<int16_t>(read.size());
        },
        [&] { return "In line: " + std::to_string(lines.LineNumber()); });
}
