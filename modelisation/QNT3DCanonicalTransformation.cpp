/*
 * Evaluates a motion made of three translations and a rotation, and its first and second
 * derivatives, from an array of parameters. The rotation comes either from three angles or from
 * three cosine and sine pairs whose members count as independent unknowns; the configuration
 * chooses. Each evaluation builds the core motion or derivative first and then multiplies the
 * constant left and right adjustments around it. parametersByTransformation goes the other way,
 * from a motion to parameters. In both forms parameters 0 to 2 are the translations and the
 * rotation starts at 3.
 */
#include "modelisation/QNT3DCanonicalTransformation.h"

#include <cmath>

namespace {

typedef QNT3DCanonicalTransformation::Configuration Configuration;

// The turn about one canonical axis as one·E1 + c·Ec + s·Es, where E1 holds the axis' own 1,
// Ec the two cosine places and Es the two sine places. The rotation and each of its derivatives
// are products Rx · Ry · Rz of such factors: every entry is multilinear in the three pairs.
QNT3x3Matrix axisFactor(int axis, double one, double c, double s) {
  if (axis == 0) return QNT3x3Matrix(one, 0.0, 0.0, 0.0, c, -s, 0.0, s, c);
  if (axis == 1) return QNT3x3Matrix(c, 0.0, s, 0.0, one, 0.0, -s, 0.0, c);
  return QNT3x3Matrix(c, -s, 0.0, s, c, 0.0, 0.0, 0.0, one);
}

// Axis 1 reads the angle p[4] in the six-parameter form and the pair p[5], p[6] in the other. A
// pair is used as it stands, without normalising, so the result is a true rotation only if the
// squares of each pair add up to 1.
void axisCosSin(Configuration const& conf, double const* p, int axis, double& c, double& s) {
  if (conf.isSixParameterForm()) {
    c = std::cos(p[3 + axis]);
    s = std::sin(p[3 + axis]);
  } else {
    c = p[3 + 2 * axis];
    s = p[4 + 2 * axis];
  }
}

// k is a rotation parameter of the configuration.
int axisOf(Configuration const& conf, unsigned int k) { return conf.isSixParameterForm() ? k - 3 : (k - 3) / 2; }

QNT3x3Matrix valueFactor(Configuration const& conf, double const* p, int axis) {
  double c, s;
  axisCosSin(conf, p, axis, c, s);
  return axisFactor(axis, 1.0, c, s);
}

// The factor of k's axis differentiated once by k: by the angle, or by the cosine or the sine.
QNT3x3Matrix firstDerivativeFactor(Configuration const& conf, double const* p, unsigned int k) {
  int const axis = axisOf(conf, k);
  // Each pair holds its cosine first, so an even offset from 3 is a cosine: k = 5 gives axis 1
  // with c = 1, and k = 6 gives axis 1 with s = 1. The axis' own 1 is constant and drops out.
  if (!conf.isSixParameterForm()) return (k - 3) % 2 == 0 ? axisFactor(axis, 0.0, 1.0, 0.0) : axisFactor(axis, 0.0, 0.0, 1.0);
  double c, s;
  axisCosSin(conf, p, axis, c, s);
  return axisFactor(axis, 0.0, -s, c);
}

void valueFactors(Configuration const& conf, double const* p, QNT3x3Matrix (&factors)[3]) {
  for (int axis = 0; axis < 3; ++axis) factors[axis] = valueFactor(conf, p, axis);
}

QNT3x3Matrix coreRotation(Configuration const& conf, double const* p) {
  QNT3x3Matrix R;
  if (conf.isSixParameterForm()) {
    R.setRotation(p[3], p[4], p[5]);
    return R;
  }
  // This is Rx · Ry · Rz multiplied out. It must stay equal to the product of the factors, because
  // the derivatives are formed from those; an order changed here alone would give derivatives of a
  // different motion.
  double const ca = p[3], sa = p[4], cb = p[5], sb = p[6], cc = p[7], sc = p[8];
  R.setCoef(cb * cc, -cb * sc, sb,                                      //
            ca * sc + sa * sb * cc, ca * cc - sa * sb * sc, -sa * cb,  //
            sa * sc - ca * sb * cc, sa * cc + ca * sb * sc, ca * cb);
  return R;
}

// A parameter occurs in the factor of its own axis alone, so the product rule leaves a single
// term: the same product with that one factor differentiated.
QNT3x3Matrix coreRotationDerivative(Configuration const& conf, double const* p, unsigned int k) {
  QNT3x3Matrix factors[3];
  valueFactors(conf, p, factors);
  factors[axisOf(conf, k)] = firstDerivativeFactor(conf, p, k);
  return factors[0] * factors[1] * factors[2];
}

// Within one pair (or twice the same cosine or sine) the 9-parameter form is linear: zero.
QNT3x3Matrix coreRotationSecondDerivative(Configuration const& conf, double const* p, unsigned int k1,
                                          unsigned int k2) {
  QNT3x3Matrix factors[3];
  valueFactors(conf, p, factors);
  int const axis1 = axisOf(conf, k1), axis2 = axisOf(conf, k2);
  // On different axes each parameter differentiates its own factor and the third keeps its value:
  // in the 9-parameter form, k1 = 3 and k2 = 7 replace factors 0 and 2 and leave factor 1.
  if (axis1 != axis2) {
    factors[axis1] = firstDerivativeFactor(conf, p, k1);
    factors[axis2] = firstDerivativeFactor(conf, p, k2);
  } else if (conf.isSixParameterForm()) {
    // The same axis here means the same angle twice, so cosine and sine both come back with the
    // opposite sign.
    double c, s;
    axisCosSin(conf, p, axis1, c, s);
    factors[axis1] = axisFactor(axis1, 0.0, -c, -s);
  } else {
    return QNT3x3Matrix(0.0);
  }
  return factors[0] * factors[1] * factors[2];
}

// An identity source counts as no adjustment. This saves the multiplication and also keeps
// parametersByTransformation usable, since that refuses whenever a flag is set.
void setAdjust(QNT3DTransformation const* source, QNT3DTransformation& adjustment, unsigned char& hasFlag) {
  if (source == nullptr || (source->isMatrixIdentical() && source->isVectorNull())) {
    adjustment = identityTransformation();
    hasFlag = 0;
    return;
  }
  adjustment = *source;
  hasFlag = 1;
}

}  // namespace

void QNT3DCanonicalTransformation::setLeftAdjustment(QNT3DTransformation const* adjustment) {
  setAdjust(adjustment, left_, hasLeft_);
}

void QNT3DCanonicalTransformation::setRightAdjustment(QNT3DTransformation const* adjustment) {
  setAdjust(adjustment, right_, hasRight_);
}

// The caller gets the stored adjustment to write into, so the flag is raised beforehand without
// looking at the content. It stays up even for an identity, until setLeftAdjustment clears it.
QNT3DTransformation* QNT3DCanonicalTransformation::leftAdjustment() {
  hasLeft_ = 1;
  return &left_;
}

QNT3DTransformation* QNT3DCanonicalTransformation::rightAdjustment() {
  hasRight_ = 1;
  return &right_;
}

// Forms left · T · right. Both adjustments are constant, so the derivatives of the whole motion
// are the same product around the derivatives of the core.
void QNT3DCanonicalTransformation::applyConstants(QNT3DTransformation& T) const {
  if (hasLeft_ != 0) T.MultToLeft(left_);
  if (hasRight_ != 0) T.MultToRight(right_);
}

void QNT3DCanonicalTransformation::Transformation(Configuration const& conf, double const* p,
                                                  QNT3DTransformation& T) const {
  // T may still hold a derivative from an earlier call, so its zero flag has to be cleared.
  T.setZero(0);
  T.setMatrix(coreRotation(conf, p), 0);
  T.setVector(p[0], p[1], p[2]);
  applyConstants(T);
}

// With dofNone, T is left untouched. Otherwise k must belong to the configuration, as
// DofrrVariable ensures: 6 in the six-parameter form would mean axis 3, beyond the three factors.
void QNT3DCanonicalTransformation::Derivation(Configuration const& conf, double const* p, DOFRRVariables k,
                                              QNT3DTransformation& T) const {
  if (k == dofNone) return;
  T.setZero(1);
  if (isTranslational(k)) {
    T.setMatrix(QNT3x3Matrix(0.0), 0);
    T.setVector(k == dofTx ? 1.0 : 0.0, k == dofTy ? 1.0 : 0.0, k == dofTz ? 1.0 : 0.0);
  } else {
    T.setMatrix(coreRotationDerivative(conf, p, k), 0);
    T.makeVectorNull();
  }
  applyConstants(T);
}

// The core is linear in its translations and never mixes them with the rotation, so a translation
// among the two parameters makes the matrix zero and the core's vector is null in each case. The
// right adjustment's translation, turned by the matrix, can still contribute a vector.
void QNT3DCanonicalTransformation::SecondDerivation(Configuration const& conf, double const* p, DOFRRVariables k1,
                                                    DOFRRVariables k2, QNT3DTransformation& T) const {
  if (k1 == dofNone || k2 == dofNone) return;
  T.setZero(1);
  T.makeVectorNull();
  if (isTranslational(k1) || isTranslational(k2))
    T.setMatrix(QNT3x3Matrix(0.0), 0);
  else
    T.setMatrix(coreRotationSecondDerivative(conf, p, k1, k2), 0);
  applyConstants(T);
}

// Valid numbers run from 0 to 5 or from 0 to 8 by configuration; 6 is the sine about y in the
// longer form and dofNone in the shorter.
QNT3DCanonicalTransformation::DOFRRVariables QNT3DCanonicalTransformation::DofrrVariable(Configuration const& conf,
                                                                                         unsigned int k) const {
  unsigned int const last = conf.isSixParameterForm() ? dofAngleZ : dofSinZ;
  return k <= last ? static_cast<DOFRRVariables>(k) : dofNone;
}

int QNT3DCanonicalTransformation::parameterType(Configuration const& conf, unsigned int k) const {
  if (k <= dofTz) return typeTranslation;
  if (DofrrVariable(conf, k) == dofNone) return typeInvalid;
  return conf.isSixParameterForm() ? typeAngle : typeCosSin;
}

bool QNT3DCanonicalTransformation::parametersByTransformation(Configuration const& conf,
                                                              QNT3DTransformation const& M, double* p) const {
  // With adjustments, M would be left · core · right, and values read straight off M would not be
  // the core's parameters.
  if (hasLeft_ != 0 || hasRight_ != 0) return false;
  double a, b, c;
  // A matrix that is no rotation has no angles to read; p is written only after this test, so a
  // refusal leaves it as it was.
  if (!M.getMatrix().isRotation(a, b, c)) return false;
  M.getVector(p);
  if (conf.isSixParameterForm()) {
    p[dofAngleX] = a;
    p[dofAngleY] = b;
    p[dofAngleZ] = c;
  } else {
    // Taking both members of a pair from one angle makes their squares add up to 1, as the
    // 9-parameter form needs for a true rotation.
    p[dofCosX] = std::cos(a);
    p[dofSinX] = std::sin(a);
    p[dofCosY] = std::cos(b);
    p[dofSinY] = std::sin(b);
    p[dofCosZ] = std::cos(c);
    p[dofSinZ] = std::sin(c);
  }
  return true;
}

bool isTranslational(QNT3DCanonicalTransformation::DOFRRVariables k) {
  return k == QNT3DCanonicalTransformation::dofTx || k == QNT3DCanonicalTransformation::dofTy ||
         k == QNT3DCanonicalTransformation::dofTz;
}
