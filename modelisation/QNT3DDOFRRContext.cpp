/*
 * Stores the geometry, target values and references that one black-box equation is evaluated from.
 * Points and vectors are flattened into plain double arrays, and the setters for indexed slots
 * check the index before writing. The auxiliary equations are owned: the destructor and the
 * assignment delete them, and the assignment then clones those of the source. The rigid-set table,
 * black boxes and transformations are held as bare pointers and must stay alive as long as the
 * context uses them.
 */
#include "modelisation/QNT3DDOFRRContext.h"

#include "model/QNT3DEquation.h"

#include <algorithm>

// The empty parentheses zero the arrays. This matters most for the equation slots, since the
// destructor and the assignment delete whatever these hold. Sign and multiplier start at 1, a
// neutral factor, and WBvar_ at -1.
QNT3DDOFRRContext::QNT3DDOFRRContext()
    : rigidSets_(nullptr),
      point1_(),
      point2_(),
      plane1_(),
      plane2_(),
      line1_(),
      line2_(),
      coord_(0),
      dist2_(0.0),
      dist_(0.0),
      norm1_(),
      norm2_(),
      norm3_(),
      sign_(1.0),
      cos_(0.0),
      sin_(0.0),
      multiplier_(1.0),
      RS_(),
      domainDim_(0),
      codomainDim_(0),
      WBvar_(-1),
      numBBparams_(0),
      idxBBparams_(0),
      blackBoxes_(),
      equations_(),
      transformations_() {}

QNT3DDOFRRContext::~QNT3DDOFRRContext() { deleteEquations(); }

void QNT3DDOFRRContext::deleteEquations() {
  for (QNT3DEquation*& equation : equations_) {
    delete equation;
    // The loop variable is a reference to the slot, so this clears the slot itself and a later
    // pass cannot delete the same equation again.
    equation = nullptr;
  }
}

QNT3DDOFRRContext& QNT3DDOFRRContext::operator=(QNT3DDOFRRContext const& other) {
  // Self-assignment must stop here, because the equations would otherwise be deleted before being
  // cloned.
  if (this == &other) return *this;
  rigidSets_ = other.rigidSets_;
  // Each of these arrays is two rows of three doubles, a point and then a vector, so six
  // consecutive values copy both.
  std::copy(&other.point1_[0][0], &other.point1_[0][0] + 6, &point1_[0][0]);
  std::copy(&other.point2_[0][0], &other.point2_[0][0] + 6, &point2_[0][0]);
  std::copy(&other.plane1_[0][0], &other.plane1_[0][0] + 6, &plane1_[0][0]);
  std::copy(&other.plane2_[0][0], &other.plane2_[0][0] + 6, &plane2_[0][0]);
  std::copy(&other.line1_[0][0], &other.line1_[0][0] + 6, &line1_[0][0]);
  std::copy(&other.line2_[0][0], &other.line2_[0][0] + 6, &line2_[0][0]);
  coord_ = other.coord_;
  dist2_ = other.dist2_;
  dist_ = other.dist_;
  std::copy(other.norm1_, other.norm1_ + 3, norm1_);
  std::copy(other.norm2_, other.norm2_ + 3, norm2_);
  std::copy(other.norm3_, other.norm3_ + 3, norm3_);
  sign_ = other.sign_;
  cos_ = other.cos_;
  sin_ = other.sin_;
  multiplier_ = other.multiplier_;
  std::copy(other.RS_, other.RS_ + 3, RS_);
  domainDim_ = other.domainDim_;
  codomainDim_ = other.codomainDim_;
  WBvar_ = other.WBvar_;
  numBBparams_ = other.numBBparams_;
  idxBBparams_ = other.idxBBparams_;
  // Only the pointers are copied here, so both contexts then refer to the same black boxes and
  // transformations.
  std::copy(other.blackBoxes_, other.blackBoxes_ + nbSlots, blackBoxes_);
  std::copy(other.transformations_, other.transformations_ + nbSlots, transformations_);
  // This leaves every slot null, so a slot that is empty in the source ends up empty here too.
  deleteEquations();
  for (unsigned int i = 0; i < nbEquations; ++i)
    if (other.equations_[i] != nullptr) equations_[i] = other.equations_[i]->clone();
  return *this;
}

void QNT3DDOFRRContext::setRS(unsigned int rs0, unsigned int rs1, unsigned int rs2) {
  RS_[0] = rs0;
  RS_[1] = rs1;
  RS_[2] = rs2;
}

void QNT3DDOFRRContext::setBBox(unsigned int i, QNT3DBlackBox const* box) {
  if (i < nbSlots) blackBoxes_[i] = box;
}

void QNT3DDOFRRContext::setTransfo(unsigned int i, QNT3DTransformation const* transformation) {
  if (i < nbSlots) transformations_[i] = transformation;
}

bool QNT3DDOFRRContext::setEquation(unsigned int i, QNT3DEquation* equation) {
  // On false the equation has not been taken and the caller still has to dispose of it. On true it
  // will be deleted here, so the same equation must not be put into two slots.
  if (i >= nbEquations) return false;
  equations_[i] = equation;
  return true;
}

void QNT3DDOFRRContext::store(double* target, Math3Point const& p) { p.getCoord(target); }

void QNT3DDOFRRContext::store(double* target, Math3Vector const& v) { v.getCoord(target); }

void QNT3DDOFRRContext::store(double (*target)[3], Math3Point const& p, Math3Vector const& v) {
  // Row 0 takes the point and row 1 the vector. The setters that pass only a point write row 0 and
  // leave the vector from an earlier call in place.
  store(target[0], p);
  store(target[1], v);
}
