/*
 * Reads Torvane files one line per specimen through the shared text-record frame.
 */
#include "TorvaneFile.h"

#include "AnisoSettings.h"
#include "ReaderSupport.h"
#include "Utilities.h"

namespace {

AnisoSpecimen ReadTorvaneLine(TextLines& lines) {
    LineWords words(lines.Next("a specimen line"));
    // All 14 words are checked at once, so a short line fails before any field is read.
    words.Require(14);
    AnisoSpecimen specimen;
    specimen.Name = Trim(words.Text(1));
    // the file holds a third of each component
    for (int c = 1; c <= 6; ++c)
        specimen.Re.Tensor[c] = words.Number(c + 1) * 3;
    // Word 9 holds the mean and word 8 its error; words 10 and 11 are never read.
    specimen.Re.Kmean = words.Number(9);
    specimen.Re.KmeanErr = words.Number(8);
    specimen.Field = words.Single(12);
    specimen.AscValue1 = words.Single(13);
    specimen.AscValue3 = words.Single(14);
    specimen.P = AnisoSet.P;
    specimen.CoorAvail[1] = specimen.CoorAvail[2] = true;
    specimen.InUse = true;
    return specimen;
}

} // namespace

bool ReadTorvaneFile(const std::string& path, SpecimenList& list, int16_t& count) {
    return ReadTextRecords(path, list, count, ReadTorvaneLine);
}
