/*
 * Holds one link's constraints for the pattern functions and passes their results straight to the
 * caller. Constraints are appended first and then read by index, with a neutral answer past the
 * end. Slots, the effective link count and the transformations are written through the pointer and
 * references given at construction, so those objects must outlive this one. Matrix, vector and
 * transformation access all goes through leftAdjust or rightAdjust, which look up canonical
 * transformation 0 afresh on each call.
 */
#include "modelisation/QNT3DDOFRRPatternData.h"

#include "model/QNT3DDOFRRVariables.h"
#include "modelisation/QNT3DCanonicalTransformations.h"

QNT3DDOFRRPatternData::QNT3DDOFRRPatternData(unsigned int nLinks, unsigned int& effLinks, int* variables,
                                             unsigned char use6vars, int typeRight,
                                             QNT3DCanonicalTransformations& transformations,
                                             QNT3DTolerances const& tolerances)
    : constraints_(nLinks, nLinks, 0),
      effLinks_(effLinks),
      variables_(variables),
      use6vars_(use6vars),
      typeRight_(typeRight),
      transformations_(transformations),
      tolerances_(tolerances) {}

// The order of the calls fixes the indices: the first constraint added is constraint 0 for the
// pattern functions, so callers add in priority order.
bool QNT3DDOFRRPatternData::addConstraint(QNT3DGeomIntConstraint const* constraint, unsigned char inverted,
                                          QNTString const& name) {
  return constraints_.Add(ConInfo(constraint, inverted, name)) != 0;
}

QNT3DGeomIntConstraint const* QNT3DDOFRRPatternData::getConstraint(unsigned int i) const {
  // The bound check lets a two-constraint weight ask for constraint 1 of a one-constraint link: it
  // gets null and answers 0.
  return i < constraints_.Count() ? constraints_[i].constraint() : nullptr;
}

// False also stands for an index past the end, so only getLinksCount tells that case from a
// constraint that is not inverted.
bool QNT3DDOFRRPatternData::isArgInverted(unsigned int i) const {
  return i < constraints_.Count() && constraints_[i].inverted() != 0;
}

QNTString QNT3DDOFRRPatternData::getPatternName(unsigned int i) const {
  return i < constraints_.Count() ? constraints_[i].name() : QNTString();
}

bool QNT3DDOFRRPatternData::setVariable(unsigned int k, int j) {
  // With 18 slots, k = 17 is the last one written and k = 18 is refused. The value j is stored
  // unchecked.
  if (variables_ == nullptr || k >= DOFRR_SLOT_COUNT) return false;
  variables_[k] = j;
  return true;
}

QNT3DTransformation* QNT3DDOFRRPatternData::leftAdjust() {
  // The cast selects the const overload; without it this method would call itself without end.
  return static_cast<QNT3DDOFRRPatternData const*>(this)->leftAdjust();
}

QNT3DTransformation* QNT3DDOFRRPatternData::rightAdjust() {
  return static_cast<QNT3DDOFRRPatternData const*>(this)->rightAdjust();
}

// The list is the caller's: reading through a const pattern data still marks the adjustment.
QNT3DTransformation* QNT3DDOFRRPatternData::leftAdjust() const {
  QNT3DCanonicalTransformation* const first = transformations_.transformation(0);
  return first != nullptr ? first->leftAdjustment() : nullptr;
}

QNT3DTransformation* QNT3DDOFRRPatternData::rightAdjust() const {
  QNT3DCanonicalTransformation* const first = transformations_.transformation(0);
  return first != nullptr ? first->rightAdjustment() : nullptr;
}

void QNT3DDOFRRPatternData::setMatrixL(QNT3x3Matrix const& matrix) {
  if (QNT3DTransformation* const L = leftAdjust()) L->setMatrix(matrix, 1);
}

void QNT3DDOFRRPatternData::setMatrixR(QNT3x3Matrix const& matrix) {
  if (QNT3DTransformation* const R = rightAdjust()) R->setMatrix(matrix, 1);
}

void QNT3DDOFRRPatternData::setVectorL(Math3Vector const& vector) {
  if (QNT3DTransformation* const L = leftAdjust()) L->setVector(vector);
}

void QNT3DDOFRRPatternData::setVectorR(Math3Vector const& vector) {
  if (QNT3DTransformation* const R = rightAdjust()) R->setVector(vector);
}

void QNT3DDOFRRPatternData::setTransfoL(QNT3DTransformation const& transformation) {
  // Copies matrix and vector together by plain assignment, without the flag that setMatrixL passes
  // to setMatrix.
  if (QNT3DTransformation* const L = leftAdjust()) *L = transformation;
}

void QNT3DDOFRRPatternData::setTransfoR(QNT3DTransformation const& transformation) {
  if (QNT3DTransformation* const R = rightAdjust()) *R = transformation;
}

void QNT3DDOFRRPatternData::makeMatrixIdenticalL() {
  if (QNT3DTransformation* const L = leftAdjust()) L->makeMatrixIdentical();
}

void QNT3DDOFRRPatternData::makeVectorNullL() {
  if (QNT3DTransformation* const L = leftAdjust()) L->makeVectorNull();
}

QNT3x3Matrix QNT3DDOFRRPatternData::getMatrixL() const { return getTransfoL().getMatrix(); }

QNT3x3Matrix QNT3DDOFRRPatternData::getMatrixR() const { return getTransfoR().getMatrix(); }

Math3Vector QNT3DDOFRRPatternData::getVectorR() const { return getTransfoR().getVector(); }

void QNT3DDOFRRPatternData::getVectorR(double* coordinates) const { getTransfoR().getVector(coordinates); }

// Returns a reference, not a copy, so a later setter on the same adjustment shows through it.
QNT3DTransformation const& QNT3DDOFRRPatternData::getTransfoL() const {
  QNT3DTransformation const* const L = leftAdjust();
  return L != nullptr ? *L : identityTransformation();
}

QNT3DTransformation const& QNT3DDOFRRPatternData::getTransfoR() const {
  QNT3DTransformation const* const R = rightAdjust();
  return R != nullptr ? *R : identityTransformation();
}

void QNT3DDOFRRPatternData::setTransformations(QNT3DCanonicalTransformations const& transformations) {
  // Assigns through the reference, so the caller's own list changes; fetch adjustment pointers
  // again afterwards.
  transformations_ = transformations;
}
