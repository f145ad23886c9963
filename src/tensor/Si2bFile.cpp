/*
 * Reads SI2B specimen records from a text file, three lines per specimen, and turns each into an
 * AnisoSpecimen with fixed instrument settings. ReadSi2bFile hands the file handling to
 * ReadTextRecords, with ReadSi2bBlock as the reader for each block.
 */
#include "Si2bFile.h"

#include "AnisoSettings.h"
#include "ReaderSupport.h"
#include "SpecimenResults.h"
#include "Utilities.h"

#include <cmath>

namespace {

AnisoSpecimen ReadSi2bBlock(TextLines& lines) {
    LineWords line1(lines.Next("a specimen"));
    float a = line1.Single(3), dec3 = line1.Single(4), inc3 = line1.Single(5);
    LineWords line2(lines.Next("line 2 of a specimen"));
    float b = line2.Single(3);
    LineWords line3(lines.Next("line 3 of a specimen"));
    float c = line3.Single(3), dec1 = line3.Single(4), inc1 = line3.Single(5);

    // float on purpose: the mean and the normalised values round as stored results did
    float m = (a + b + c) / 3;
    c /= m;
    b /= m;
    a /= m;
    // The check runs after the divisions: a zero or non-finite mean leaves infinities or NaNs,
    // which this same test catches.
    if (m == 0 || !std::isfinite(m) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        RaiseBadInput("The principal values have no usable mean.");
    AnisoSpecimen spec;
    spec.Name = Trim(line1.Text(1));
    TensorFromPrincipal(c, b, a, dec1, inc1, dec3, inc3, spec.Re.Tensor);
    spec.Field = 60;
    spec.FreqName = "FS";
    spec.Freq = 19100;
    spec.Instrument = "SI2B";
    spec.P = AnisoSet.P;
    spec.CoorAvail[1] = spec.CoorAvail[2] = true;
    // Kmean keeps the raw mean scaled by 1e-6, while K[1..3] hold the normalised values, which
    // average 1.
    spec.Re.Kmean = m * 1e-6f;
    spec.Re.K[1] = c;
    spec.Re.K[2] = b;
    spec.Re.K[3] = a;
    spec.InUse = true;
    return spec;
}

} // namespace

bool ReadSi2bFile(const std::string& path, SpecimenList& list, int16_t& count) {
    return ReadTextRecords(path, list, count, ReadSi2bBlock);
}
