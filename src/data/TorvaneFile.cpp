/*
 * Reads a Torvane text file into specimens, one line of at least 14 words each, through the shared
 * ReadTextRecords loop.
 */
#include "TorvaneFile.h"

#include "AnisoSettings.h"
#include "ReaderSupport.h"
#include "Utilities.h"

namespace {

AnisoSpecimen ReadTorvaneLine(TextLines& lines) {
    LineWords words(lines.Next("a specimen line"));
    words.Require(14);
    AnisoSpecimen spec;
    spec.Name = Trim(words.Text(1));
    // the file holds a third of each component
    for (int c = 1; c <= 6; ++c)
        spec.Re.Tensor[c] = words.Number(c + 1) * 3;
    // Words 2 to 7 fill tensor components 1 to 6 in the loop above. Word 9 is the mean and word 8
    // its error.
    spec.Re.Kmean = words.Number(9);
    spec.Re.KmeanErr = words.Number(8);
    spec.Field = words.Single(12);
    spec.AscValue1 = words.Single(13);
    spec.AscValue3 = words.Single(14);
    spec.P = AnisoSet.P;
    // Both coordinate systems are marked available.
    spec.CoorAvail[1] = spec.CoorAvail[2] = true;
    spec.InUse = true;
    return spec;
}

} // namespace

bool ReadTorvaneFile(const std::string& path, SpecimenList& list, int16_t& count) {
    return ReadTextRecords(path, list, count, ReadTorvaneLine);
}
