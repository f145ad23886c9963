/*
 * Reads SI2B three-line blocks through the shared text-record frame, rebuilding each specimen's
 * tensor from its principal values and two directions.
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
    // A zero mean makes the divisions infinite or NaN, so the check after them catches both a zero
    // and an unusable mean.
    if (m == 0 || !std::isfinite(m) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        RaiseBadInput("The principal values have no usable mean.");
    AnisoSpecimen specimen;
    specimen.Name = Trim(line1.Text(1));
    // c, the largest value, is paired with the line-3 direction, and a, the smallest, with the
    // line-1 direction.
    TensorFromPrincipal(c, b, a, dec1, inc1, dec3, inc3, specimen.Re.Tensor);
    specimen.Field = 60;
    specimen.FreqName = "FS";
    specimen.Freq = 19100;
    specimen.Instrument = "SI2B";
    specimen.P = AnisoSet.P;
    specimen.CoorAvail[1] = specimen.CoorAvail[2] = true;
    // Example: values 980, 1000 and 1020 give m = 1000, K of 1.02, 1.0 and 0.98, and a Kmean of
    // 1e-3.
    specimen.Re.Kmean = m * 1e-6f;
    specimen.Re.K[1] = c;
    specimen.Re.K[2] = b;
    specimen.Re.K[3] = a;
    specimen.InUse = true;
    return specimen;
}

} // namespace

bool ReadSi2bFile(const std::string& path, SpecimenList& list, int16_t& count) {
    return ReadTextRecords(path, list, count, ReadSi2bBlock);
}
