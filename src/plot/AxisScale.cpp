/*
 * A tenth of the range is split into mantissa and exponent. The mantissa picks the major step: a
 * fifth of the power of ten one above that exponent (two minor steps), a half of it, or the whole
 * power (five minor steps each).
 */
#include "AxisScale.h"

#include "Formatting.h"

#include <cmath>
#include <cstdint>
#include <string>

void AxisScale(double& minimum, double& maximum, double& firstTick, double& majorStep, double& minorStep) {
    double raw = (minimum == maximum) ? maximum / 10 : (maximum - minimum) / 10;
    double mantissa = 0;
    int16_t exponent = 0;
    std::string unused;
    SplitExponent(raw, mantissa, exponent, unused);
    const int16_t e = static_cast<int16_t>(exponent + 1);
    // exp(E ln 10), not pow: the limits carry its last digit (15 scales to 16.000000000000004)
    const double power = std::exp(e * std::log(10.0));

    double divisions = 5;
    if (mantissa < 2) {
        majorStep = power / 5;
        divisions = 2;
    } else if (mantissa <= 5) {
        majorStep = power / 2;
    } else {
        majorStep = power;
    }
    minorStep = majorStep / divisions;

    // With a step of 2, the range 3..15 becomes 2..(8 + 1) × 2 = 18.
    minimum = std::floor(minimum / majorStep) * majorStep;
    firstTick = minimum;
    maximum = (std::nearbyint(maximum / majorStep) + 1) * majorStep;
}
