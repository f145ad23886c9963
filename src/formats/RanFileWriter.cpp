#include "RanFileWriter.h"

#include "Formatting.h"
#include "RanFile.h"
#include "ReaderSupport.h"
#include "RuntimeError.h"
#include "SafeWrite.h"
#include "SpecimenResults.h"
#include "Utilities.h"

#include <algorithm>
#include <filesystem>

namespace {

// Appends specimen to the file image bytes, as the file would change on disk.
void AppendToImage(std::string& bytes, AnisoSpecimen& specimen, const std::string& suffix) {
    int64_t m = std::max<int64_t>(1, RoundHalfEven(static_cast<double>(bytes.size()) / RanRecordSize));
    std::string header;
    if (m == 1) {
        header = BuildRanHeader(specimen, 3);
    } else {
        header = bytes.substr(0, RanRecordSize);
        SetRanNextRecord(header, CInt(static_cast<double>(m + 2)));
    }

    // the file holds the geographic tensor, or the specimen one for a record without orientation
    ComputeSpecimenResults(specimen, specimen.CoorAvail[2] ? 2 : 1, 1, "", "", 0, 0, 0);
    std::string record = BuildRanRecord(specimen, suffix);

    size_t end = RanRecordSize * static_cast<size_t>(m + 1);
    if (bytes.size() < end)
        bytes.resize(end, '\0');
    bytes.replace(0, RanRecordSize, header);
    bytes.replace(RanRecordSize * static_cast<size_t>(m), RanRecordSize, record);
}

std::string ExistingBytes(const std::string& path) {
    return std::filesystem::exists(path) ? ReadWholeFile(path) : std::string();
}

} // namespace

bool AppendRanRecord(const std::string& path, AnisoSpecimen& specimen, const std::string& suffix) {
    std::string bytes = ExistingBytes(path);
    AppendToImage(bytes, specimen, suffix);
    WriteOrRaise(path, bytes, "AppendRanRecord");
    return true;
}

bool SaveRanFile(const std::string& path, const SpecimenList& list, bool append, bool selectedOnly,
                 const std::string& suffix) {
    try {
        std::string bytes = append ? ExistingBytes(path) : std::string();
        bool written = false;
        for (const AnisoSpecimen& record : list) {
            if (selectedOnly && !record.Selected)
                continue;
            AnisoSpecimen copy = record; // the evaluation changes the copy, never the list
            AppendToImage(bytes, copy, suffix);
            written = true;
        }
        // nothing to write: the file stays as it was
        if (!written)
            return false;
        WriteOrRaise(path, bytes, "SaveRanFile");
        return true;
    } catch (const RuntimeError& e) {
        ShowWriteFailure(path, e.Description());
        return false;
    }
}
