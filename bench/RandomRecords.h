#pragma once

#include "AnisoSpecimen.h"

#include <random>

// Reproducible records for the benchmarks: near-isotropic tensors, random
// orientations, one foliation "S1" and one lineation "L1", shown in every system.
inline SpecimenList RandomRecords(int count, unsigned seed = 3) {
    SpecimenList out;
    out.ReDim(count);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> diag(0.9, 1.1), off(-0.05, 0.05), az(0, 360), dip(0, 80);
    for (AnisoSpecimen& s : out) {
        const double t[6] = {diag(gen), diag(gen), diag(gen), off(gen), off(gen), off(gen)};
        for (int i = 1; i <= 6; ++i)
            s.Re.Tensor[i] = t[i - 1];
        s.Re.Kmean = 1e-4 * diag(gen);
        s.InUse = true;
        for (int c = 1; c <= 4; ++c)
            s.CoorAvail[c] = true;
        s.OrientAz = static_cast<float>(az(gen));
        s.OrientInc = static_cast<float>(dip(gen));
        s.P[1] = 6;
        s.P[3] = 6;
        s.FoliCode[1] = "S1";
        s.FoliAz[1] = static_cast<float>(az(gen));
        s.FoliDip[1] = static_cast<float>(dip(gen));
        s.LineCode[1] = "L1";
        s.LineTrend[1] = static_cast<float>(az(gen));
        s.LinePlunge[1] = static_cast<float>(dip(gen) / 2);
    }
    return out;
}

// Confidence ellipses of a few to some tens of degrees, A >= B, as measured
// records carry them (the records above have none).
inline void GiveEllipses(SpecimenList& list) {
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> semiA(2, 45), share(0.2, 1);
    for (AnisoSpecimen& s : list)
        for (int k = 1; k <= 3; ++k) {
            s.Re.EllA[k] = semiA(gen);
            s.Re.EllB[k] = s.Re.EllA[k] * share(gen);
        }
}
