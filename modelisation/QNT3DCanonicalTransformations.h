#ifndef QNT3DCANONICALTRANSFORMATIONS_H
#define QNT3DCANONICALTRANSFORMATIONS_H

#include "modelisation/QNT3DCanonicalTransformation.h"

// The canonical transformations of one rigid set, composed T_0 · T_1 · ... · T_(n-1). Their
// parameters are numbered across the list: transformation j owns the slots 9j to 9j+8 of the
// caller's array, and p always points at slot 0.
class QNT3DCanonicalTransformations {
public:
  typedef QNT3DCanonicalTransformation::Configuration Configuration;

  explicit QNT3DCanonicalTransformations(unsigned int n = 0);
  QNT3DCanonicalTransformations(QNT3DCanonicalTransformations const& other);
  QNT3DCanonicalTransformations& operator=(QNT3DCanonicalTransformations const& other);
  virtual ~QNT3DCanonicalTransformations();

  // Drops every element, then holds n default ones.
  void reallocate(unsigned int n);
  unsigned int size() const { return count_; }
  // An index at or past the count gives the first element; an empty list gives null.
  QNT3DCanonicalTransformation* transformation(unsigned int i);
  QNT3DCanonicalTransformation const* transformation(unsigned int i) const;

  // The element whose parameter slot k is, or -1.
  int transIndexByVarIndex(Configuration const& conf, unsigned int k) const;
  QNT3DCanonicalTransformation::DOFRRVariables getDoffrVarForTrans(Configuration const& conf, unsigned int j,
                                                                   unsigned int k) const;
  int parameterType(Configuration const& conf, unsigned int k) const;
  // Only the angles of the 6-parameter form: a cosine or sine is not an angle.
  bool isParameterRotational(Configuration const& conf, unsigned int k) const;

  void Transformation(Configuration const& conf, double const* p, QNT3DTransformation& T) const;
  // T untouched for an empty list or a slot of no element.
  void Derivation(Configuration const& conf, double const* p, unsigned int k, QNT3DTransformation& T) const;
  void SecondDerivation(Configuration const& conf, double const* p, unsigned int k1, unsigned int k2,
                        QNT3DTransformation& T) const;
  // Only for a list of exactly one element.
  bool parametersByTransformation(Configuration const& conf, QNT3DTransformation const& M, double* p) const;

private:
  unsigned int count_ = 0;
  QNT3DCanonicalTransformation* elements_ = nullptr;
};

#endif
