/*
 * Composes a list of canonical transformations into one motion and differentiates that motion by
 * parameters numbered across the whole list. A global slot number is first split into an element
 * index and a local parameter, both checked against the configuration. The evaluation methods then
 * hand compose a rule that writes either the plain factor or its derivative for each element. The
 * elements live in an array owned by the list, and copying a list copies them.
 */
#include "modelisation/QNT3DCanonicalTransformations.h"

namespace {

unsigned int const kSlots = QNT3DCanonicalTransformation::slotsPerTransformation;

// T := F_0 · F_1 · ... · F_(n-1), factor(i, F) writing F_i. The zero flags of derivative factors
// make the product the derivative of the composed motion.
template <class Factor>
void compose(unsigned int n, Factor const& factor, QNT3DTransformation& T) {
  // Without factors T keeps its previous content, so an empty list does not yield the identity.
  if (n == 0) return;
  // The first factor is written straight into T, and each later one is multiplied on from the
  // right, which keeps the order T_0 · T_1 · ... of the list.
  factor(0u, T);
  QNT3DTransformation F;
  for (unsigned int i = 1; i < n; ++i) {
    factor(i, F);
    T.MultToRight(F);
  }
}

}  // namespace

QNT3DCanonicalTransformations::QNT3DCanonicalTransformations(unsigned int n) { reallocate(n); }

// The member initialisers have already set a null array and a zero count, so the assignment's
// reallocate has nothing to free.
QNT3DCanonicalTransformations::QNT3DCanonicalTransformations(QNT3DCanonicalTransformations const& other) {
  *this = other;
}

QNT3DCanonicalTransformations& QNT3DCanonicalTransformations::operator=(QNT3DCanonicalTransformations const& other) {
  // Without this test, self-assignment would delete the elements before they could be copied.
  if (this == &other) return *this;
  reallocate(other.count_);
  for (unsigned int i = 0; i < count_; ++i) elements_[i] = other.elements_[i];
  return *this;
}

QNT3DCanonicalTransformations::~QNT3DCanonicalTransformations() { reallocate(0); }

void QNT3DCanonicalTransformations::reallocate(unsigned int n) {
  delete[] elements_;
  // The list is put into its empty state before the allocation, so if new throws, the destructor
  // does not free the old array a second time.
  elements_ = nullptr;
  count_ = 0;
  if (n == 0) return;
  elements_ = new QNT3DCanonicalTransformation[n];
  count_ = n;
}

QNT3DCanonicalTransformation* QNT3DCanonicalTransformations::transformation(unsigned int i) {
  if (count_ == 0) return nullptr;
  return i < count_ ? &elements_[i] : &elements_[0];
}

QNT3DCanonicalTransformation const* QNT3DCanonicalTransformations::transformation(unsigned int i) const {
  // The non-const overload modifies nothing, so the cast only reuses its index rule.
  return const_cast<QNT3DCanonicalTransformations*>(this)->transformation(i);
}

int QNT3DCanonicalTransformations::transIndexByVarIndex(Configuration const& conf, unsigned int k) const {
  // Slot 13 gives element 1 and local number 4, the angle about y in the 6-parameter form; slot 16
  // gives local number 7, which that form does not have, so the result is -1.
  unsigned int const j = k / kSlots;
  if (j >= count_) return -1;
  if (elements_[j].DofrrVariable(conf, k % kSlots) == QNT3DCanonicalTransformation::dofNone) return -1;
  return static_cast<int>(j);
}

QNT3DCanonicalTransformation::DOFRRVariables QNT3DCanonicalTransformations::getDoffrVarForTrans(
    Configuration const& conf, unsigned int j, unsigned int k) const {
  // The second test keeps the unsigned difference k - 9j from wrapping round when k lies before
  // the slots of element j. A k beyond them gives a difference of 9 or more, which is no parameter
  // and ends as dofNone.
  if (j >= count_ || k < kSlots * j) return QNT3DCanonicalTransformation::dofNone;
  return elements_[j].DofrrVariable(conf, k - kSlots * j);
}

int QNT3DCanonicalTransformations::parameterType(Configuration const& conf, unsigned int k) const {
  int const j = transIndexByVarIndex(conf, k);
  // The index must be tested before it is used, since -1 would address memory in front of the
  // array.
  if (j < 0) return QNT3DCanonicalTransformation::typeInvalid;
  return elements_[j].parameterType(conf, k - kSlots * j);
}

bool QNT3DCanonicalTransformations::isParameterRotational(Configuration const& conf, unsigned int k) const {
  return parameterType(conf, k) == QNT3DCanonicalTransformation::typeAngle;
}

void QNT3DCanonicalTransformations::Transformation(Configuration const& conf, double const* p,
                                                   QNT3DTransformation& T) const {
  // Element i reads its parameters from p + 9i, so p must cover nine slots per element even in the
  // 6-parameter form.
  compose(count_, [&](unsigned int i, QNT3DTransformation& F) { elements_[i].Transformation(conf, p + kSlots * i, F); },
          T);
}

void QNT3DCanonicalTransformations::Derivation(Configuration const& conf, double const* p, unsigned int k,
                                               QNT3DTransformation& T) const {
  int const j = transIndexByVarIndex(conf, k);
  if (j < 0) return;
  QNT3DCanonicalTransformation::DOFRRVariables const q = getDoffrVarForTrans(conf, j, k);
  // A parameter occurs in exactly one factor, so the product rule leaves a single term: the
  // product with that factor replaced by its derivative. For three elements and k = 13 in the
  // 6-parameter form this is T_0 · dT_1 · T_2, with dT_1 taken by the angle about y.
  compose(count_,
          [&](unsigned int i, QNT3DTransformation& F) {
            if (i == static_cast<unsigned int>(j))
              elements_[i].Derivation(conf, p + kSlots * i, q, F);
            else
              elements_[i].Transformation(conf, p + kSlots * i, F);
          },
          T);
}

void QNT3DCanonicalTransformations::SecondDerivation(Configuration const& conf, double const* p, unsigned int k1,
                                                     unsigned int k2, QNT3DTransformation& T) const {
  int const ja = transIndexByVarIndex(conf, k1);
  int const jb = transIndexByVarIndex(conf, k2);
  if (ja < 0 || jb < 0) return;
  QNT3DCanonicalTransformation::DOFRRVariables const qa = getDoffrVarForTrans(conf, ja, k1);
  QNT3DCanonicalTransformation::DOFRRVariables const qb = getDoffrVarForTrans(conf, jb, k2);
  compose(count_,
          [&](unsigned int i, QNT3DTransformation& F) {
            double const* const slots = p + kSlots * i;
            int const at = static_cast<int>(i);
            // Two parameters of the same element need its second derivative; two parameters of
            // different elements each differentiate their own factor once. With k1 = 2 and k2 = 13
            // the product starts with dT_0 · dT_1, and further factors stay plain.
            if (at == ja && at == jb)
              elements_[i].SecondDerivation(conf, slots, qa, qb, F);
            else if (at == ja)
              elements_[i].Derivation(conf, slots, qa, F);
            else if (at == jb)
              elements_[i].Derivation(conf, slots, qb, F);
            else
              elements_[i].Transformation(conf, slots, F);
          },
          T);
}

bool QNT3DCanonicalTransformations::parametersByTransformation(Configuration const& conf,
                                                               QNT3DTransformation const& M, double* p) const {
  // With several elements, different parameter sets can give the same product, so M would not
  // determine them. The single element owns slots 0 to 8, so p is passed on without an offset.
  if (count_ != 1) return false;
  return elements_[0].parametersByTransformation(conf, M, p);
}
