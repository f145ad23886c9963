#include "AnisoFactors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Undefined = 1e9;

struct FactorCase {
    const char* name;
    int16_t code;
    double k1, k2, k3;
    double expected;
    double tolerance; // 0: exact digits
};

} // namespace

// Values worked by hand or in a separate script from the published formulas of
// the factor catalogue.
TEST(AnisoFactors, CatalogueValues) {
    const FactorCase rows[] = {
        {"Kmean", 0, 1.2, 1.0, 0.8, 1, 0},
        {"BulkSpread", 1, 1.2, 1.0, 0.8, 0.06666666666666662, 0},
        {"Pj", 2, 1.2, 1.0, 0.8, 1.5010269686951685, 0},
        {"P", 4, 1.2, 1.0, 0.8, 1.5, 1e-15},
        {"L", 9, 1.2, 1.0, 0.8, 1.2, 0},
        {"F", 13, 1.2, 1.0, 0.8, 1.25, 0},
        {"Q", 24, 1.2, 1.0, 0.8, 0.6666666666666664, 0},
        {"InverseSine", 27, 1.2, 1.0, 0.8, 1.5393213344919694, 1e-15},
        {"E", 28, 1.2, 1.0, 0.8, 1.0416666666666667, 0},
        {"T", 31, 1.2, 1.0, 0.8, 0.10067942642641695, 0},
        {"U", 32, 1.2, 1.0, 0.8, 0, 1e-15},
        {"RelativeSpread", 34, 1.2, 1.0, 0.8, 0.16329931618554516, 1e-15},
        {"GeometricMean", 35, 1.2, 1.0, 0.8, 0.986484829732188, 1e-15},
        {"Code37", 37, 1.2, 1.0, 0.8, 4, 1e-14},
        {"Code38", 38, 1.2, 1.0, 0.8, 1, 1e-14},
        {"NegativeL", 9, -0.8, -1.1, -1.2, 1.0909090909090908, 0},
        {"NegativeP", 4, -0.8, -1.1, -1.2, 1.5, 1e-15},
        {"NegativeCode19AsPassed", 19, -0.8, -1.1, -1.2, 1.75, 1e-15},
        {"NegativeU", 32, -0.8, -1.1, -1.2, -0.5, 1e-15},
        {"NegativeKmean", 0, -0.8, -1.1, -1.2, -1.0333333333333334, 0},
        {"MixedP", 4, 0.5, 0.2, -0.1, -5, 1e-15},
        {"IsotropicP", 4, 1, 1, 1, 1, 0},
        {"IsotropicL", 9, 1, 1, 1, 1, 0},
        {"IsotropicF", 13, 1, 1, 1, 1, 0},
        {"IsotropicE", 28, 1, 1, 1, 1, 0},
        {"IsotropicCubeRoot", 35, 1, 1, 1, 1, 0},
        {"IsotropicSpread", 1, 1, 1, 1, 0, 0},
        {"IsotropicRelativeSpread", 34, 1, 1, 1, 0, 0},
    };
    for (const FactorCase& row : rows) {
        SCOPED_TRACE(row.name);
        const double value = AnisoFactor(row.code, row.k1, row.k2, row.k3);
        if (row.tolerance == 0)
            EXPECT_EQ(value, row.expected);
        else
            EXPECT_NEAR(value, row.expected, row.tolerance);
    }
}

// Every catalogue entry on a positive tensor k = (1.12, 1.01, 0.87) and an
// all-negative one k = (-0.9, -1.02, -1.08), whose ratios and logarithms use
// the positive set (1.08, 1.02, 0.9). Values printed by this python3 script:
//   def factors(k1, k2, k3):
//       a, b, c = (k1, k2, k3) if k3 > 0 else (-k3, -k2, -k1) if k1 < 0 else (k1, k2, k3)
//       km = (k1+k2+k3)/3; ka = (a+b+c)/3
//       la, lb, lc = (log(a), log(b), log(c)) if c > 0 else (0, 0, 0)
//       lm = (la+lb+lc)/3; S = (la-lm)**2 + (lb-lm)**2 + (lc-lm)**2
//       0: km  1: 7.5*((a-ka)**2+(b-ka)**2+(c-ka)**2)/(3*ka)**2  2: exp(sqrt(2*(S-1e-20)))
//       3: sqrt(2*(S-1e-20))  4: a/c  5: log(a/c)  6: 100*(a-c)/a  7: (a-c)/b  8: (a-c)/ka
//       9: a/b  10: log(a/b)  11: (a-b)/ka  12: 2*a/(b+c)  13: b/c  14: log(b/c)
//       15: (a+b)/(2*c)  16: (a+c)/(2*b)  17: 2*b/(a+c)  18: 1-c/b  19: (2*k1-k2-k3)/(k1-k3)
//       20: ((a+b)/2-c)/ka  21: (b-c)/ka  22: a/sqrt(b*c)  23: a*c/b**2
//       24: (k1-k2)/((k1+k2)/2-k3)  25: (k1-k2)/(k2-k3)  26: (k2-k3)/(k1-k2)
//       27: 1/sin(sqrt((k2-k3)/(k1-k3)))  28: b**2/(a*c)  29: b*(a-b)/(a*(b-c))
//       30: (k2/k3-1)/(k1/k2-1)  31: (2*lb-la-lc)/(la-lc)  32: (2*k2-k1-k3)/(k1-k3)
//       33: (k1+k2-2*k3)/(k1-k2)  34: sqrt(((k1-km)**2+(k2-km)**2+(k3-km)**2)/3)/km
//       35: (a*b*c)**(1/3)  36: c*(a-b)/(a*(b-c))  37: c*(a-b)/(b**2-a*c)
//       38: (k1-k2)*(2*k1-k2-k3)/((k2-k3)*(k1+k2-2*k3))
TEST(AnisoFactors, EveryFormulaOnAPositiveAndANegativeTensor) {
    struct Row {
        int16_t code;
        double positive, negative;
    };
    const Row rows[] = {
        {0, 1.0, -1.0},
        {1, 0.026166666666666685, 0.014000000000000005},
        {2, 1.2891371412002135, 1.2050260687545549},
        {3, 0.2539731117811512, 0.1865012005298179},
        {4, 1.2873563218390807, 1.2},
        {5, 0.252590752640511, 0.1823215567939546},
        {6, 22.32142857142858, 16.666666666666668},
        {7, 0.24752475247524763, 0.17647058823529416},
        {8, 0.2500000000000001, 0.18000000000000005},
        {9, 1.108910891089109, 1.0588235294117647},
        {10, 0.10337835445383518, 0.05715841383994862},
        {11, 0.1100000000000001, 0.06000000000000005},
        {12, 1.1914893617021278, 1.1250000000000002},
        {13, 1.160919540229885, 1.1333333333333333},
        {14, 0.14921239818667575, 0.125163142954006},
        {15, 1.2241379310344827, 1.1666666666666667},
        {16, 0.9851485148514852, 0.9705882352941176},
        {17, 1.015075376884422, 1.0303030303030303},
        {18, 0.13861386138613863, 0.11764705882352944},
        {19, 1.4400000000000002, 1.6666666666666665},
        {20, 0.19499999999999995, 0.15000000000000002},
        {21, 0.14, 0.12},
        {22, 1.1948068655643775, 1.127203723953269},
        {23, 0.9552004705421038, 0.9342560553633219},
        {24, 0.5641025641025648, 0.9999999999999991},
        {25, 0.7857142857142864, 1.9999999999999982},
        {26, 1.2727272727272718, 0.5000000000000004},
        {27, 1.4696870311756196, 1.832154109661678},
        {28, 1.0469006568144499, 1.0703703703703702},
        {29, 0.7085459183673475, 0.47222222222222265},
        {30, 1.4775339602925799, 0.4722222222222223},
        {31, 0.1814557471075433, 0.37299335476227247},
        {32, 0.11999999999999961, -0.33333333333333354},
        {33, 3.5454545454545414, 2.0000000000000018},
        {34, 0.10230672835481874, -0.07483314773547885},
        {35, 0.9946864832123363, 0.9971384862158036},
        {36, 0.6103316326530617, 0.4166666666666671},
        {37, 2.094091903719916, 0.7894736842105281},
        {38, 0.7252747252747265, 2.499999999999996},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        // the formulas' order of operations is free: a relative tolerance of 1E-12
        EXPECT_NEAR(AnisoFactor(r.code, 1.12, 1.01, 0.87), r.positive, 1e-12 * std::fabs(r.positive));
        EXPECT_NEAR(AnisoFactor(r.code, -0.9, -1.02, -1.08), r.negative, 1e-12 * std::fabs(r.negative));
    }
}

TEST(AnisoFactors, FailingStepsGiveUndefined) {
    for (int16_t code : {2, 3, 19, 24, 25, 26, 27, 29, 30, 31, 32, 33, 36, 37, 38}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(AnisoFactor(code, 1, 1, 1), Undefined);
    }
    const FactorCase rows[] = {
        {"MixedNoLogarithmPj", 2, 0.5, 0.2, -0.1, Undefined, 0},
        {"MixedNoLogarithmRoot", 3, 0.5, 0.2, -0.1, Undefined, 0},
        {"MixedNoLogarithmT", 31, 0.5, 0.2, -0.1, Undefined, 0},
        {"MixedLogOfNegative", 5, 0.5, 0.2, -0.1, Undefined, 0},
        {"MixedCubeRoot", 35, 0.5, 0.2, -0.1, Undefined, 0},
        // Regression: k1/k2 = inf made (-1)/inf = -0.0 instead of undefined.
        {"DivisionByZeroInside", 30, 0.5, 0, -0.1, Undefined, 0},
        {"OverflowInside", 23, 1e200, 1e200, 1e200, Undefined, 0},
        {"BeyondFloatRange", 4, 1e40, 1, 1, Undefined, 0},
        {"CodeAbove", 39, 1.2, 1, 0.8, Undefined, 0},
        {"CodeBelow", -1, 1.2, 1, 0.8, Undefined, 0},
        {"NotANumber", 9, std::nan(""), 1, 0.8, Undefined, 0},
    };
    for (const FactorCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AnisoFactor(row.code, row.k1, row.k2, row.k3), row.expected);
    }
}

TEST(AnisoFactors, Labels) {
    EXPECT_EQ(AnisoFactorLabel(0), "");
    EXPECT_EQ(AnisoFactorLabel(1), "(15/2)[(k1-k)^2+(k2-k)^2+(k3-k)^2]/(3*k)^2");
    EXPECT_EQ(AnisoFactorLabel(9), "k1/k2");
    EXPECT_EQ(AnisoFactorLabel(31), "(2n2-n1-n3)/(n1-n3)");
    EXPECT_EQ(AnisoFactorLabel(38), "(k1-k2)(2k1-k2-k3)/[(k2-k3)(k1+k2-2k3)]");
    EXPECT_EQ(AnisoFactorLabel(39), "");
}

TEST(AnisoFactors, ComputeAnisoFactorsStoresValuesOfTheComponent) {
    AnisoSpecimen s;
    // Principal values 1.2, 1.0, 0.8 on the axes.
    const double re[6] = {1.0, 0.8, 1.2, 0, 0, 0};
    for (int i = 1; i <= 6; ++i)
        s.Re.Tensor[i] = re[i - 1];
    Arr1<int16_t, 8> slots;
    const int16_t codes[8] = {9, 13, 4, 2, 31, 32, 24, 28};
    for (int i = 1; i <= 8; ++i)
        slots[i] = codes[i - 1];

    ASSERT_TRUE(ComputeAnisoFactors(s, slots, 1));
    EXPECT_EQ(s.Re.K[1], 1.2);
    EXPECT_EQ(s.Re.K[2], 1.0);
    EXPECT_EQ(s.Re.K[3], 0.8);
    EXPECT_EQ(s.Re.K[4], 0);
    EXPECT_EQ(s.Factor[1], 1.2f);
    EXPECT_EQ(s.Factor[4], static_cast<float>(1.5010269686951685));
    EXPECT_EQ(s.Factor[5], static_cast<float>(0.10067942642641695));

    // No out-of-phase tensor: nothing changes.
    const AnisoSpecimen before = s;
    EXPECT_FALSE(ComputeAnisoFactors(s, slots, 2));
    EXPECT_EQ(s, before);

    // The out-of-phase results still land in Re.
    s.HasIm = true;
    const double im[6] = {0.5, 0.5, 0.5, 0, 0, 0};
    for (int i = 1; i <= 6; ++i)
        s.Im.Tensor[i] = im[i - 1];
    ASSERT_TRUE(ComputeAnisoFactors(s, slots, 2));
    EXPECT_EQ(s.Re.K[1], 0.5);
    EXPECT_EQ(s.Factor[1], 1.0f);
    EXPECT_EQ(s.Factor[4], UndefinedFactor);
}

// A memo skips only a computation whose inputs are unchanged and whose outputs
// the record still holds; every other change computes again, as the plain call.
TEST(AnisoFactors, MemoSkipsOnlyAnUnchangedComputation) {
    AnisoSpecimen s;
    s.HasIm = true;
    const double re[6] = {1.0, 0.8, 1.2, 0.0, -0.02, 0.03};
    for (int i = 1; i <= 6; ++i) {
        s.Re.Tensor[i] = re[i - 1];
        s.Im.Tensor[i] = re[i - 1] / 2;
    }
    Arr1<int16_t, 8> slots;
    for (int i = 1; i <= 8; ++i)
        slots[i] = static_cast<int16_t>(i + 3);

    FactorMemo memo;
    ASSERT_TRUE(ComputeAnisoFactors(s, slots, 1, memo));
    AnisoSpecimen plain = s;
    ComputeAnisoFactors(plain, slots, 1);
    EXPECT_EQ(s, plain);

    // unchanged: the stored outputs stay, even ones no computation would give
    const float marked = 12345;
    s.Factor[2] = marked;
    memo.Factor[2] = marked;
    ASSERT_TRUE(ComputeAnisoFactors(s, slots, 1, memo));
    EXPECT_EQ(s.Factor[2], marked);

    struct Change {
        const char* name;
        void (*apply)(AnisoSpecimen&, Arr1<int16_t, 8>&, int16_t&);
    };
    const Change changes[] = {
        {"TensorLastBit", [](AnisoSpecimen& r, Arr1<int16_t, 8>&,
                             int16_t&) { r.Re.Tensor[5] = std::nextafter(r.Re.Tensor[5], 1.0); }},
        {"NegativeZero", [](AnisoSpecimen& r, Arr1<int16_t, 8>&, int16_t&) { r.Re.Tensor[4] = -0.0; }},
        {"FactorChoice", [](AnisoSpecimen&, Arr1<int16_t, 8>& f, int16_t&) { f[8] = 1; }},
        {"Component", [](AnisoSpecimen&, Arr1<int16_t, 8>&, int16_t& c) { c = 2; }},
        {"KWrittenSince", [](AnisoSpecimen& r, Arr1<int16_t, 8>&, int16_t&) { r.Re.K[2] = 7; }},
        {"FactorWrittenSince", [](AnisoSpecimen& r, Arr1<int16_t, 8>&, int16_t&) { r.Factor[7] = 7; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        AnisoSpecimen record = s;
        FactorMemo kept = memo;
        Arr1<int16_t, 8> choice = slots;
        int16_t component = 1;
        change.apply(record, choice, component);
        AnisoSpecimen expected = record;
        ComputeAnisoFactors(expected, choice, component);
        ASSERT_TRUE(ComputeAnisoFactors(record, choice, component, kept));
        EXPECT_EQ(record, expected);
        // and the memo now holds this computation
        record.Factor[1] = marked;
        kept.Factor[1] = marked;
        ComputeAnisoFactors(record, choice, component, kept);
        EXPECT_EQ(record.Factor[1], marked);
    }
}
