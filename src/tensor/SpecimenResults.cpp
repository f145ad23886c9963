/*
 * Evaluates a specimen's susceptibility tensor in a chosen coordinate system by rotating it stage
 * by stage: specimen to geographic, then to a paleogeographic frame set by a reference plane and
 * lineation, then to a tectonic frame turned about the vertical. ComputeSpecimenResults builds a 3
 * x 3 matrix from the stored tensor and applies each rotation with Mxabat. It turns the record's
 * planes and lineations alongside in a Working copy, and WriteBack then stores the eigen
 * directions, the rotated tensor and the current planes and lineations. OrientationMatrix,
 * VerticalRotation, TensorFromPrincipal and RotateSpecimenTensor build or turn tensors for the
 * readers and for the evaluation.
 */
#include "SpecimenResults.h"

#include "Directions.h"
#include "EigenJacobi.h"
#include "MatrixMath.h"
#include "Utilities.h"

#include <cmath>

// The code lists show codes upper-cased and some readers keep lower case:
// an exact match would drop such records from the rotated systems.
bool SameCode(const std::string& a, const std::string& b) {
    // The size test rejects strings of different lengths before any case conversion.
    return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

namespace {

// Works on a copy because TensorVectorConvert takes the vector by non-const reference. Flag 0
// fills m from the vector.
void SymmetricMatrix(const TensorVector& t, Matrix& m) {
    m.Resize(3, 3);
    TensorVector copy = t;
    TensorVectorConvert(m, copy, 0);
}

// Turns a direction by R and returns it in the lower hemisphere.
void RotateDirection(const Matrix& R, double& dec, double& inc) {
    // Makes a unit vector from the direction and turns it in place, which Mvmpy allows. It then
    // converts back to declination and inclination and discards the length.
    Vector u(3);
    DirToVector(1, dec, inc, u[1], u[2], u[3]);
    Mvmpy(R, u, u);
    double length = 0;
    VectorToDir(u[1], u[2], u[3], dec, inc, length);
    ToLowerHemisphere(dec, inc, dec, inc);
}

// Turns a plane (dip direction, dip) by R through its pole.
void RotatePlane(const Matrix& R, double& az, double& dip) {
    double pD = 0, pI = 0;
    // PoleToPlane serves both ways here: plane to pole before the turn, pole to plane after it.
    PoleToPlane(az, dip, pD, pI);
    RotateDirection(R, pD, pI);
    PoleToPlane(pD, pI, az, dip);
}

// Working copies of the record's two planes and two lineations, turned together with the tensor,
// plus the chosen reference plane (fAz, fDip) and lineation (lTr, lPl).
struct Working {
    Arr1<double, 2> fa, fd, lt, lp; // current planes and lineations 1 and 2
    double fAz = 0, fDip = 0, lTr = 0, lPl = 0;
};

// Picks the reference plane and lineation; true when both codes matched.
bool ChooseReference(const AnisoSpecimen& record, const std::string& foliCode, const std::string& lineCode,
                     Working& w) {
    bool found = false;
    // Both planes are tried, and a later matching plane replaces the reference values of an
    // earlier one.
    for (int k = 1; k <= 2; ++k) {
        if (!SameCode(record.FoliCode[k], foliCode))
            continue;
        w.fAz = record.FoliAz[k];
        w.fDip = record.FoliDip[k];
        // Code "0" takes the horizontal strike line: a dip direction of 120 gives a lineation
        // trending 30 with plunge 0.
        if (lineCode == "0") {
            w.lTr = w.fAz - 90;
            w.lPl = 0;
            found = true;
        } else {
            for (int l = 1; l <= 2; ++l)
                if (SameCode(record.LineCode[l], lineCode)) {
                    w.lTr = record.LineTrend[l];
                    w.lPl = record.LinePlunge[l];
                    found = true;
                    break;
                }
        }
    }
    return found;
}

void Paleogeographic(const AnisoSpecimen& record, const std::string& lineCode, int16_t foliPlane, Matrix& m,
                     Working& w) {
    // foliPlane 2 rotates through 90 degrees less, so the plane ends vertical instead of
    // horizontal: a dip of 30 becomes -60.
    if (foliPlane == 2)
        w.fDip = w.fDip - 90;
    Matrix r;
    OrientationMatrix(w.fAz, w.fDip, w.lTr, w.lPl, r, 0);
    // The tensor, the planes and the lineations all turn by the same r, so they stay consistent in
    // the new frame.
    Mxabat(r, m, m);
    for (int k = 1; k <= 2; ++k) {
        const double keptAz = w.fa[k];
        RotatePlane(r, w.fa[k], w.fd[k]);
        w.fa[k] = keptAz; // in this system only the dips of the planes change
    }
    for (int k = 1; k <= 2; ++k)
        RotateDirection(r, w.lt[k], w.lp[k]);
    // The lineation chosen by lineCode is laid horizontal, and the plane of the same index gets
    // the azimuth 90 below that lineation's trend.
    for (int k = 1; k <= 2; ++k)
        if (SameCode(record.LineCode[k], lineCode)) {
            w.fa[k] = w.lt[k] - 90;
            w.lp[k] = 0;
        }
}

void Tectonic(int16_t lineDirBoth, int16_t lineDirEast, Matrix& m, Working& w) {
    // The target trend is 0 (north) or 90 (east). With both ends allowed and the lineation more
    // than 90 from the target, its opposite end is used. For example, lTr = 200 toward north gives
    // l = 380, and the turn by -380 brings the end at 20 to north.
    const double dRef = lineDirEast != 0 ? 90 : 0;
    const double ang = AngleBetween(dRef, 0, w.lTr, 0);
    const double l = (ang > 90 && lineDirBoth != 0) ? w.lTr + 180 : w.lTr;
    Matrix r;
    VerticalRotation(dRef - l, r);
    Mxabat(r, m, m);
    for (int k = 1; k <= 2; ++k) {
        RotatePlane(r, w.fa[k], w.fd[k]);
        RotateDirection(r, w.lt[k], w.lp[k]);
    }
}

void WriteBack(const Matrix& m, const Working& w, AnisoSpecimen& record) {
    Matrix d, v;
    EigenJacobi(m, d, v);
    // After sign normalisation, no column's last component is below 0. The columns then become the
    // declinations and inclinations.
    NormalizeColumnSigns(v, v, true);
    ColumnsToDirections(v, record.Re.Dec, record.Re.Inc);
    // TensorVectorConvert needs a mutable matrix even when flag 1 only reads it, so a copy of m is
    // passed.
    Matrix current = m;
    TensorVectorConvert(current, record.Re.TensorCur, 1);
    // Vec stays the eigenvectors of the stored tensor, which a save writes beside
    // that tensor; the ellipses of the shown system turn about VecCur
    FromMatrix(v, record.Re.VecCur);
    for (int k = 1; k <= 2; ++k) {
        record.FoliAzCur[k] = w.fa[k];
        record.FoliDipCur[k] = w.fd[k];
        record.LineTrendCur[k] = w.lt[k];
        record.LinePlungeCur[k] = w.lp[k];
    }
}

} // namespace

bool ComputeSpecimenResults(AnisoSpecimen& record, int16_t coorSystem, int16_t component,
                            const std::string& foliCode, const std::string& lineCode, int16_t foliPlane,
                            int16_t lineDirBoth, int16_t lineDirEast) {
    // Checked before anything is written, so a record with no out-of-phase tensor is left
    // unchanged.
    if (component == 2 && !record.HasIm)
        return false;
    Matrix m;
    SymmetricMatrix(component == 2 ? record.Im.Tensor : record.Re.Tensor, m);
    Working w;
    for (int k = 1; k <= 2; ++k) {
        w.fa[k] = record.FoliAz[k];
        w.fd[k] = record.FoliDip[k];
        w.lt[k] = record.LineTrend[k];
        w.lp[k] = record.LinePlunge[k];
    }
    // ResultCoor climbs as each stage is applied. A record without the specimen system keeps 0
    // unless a later stage sets it.
    record.ResultCoor = 0;
    if (coorSystem >= CoorSystems::Specimen && record.CoorAvail[1])
        record.ResultCoor = CoorSystems::Specimen;
    if (coorSystem >= CoorSystems::Geographic) {
        // Merux records already hold geographic tensors, so for them only ResultCoor changes.
        if (!IsMeruxRecord(record)) {
            Matrix r;
            SpecimenRotationMatrix(record.OrientAz, record.OrientInc, record.P[1], record.P[2], record.P[3],
                                   r);
            Mxabat(r, m, m);
        }
        record.ResultCoor = CoorSystems::Geographic;
    }
    // The short-circuit runs ChooseReference only when coorSystem reaches 3. If the codes match
    // nothing, the result stays geographic, and the tectonic stage is reached only through a
    // matched reference.
    if (coorSystem >= CoorSystems::Paleogeographic && ChooseReference(record, foliCode, lineCode, w)) {
        record.ResultCoor = CoorSystems::Paleogeographic;
        Paleogeographic(record, lineCode, foliPlane, m, w);
        if (coorSystem == CoorSystems::Tectonic) {
            record.ResultCoor = CoorSystems::Tectonic;
            Tectonic(lineDirBoth, lineDirEast, m, w);
        }
    }
    WriteBack(m, w, record);
    return true;
}

void OrientationMatrix(double fAz, double fDip, double lTr, double lPl, Matrix& R, int16_t strikeFlag) {
    // strikeFlag 90 turns a strike into a dip direction and wraps the result into [0, 360): a
    // strike of 300 gives 30.
    if (strikeFlag == 90) {
        fAz = fAz + 90;
        if (fAz >= 360)
            fAz = fAz - 360;
    }
    // The horizontal unit vector at azimuth fAz + 90, by the same cos/sin convention as u below:
    // fAz = 0 gives (0, 1, 0).
    const Vector strike{-std::sin(fAz / DegF), std::cos(fAz / DegF), 0};
    // A horizontal lineation needs no correcting turn, so the single rotation about the strike is
    // the result.
    if (lPl == 0) {
        AxisRotationMatrix(strike, fDip, R);
        return;
    }
    Matrix r1, r2;
    AxisRotationMatrix(strike, fDip, r1);
    const Vector u{std::cos(lPl / DegF) * std::cos(lTr / DegF), std::cos(lPl / DegF) * std::sin(lTr / DegF),
                   std::sin(lPl / DegF)};
    Vector w(3);
    Mvmpy(r1, u, w);
    // dw is the lineation's trend after the first turn, and r2 adds lTr - dw: dw = 35 and lTr = 40
    // give a further turn of 5.
    const double dw = ArcTan2(w[2], w[1]) * DegF;
    // turn back about the vertical so the lineation keeps its trend
    AxisRotationMatrix(Vector{0, 0, 1}, lTr - dw, r2);
    // Mxmpy checks the target's shape, so R must be 3 x 3 first. R is also distinct from r1 and
    // r2, as Mxmpy requires.
    R.Resize(3, 3);
    Mxmpy(r2, r1, R);
}

void VerticalRotation(double angle, Matrix& R) {
    AxisRotationMatrix(Vector{0, 0, 1}, angle, R);
}

void TensorFromPrincipal(float k1, float k2, float k3, float& D1, float& I1, float& D3, float& I3,
                         TensorVector& tensor) {
    Matrix p(3, 3);
    p(1, 1) = k1;
    p(2, 2) = k2;
    p(3, 3) = k3;
    // the caller's variables hold radians afterwards, as they always did
    D1 = static_cast<float>(D1 / DegF);
    I1 = static_cast<float>(I1 / DegF);
    D3 = static_cast<float>(D3 / DegF);
    I3 = static_cast<float>(I3 / DegF);
    const double d1 = D1, i1 = I1, d3 = D3, i3 = I3; // trigonometry in double, from the float radians
    const double u[3] = {std::cos(i1) * std::cos(d1), std::cos(i1) * std::sin(d1), std::sin(i1)};
    const double w[3] = {std::cos(i3) * std::cos(d3), std::cos(i3) * std::sin(d3), std::sin(i3)};
    // v = w x u is perpendicular to both given directions. x = w x v lies in the plane of u and w
    // and is perpendicular to w. For perpendicular unit vectors u and w, x = -u, and the sign
    // drops out of e p e^T; otherwise the k3 direction is kept and the k1 direction is adjusted.
    const double v[3] = {w[1] * u[2] - w[2] * u[1], w[2] * u[0] - w[0] * u[2], w[0] * u[1] - w[1] * u[0]};
    const double x[3] = {w[1] * v[2] - w[2] * v[1], w[2] * v[0] - w[0] * v[2], w[0] * v[1] - w[1] * v[0]};
    Matrix e(3, 3);
    for (int i = 1; i <= 3; ++i) {
        e(i, 1) = x[i - 1];
        e(i, 2) = v[i - 1];
        e(i, 3) = w[i - 1];
    }
    Matrix t(3, 3);
    // t = e p e^T through Mxabat, so the tensor carries float rounding.
    Mxabat(e, p, t);
    TensorVectorConvert(t, tensor, 1);
}

void RotateSpecimenTensor(AnisoSpecimen& record) {
    Matrix r;
    VerticalRotation(90, r);
    // The same turn applies to the in-phase and the out-of-phase block.
    for (AnisoResult* block : {&record.Re, &record.Im}) {
        Matrix m;
        SymmetricMatrix(block->Tensor, m);
        Mxabat(r, m, m);
        // Written back in the K11, K22, K33, K12, K23, K13 order of the tensor vector.
        const double turned[6] = {m(1, 1), m(2, 2), m(3, 3), m(1, 2), m(2, 3), m(1, 3)};
        for (int i = 1; i <= 6; ++i)
            block->Tensor[i] = turned[i - 1];
    }
}
