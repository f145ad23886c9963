#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>
#include <string>

// The factor catalogue: codes 1 to 38, code 0 the mean susceptibility.
constexpr int16_t AnisoFactorCount = 38;

// Value of factor `code` for the principal values k1 >= k2 >= k3. Ratios,
// logarithms and powers use the positive set (all-negative values turned to
// their absolute values, still descending); differences use the values as
// passed. Returns 1E9 (UndefinedFactor) for a code outside 0..38 and whenever
// a step fails: zero denominator, logarithm or root of a value out of its
// domain, overflow, or a value beyond the 32-bit float range.
double AnisoFactor(int16_t code, double k1, double k2, double k3);

// The label by which the factor dialog lists entry `code` (1..38); "" otherwise.
std::string AnisoFactorLabel(int16_t code);

// Principal values of the component's tensor into Re.K(1..3) (always Re) and
// the eight factors of factorIndex into Factor(1..8), rounded to float.
// component 1 in-phase, 2 out-of-phase; false, changing nothing, for
// component 2 when the record has no out-of-phase tensor.
bool ComputeAnisoFactors(AnisoSpecimen& record, const Arr1<int16_t, 8>& factorIndex, int16_t component);

// One record's last factor computation: what it was computed from and what it
// wrote. Equality is by bits, so a NaN or a -0 matches only itself.
struct FactorMemo {
    bool Valid = false;
    int16_t Component = 0;
    Arr1<int16_t, 8> FactorIndex;
    Arr1<double, 6> Tensor;
    Arr1<double, 6> K;
    Arr1<float, 8> Factor;
};

// The same, skipped when memo shows that the record already holds what the
// computation would write: the same component, factor choice and tensor, and
// Re.K and Factor as the last computation left them. Otherwise computes and
// updates memo. A redisplay of unchanged tensors (another coordinate system,
// view or code) so computes no factor again.
bool ComputeAnisoFactors(AnisoSpecimen& record, const Arr1<int16_t, 8>& factorIndex, int16_t component,
                         FactorMemo& memo);
