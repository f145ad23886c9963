#pragma once

#include "Arrays.h"

#include <cmath>
#include <cstdint>

// The runtime's uniform generator: x <- (x * 1140671485 + 12820163) mod 2^24
// from the state 327680, each value x / 2^24 as a float in [0, 1). Never
// seeded, so every run draws the same sequence.
class BasicRandom {
public:
    float Next() {
        mState = (mState * 1140671485u + 12820163u) & 0xFFFFFFu;
        return static_cast<float>(mState) / 16777216.0f;
    }

private:
    uint32_t mState = 327680;
};

// The program's one generator; only the deviate table draws from it.
BasicRandom& RuntimeRandom();

// One standard normal deviate by the polar method from the uniform source
// (called as uniform() -> float). u, v and s are floats; a pair with s >= 1
// or s = 0 is drawn again; the result u sqrt(-2 ln s / s) is a double.
template <class Uniform> double GaussDevFrom(Uniform&& uniform) {
    float u, v, s;
    do {
        // float on purpose: the table must hold the deviates it always held
        u = 2 * uniform() - 1;
        v = 2 * uniform() - 1;
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    const double ds = s;
    return u * std::sqrt(-2 * std::log(ds) / ds);
}

// The next deviate of the program's generator.
double GaussDev();

constexpr int GaussTableSize = 2000000;

// 1..GaussTableSize: the first deviates of the program's generator as floats.
// Empty until FillGaussTable runs.
extern List1<float> GaussTable;

// Fills GaussTable at start-up; later calls do nothing, so every reader sees
// the same table.
void FillGaussTable();

// Fills table (resized to GaussTableSize) with deviates from rnd.
void BuildGaussTable(List1<float>& table, BasicRandom& rnd);
