/*
 * Places one rigid set in the reduced model and evaluates its motion and derivatives from a vector
 * of unknowns. CreateTransformation first clears the slots, then makes the set fixed, anchored,
 * free or hung on its parent, and leaves a result transformation plus the list of free slots.
 * AddShift turns the local numbers of those slots into indices of the unknown vector, after which
 * SetValues can read it. Evaluation then runs down the tree, parents first, through
 * CalculateTransformationToRS, and the derivative methods reuse the absolute and inverse
 * transformations stored there. Values and derivatives share one result buffer, so each evaluation
 * overwrites the one before.
 */
#include "modelisation/QNT3DCMRigidSet.h"

#include "foundation/QNT3DGeometryConstants.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DDOFRRPattern.h"
#include "modelisation/QNT3DDOFRRPatternData.h"
#include "modelisation/SVectorImp_QNT3DDOFRRConstraintPriority.h"

namespace {

// Element j of the chain takes the slots from kSlots * j to kSlots * (j + 1) - 1, and every slot
// array is laid out this way.
unsigned int const kSlots = QNT3DCanonicalTransformation::slotsPerTransformation;

// The frame that places a set on its parent: a point for points and spheres, a point and a
// direction for lines, planes, circles and cylinders, nothing for curves and surfaces.
int dofTypeOnParent(QNT3DGeomObject const& object) {
  switch (object.type()) {
    case QNT3DGeomObject::OBJ_INT_POINT:
    case QNT3DGeomObject::OBJ_INT_SPHERE:
      // The codes 3 and 6 are read by dofToDirectionType: 3 gives a pure translation, 6 a rotation
      // with its translation, and 0 neither.
      return 3;
    case QNT3DGeomObject::OBJ_INT_LINE:
    case QNT3DGeomObject::OBJ_INT_PLANE:
    case QNT3DGeomObject::OBJ_INT_CIRCLE:
    case QNT3DGeomObject::OBJ_INT_CYLINDER:
      return 6;
    default:
      return 0;
  }
}

// The frame of a fixed object that a set turns and slides about.
int dofTypeOfFixedObject(QNT3DGeomObject const& object) {
  // Spheres, circles and cylinders get 0 here, although dofTypeOnParent gives them a frame, so the
  // two tables are not interchangeable.
  switch (object.type()) {
    case QNT3DGeomObject::OBJ_INT_POINT:
      return 3;
    case QNT3DGeomObject::OBJ_INT_LINE:
    case QNT3DGeomObject::OBJ_INT_PLANE:
      return 6;
    default:
      return 0;
  }
}

// The pointer comes by reference because the field itself is replaced; a reference to the old
// transformation taken earlier is no longer valid afterwards.
bool replaceByIdentity(QNT3DTransformation*& transformation) {
  delete transformation;
  transformation = new QNT3DTransformation();
  return true;
}

}  // namespace

QNT3DCMRigidSet::QNT3DCMRigidSet(unsigned char sixVars)
    : sixVars_(sixVars), configuration_(sixVars), transformations_(2) {
  SetModelisation(sixVars);
}

// The set owns these three transformations only. The parent and the link list belong to others and
// must outlive their use here.
QNT3DCMRigidSet::~QNT3DCMRigidSet() {
  delete result_;
  delete absolute_;
  delete inverse_;
}

// Switching the form also drops every variable number and value, so CreateTransformation calls it
// with the current form just to start afresh.
unsigned char QNT3DCMRigidSet::SetModelisation(unsigned char sixVars) {
  unsigned char const previous = sixVars_;
  sixVars_ = sixVars;
  configuration_ = QNT3DCanonicalTransformation::Configuration(sixVars);
  for (unsigned int s = 0; s < nbSlots; ++s) variables_[s] = -1;
  resetValues();
  return previous;
}

// In the six-parameter form all zeros are already the identity. In the other form cosines and
// sines alternate, hence the step of 2, and the bound on j keeps a long chain from writing past
// the slot array.
void QNT3DCMRigidSet::resetValues() {
  for (unsigned int s = 0; s < nbSlots; ++s) values_[s] = 0.0;
  // Cosines 1 and sines 0: every element starts as the identity.
  if (sixVars_ == 0)
    for (unsigned int j = 0; j < transformations_.size() && j < nbSlots / kSlots; ++j)
      for (unsigned int q = QNT3DCanonicalTransformation::dofCosX; q <= QNT3DCanonicalTransformation::dofCosZ; q += 2)
        values_[kSlots * j + q] = 1.0;
}

// The link count is taken once, here; placeOnParent may later lower it to the links its placement
// used. The old parent is returned and is not told of the change.
QNT3DCMRigidSet* QNT3DCMRigidSet::SetParent(QNT3DCMRigidSet* parent,
                                            SVectorImp_QNT3DDOFRRConstraintPriority const* links) {
  QNT3DCMRigidSet* const previous = parent_;
  parent_ = parent;
  links_ = links;
  nbLinks_ = links != nullptr ? links->Count() : 0;
  return previous;
}

// Two limits apply: nbLinks_ may have been cut below the list's length, and the list may have
// changed since SetParent counted it.
QNT3DGeomIntConstraint const* QNT3DCMRigidSet::GetConstraint(unsigned int i) const {
  if (links_ == nullptr || i >= nbLinks_ || i >= links_->Count()) return nullptr;
  return (*links_)[i].getConstraint();
}

// Placement numbers the free slots from 0 within the set. With a shift of 12, the numbers 0, 1, 2
// become 12, 13, 14, while unused slots keep -1. Shifts add up, so a second call moves the numbers
// again.
void QNT3DCMRigidSet::AddShift(unsigned int shift) {
  for (unsigned int s = 0; s < nbSlots; ++s)
    if (isFreeSlot(s)) variables_[s] += static_cast<int>(shift);
}

// Keeps slot positions, so out needs nbSlots entries with -1 in the unused ones;
// GetPresentVariablesIdx packs the free ones together instead.
unsigned int QNT3DCMRigidSet::GetVariablesIdx(int* out) const {
  unsigned int n = 0;
  for (unsigned int s = 0; s < nbSlots; ++s) {
    out[s] = variables_[s];
    if (isFreeSlot(s)) ++n;
  }
  return n;
}

// Without a result transformation the set has no placement, so numbers still standing in
// variables_ are hidden and the count is 0, as in GetNbOfParameters.
unsigned int QNT3DCMRigidSet::GetVariables(int* out) const {
  if (result_ != nullptr) return GetVariablesIdx(out);
  for (unsigned int s = 0; s < nbSlots; ++s) out[s] = -1;
  return 0;
}

void QNT3DCMRigidSet::GetPresentVariablesIdx(int* out, unsigned int& n) const {
  n = 0;
  for (unsigned int s = 0; s < nbSlots; ++s)
    if (isFreeSlot(s)) out[n++] = variables_[s];
}

unsigned int QNT3DCMRigidSet::GetNbOfParameters() const {
  if (result_ == nullptr) return 0;
  unsigned int n = 0;
  for (unsigned int s = 0; s < nbSlots; ++s)
    if (isFreeSlot(s)) ++n;
  return n;
}

// Counts this set and all its ancestors, which are the sets its position depends on. The parent
// chain must end in null, or the walk would not stop.
unsigned int QNT3DCMRigidSet::GetNbOfAllVariables() const {
  unsigned int n = 0;
  for (QNT3DCMRigidSet const* set = this; set != nullptr; set = set->parent_) n += set->GetNbOfParameters();
  return n;
}

// Writes this set's indices first, then its parent's and so on up; out must have room for
// GetNbOfAllVariables() entries.
void QNT3DCMRigidSet::GetAllPresentVariablesIdx(int* out) const {
  for (QNT3DCMRigidSet const* set = this; set != nullptr; set = set->parent_) {
    // A set without placement counts no parameters, so it writes none either.
    if (set->result_ == nullptr) continue;
    unsigned int n = 0;
    set->GetPresentVariablesIdx(out, n);
    out += n;
  }
}

// Slots that are not free keep their start values, so an unused cosine stays 1. With a null vector
// the last values stay in force.
void QNT3DCMRigidSet::SetValues(double const* x) {
  if (x == nullptr) return;
  for (unsigned int s = 0; s < nbSlots; ++s)
    if (isFreeSlot(s)) values_[s] = x[variables_[s]];
}

void QNT3DCMRigidSet::SetTransformationMode() {
  if (result_ != nullptr) transformations_.Transformation(configuration_, values_, *result_);
}

// This overwrites the same result_ that holds the plain transformation. Whoever needs the value
// afterwards must call SetTransformationMode again or have copied it before.
void QNT3DCMRigidSet::SetDerivMode(DOFRRVariables slot) {
  if (result_ != nullptr) transformations_.Derivation(configuration_, values_, slot, *result_);
}

void QNT3DCMRigidSet::SetSecondDerivMode(DOFRRVariables slot1, DOFRRVariables slot2) {
  if (result_ != nullptr) transformations_.SecondDerivation(configuration_, values_, slot1, slot2, *result_);
}

bool QNT3DCMRigidSet::SetDerivative(int var) {
  for (unsigned int s = 0; s < nbSlots; ++s) {
    // Unused slots also hold -1, so without the second test a var of -1 would match one of them.
    if (variables_[s] == var && var != -1) {
      SetDerivMode(static_cast<DOFRRVariables>(s));
      return true;
    }
  }
  // When the variable is not this set's, result_ is put back to the plain transformation, so false
  // does not leave an older derivative behind.
  SetTransformationMode();
  return false;
}

// Both variables must belong to this set. The same variable given twice finds the same slot twice,
// which asks for its pure second derivative.
bool QNT3DCMRigidSet::SetSecondDerivative(int var1, int var2) {
  int slot1 = -1, slot2 = -1;
  for (unsigned int s = 0; s < nbSlots; ++s) {
    if (!isFreeSlot(s)) continue;
    if (variables_[s] == var1) slot1 = static_cast<int>(s);
    if (variables_[s] == var2) slot2 = static_cast<int>(s);
  }
  if (slot1 < 0 || slot2 < 0) {
    SetTransformationMode();
    return false;
  }
  SetSecondDerivMode(static_cast<DOFRRVariables>(slot1), static_cast<DOFRRVariables>(slot2));
  return true;
}

void QNT3DCMRigidSet::SetAdjustments(QNT3DTransformation const* left, QNT3DTransformation const* right) {
  // Only a chain of a single element takes these adjustments; a longer one keeps those it already
  // has.
  if (transformations_.size() != 1) return;
  QNT3DCanonicalTransformation* const only = transformations_.transformation(0);
  only->setLeftAdjustment(left);
  only->setRightAdjustment(right);
}

// Each free slot is numbered by its own position, so the numbers run from 0 without a gap. The
// six-parameter form ends at the last angle, the other at the last sine, with cosines and sines
// both counted as unknowns.
void QNT3DCMRigidSet::freeAllVariables() {
  transformations_.reallocate(1);
  unsigned int const free = configuration_.isSixParameterForm() ? QNT3DCanonicalTransformation::dofAngleZ + 1
                                                                 : QNT3DCanonicalTransformation::dofSinZ + 1;
  // Slots a placement may have marked before giving up belong to no element any more.
  for (unsigned int s = 0; s < nbSlots; ++s) variables_[s] = s < free ? static_cast<int>(s) : -1;
}

// Only stores the centre; it takes effect the next time freeBody runs.
void QNT3DCMRigidSet::SetFreeBodyCentre(Math3Point const& centre) {
  centred_ = 1;
  centre_ = centre;
}

void QNT3DCMRigidSet::freeBody() {
  freeAllVariables();
  if (centred_ == 0) return;
  // T(p) = Tr(c) · C(p) · Tr(-c): the identity at the start values, and turns about c.
  QNT3DTransformation L, R;
  // With centre (5,0,0) and a half turn about z, the point (6,0,0) goes to (1,0,0), then (-1,0,0),
  // then (4,0,0), while the centre stays in place.
  L.setVector(centre_ - zeroPoint);
  R.setVector(zeroPoint - centre_);
  SetAdjustments(&L, &R);
}

bool QNT3DCMRigidSet::parametersByTransformation(QNT3DTransformation const& M, double* p) const {
  for (unsigned int s = 0; s < nbSlots; ++s) p[s] = 0.0;
  return transformations_.parametersByTransformation(configuration_, M, p);
}

int QNT3DCMRigidSet::parameterType(unsigned int slot) const {
  return transformations_.parameterType(configuration_, slot);
}

bool QNT3DCMRigidSet::isParameterRotational(unsigned int slot) const {
  return transformations_.isParameterRotational(configuration_, slot);
}

// A call with local 0 returns the stored absolute transformation as it is and does not look at x,
// so CalculateTransformationToRS must have run for that x. A local call returns a reference to
// result_, which the next derivative overwrites.
QNT3DTransformation const& QNT3DCMRigidSet::GetTransformation(double const* x, unsigned char local) {
  if (IsFixed()) return identityTransformation();
  if (local == 0 && absolute_ != nullptr) return *absolute_;
  if (result_ == nullptr) return identityTransformation();
  SetValues(x);
  SetTransformationMode();
  return *result_;
}

// The parent must have been calculated for the same x before its children, since its absolute
// transformation is read here. The local flag 1 makes GetTransformation compute the set's own
// motion instead of returning the absolute_ being rebuilt.
bool QNT3DCMRigidSet::CalculateTransformationToRS(double const* x) {
  if (IsFixed()) return true;
  if (absolute_ == nullptr) return false;
  *absolute_ = GetTransformation(x, 1);
  if (movesWithParent()) {
    if (parent_->absolute_ == nullptr) return false;
    absolute_->MultToLeft(*parent_->absolute_);
  }
  // The inverse is kept only for sets that asked for one; derivativeTransformation needs it on an
  // owner that moves other sets.
  if (inverse_ == nullptr) return true;
  return absolute_->inverse(*inverse_);
}

bool QNT3DCMRigidSet::CreateTransformationToRS() { return replaceByIdentity(absolute_); }

bool QNT3DCMRigidSet::CreateInverseTransformationToRS() { return replaceByIdentity(inverse_); }

// Takes ownership of the pointer. Handing back the one already held must do nothing, or it would
// be deleted and then kept.
void QNT3DCMRigidSet::SetTransformationToRS(QNT3DTransformation* transformation) {
  if (transformation == absolute_) return;
  delete absolute_;
  absolute_ = transformation;
}

bool QNT3DCMRigidSet::CreateResultTransformation() { return replaceByIdentity(result_); }

// From here on the set counts no parameters, because the presence of result_ is what marks a
// placement.
void QNT3DCMRigidSet::DeleteResultTransformation() {
  delete result_;
  result_ = nullptr;
}

// With an owner at tree index 7 whose smallest child index is 4, only sets 4 to 7 can have a
// derivative. The absolute and inverse transformations must already be calculated for the same x;
// false tells the callers to return zero.
bool QNT3DCMRigidSet::derivativeTransformation(unsigned int var, double const* x, QNT3DCMRigidSet* owner,
                                               QNT3DTransformation& D) {
  int const v = static_cast<int>(var);
  // Without a tree the set moves by its own parameters alone.
  if (absolute_ == nullptr) {
    if (result_ == nullptr) return false;
    SetValues(x);
    if (!SetDerivative(v)) return false;
    D = *result_;
    return true;
  }
  // The owner's subtree holds exactly the tree indices from its smallest one up to its own.
  if (IsFixed() || owner == nullptr || owner->minChildIdxInTree_ > idxInTree_ || idxInTree_ > owner->idxInTree_)
    return false;
  owner->SetValues(x);
  if (owner->result_ == nullptr || !owner->SetDerivative(v)) return false;
  D = *owner->result_;
  if (owner != this) {
    // M_S = M_parent(A) · T_A · (M_A⁻¹ · M_S), and the last factor does not depend on A.
    if (owner->inverse_ == nullptr) return false;
    // For A above B above S, the inverse of M_A times M_S leaves T_B · T_S, the motion below the
    // owner. The inverse must therefore be multiplied in before the set's own absolute
    // transformation.
    D.MultToRight(*owner->inverse_);
    D.MultToRight(*absolute_);
  }
  // The derivative's zero flag drops the ancestors' translation.
  if (owner->movesWithParent()) {
    if (owner->parent_->absolute_ == nullptr) return false;
    D.MultToLeft(*owner->parent_->absolute_);
  }
  return true;
}

Math3Point QNT3DCMRigidSet::GetDerivPoint(unsigned int var, double const* x, double const* p,
                                          QNT3DCMRigidSet* owner) {
  QNT3DTransformation D;
  if (!derivativeTransformation(var, x, owner, D)) return zeroPoint;
  return D * Math3Point(p);
}

Math3Vector QNT3DCMRigidSet::GetDerivVector(unsigned int var, double const* x, double const* v,
                                            QNT3DCMRigidSet* owner) {
  QNT3DTransformation D;
  if (!derivativeTransformation(var, x, owner, D)) return zeroVector;
  return D * Math3Vector(v);
}

// Climbs to the root and multiplies the chain back down. Variables owned by two different sets
// count as not found, and T is then the plain chain. A parent without a result transformation
// yields the identity and ends the climb.
bool QNT3DCMRigidSet::GetSecondDerivative(unsigned int var1, unsigned int var2, double const* x,
                                          QNT3DTransformation& T, unsigned char thisOnly) {
  if (x == nullptr || result_ == nullptr) {
    T = identityTransformation();
    return false;
  }
  SetValues(x);
  bool found = SetSecondDerivative(static_cast<int>(var1), static_cast<int>(var2));
  if (parent_ != nullptr && thisOnly == 0) {
    // The parent's chain is needed whether or not this set owns the variables.
    bool const foundAbove = parent_->GetSecondDerivative(var1, var2, x, T, 0);
    found = found || foundAbove;
    // T holds the parents' chain at this point, so the set's own factor belongs on the right. It
    // survived the recursion because each set writes to its own result_.
    T.MultToRight(*result_);
  } else {
    T = *result_;
  }
  return found;
}

DirectionAdjust dofToDirectionType(int dofType) {
  if (dofType == 3) return DIRECTION_TRANSLATION;
  if (dofType == 6) return DIRECTION_ROTATION;
  return DIRECTION_NONE;
}

// Builds the motion that takes p1 to p2 and, for a rotation, dir1 to dir2. With DIRECTION_NONE
// nothing is set beyond the zero flag, so T should come in as the caller wants it.
void CalcTransformation(QNT3DTransformation& T, DirectionAdjust d, Math3Point const& p1, Math3Vector const& dir1,
                        Math3Point const& p2, Math3Vector const& dir2, QNT3DTolerances const& tol) {
  T.setZero(0);
  if (d == DIRECTION_TRANSLATION) {
    T.makeMatrixIdentical();
    T.setVector(p2 - p1);
  } else if (d == DIRECTION_ROTATION) {
    QNT3x3Matrix M;
    M.setRotation(dir1, dir2, tol);
    T.setMatrix(M, 0);
    // The vector p2 - M p1 makes p1 land on p2. With M a quarter turn about z, p1 = (1,0,0) and p2
    // = (0,0,5), M p1 is (0,1,0), the vector is (0,-1,5), and p1 arrives at (0,0,5).
    T.setVector((p2 - zeroPoint) - M * (p1 - zeroPoint));
  }
}

// Carries the origin and x axis onto the object's frame; CalcRightAdjustment goes the other way.
// Between the two, the parameters act in a standard frame whatever the object's position.
void CalcLeftAdjustment(QNT3DTransformation& T, int dofType, Math3Point const& p, Math3Vector const& v,
                        QNT3DTolerances const& tol) {
  CalcTransformation(T, dofToDirectionType(dofType), zeroPoint, xUnitVector, p, v, tol);
}

void CalcRightAdjustment(QNT3DTransformation& T, int dofType, Math3Point const& p, Math3Vector const& v,
                         QNT3DTolerances const& tol) {
  CalcTransformation(T, dofToDirectionType(dofType), p, v, zeroPoint, xUnitVector, tol);
}

// Gives start values for the three translation slots of a set whose placement settled directions
// only. The parent's absolute transformation must be current; on false, values is left untouched.
bool QNT3DCMRigidSet::TranslationsBackAtReference(double* values) const {
  if (directionsOnly_ == 0 || !movesWithParent() || parent_->absolute_ == nullptr || transformations_.size() == 0)
    return false;
  // The reference point maps to the origin and on to L t + t_L in the parent's frame: t is
  // what puts it at the parent's inverse image of its start.
  QNT3DTransformation toParent;
  if (!parent_->absolute_->inverse(toParent)) return false;
  QNT3DTransformation const& L = transformations_.transformation(0)->getLeftAdjustment();
  QNT3DTransformation inverseL;
  if (!L.inverse(inverseL)) return false;
  // With the parent moved by (0,0,2), L a shift by (1,0,0) and the reference at (1,0,5), the
  // parent's inverse gives (1,0,3) and L's inverse gives t = (0,0,3). Going forward again ends at
  // (1,0,5).
  Math3Point const local = inverseL * (toParent * reference_);
  for (int k = 0; k < 3; ++k) values[k] = local.getCoord(k);
  return true;
}

// The old placement is cleared before any test, so an early return cannot leave stale slots. Fixed
// sets and fixed objects are handled before the parent, because they outrank its links.
int QNT3DCMRigidSet::CreateTransformation(QNT3DGeometryCM const* geometry, QNT3DDOFRRPattern* patterns) {
  directionsOnly_ = 0;
  DeleteResultTransformation();
  SetModelisation(sixVars_);
  if (geometry == nullptr) return QNT3D_ERROR;
  if (IsFixed()) return QNT3D_OK;
  // Held in place by two fixed objects: the identity motion, no parameters.
  if (nbFixedObjects_ >= 2) {
    // No result transformation is created on this path, which is what makes the set count zero
    // parameters.
    detach();
    return QNT3D_OK;
  }
  if (nbFixedObjects_ == 1) return anchorOnFixedObject(*geometry);
  // Needed before either branch: a free body and a hung set both count and evaluate their
  // parameters through it.
  CreateResultTransformation();
  if (parent_ == nullptr || nbLinks_ == 0) {
    freeBody();
    return QNT3D_OK;
  }
  if (patterns == nullptr) {
    detach();
    return QNT3D_ERROR;
  }
  return placeOnParent(*geometry, *patterns);
}

// The set turns and slides about the frame of its one fixed object, which keeps its place.
int QNT3DCMRigidSet::anchorOnFixedObject(QNT3DGeometryCM const& geometry) {
  detach();
  CreateResultTransformation();
  QNT3DGeomIntObject const* fixed = nullptr;
  for (unsigned int i = 0; i < geometry.getNbOfObjects() && fixed == nullptr; ++i) {
    QNT3DGeomIntObject const* const object = geometry.getObjectInt(i);
    if (object != nullptr && object->idxRigidSet() == static_cast<int>(index_) && object->isFixed()) fixed = object;
  }
  if (fixed == nullptr) return QNT3D_ERROR;
  QNT3DTolerances const& tol = geometry.getTolerances();
  int const type = dofTypeOfFixedObject(*fixed);
  QNT3DTransformation L, R;
  CalcRightAdjustment(R, type, fixed->point(), fixed->vector(), tol);
  // Both adjustments use the same frame, so they cancel at the start values and the fixed object
  // stays where it is.
  CalcLeftAdjustment(L, type, fixed->point(), fixed->vector(), tol);
  unsigned int const n = fixed->getNbDOF(sixVars_);
  QNT3DDOFRRVariables slots[nbSlots];
  // The count is tested before the call because the local array holds only nbSlots entries; an
  // object that leaves no freedom skips the call.
  if (n > nbSlots || (n > 0 && !fixed->getDOFVars(sixVars_, slots))) return QNT3D_ERROR;
  for (unsigned int i = 0; i < n; ++i) SetVariable(slots[i], static_cast<int>(i));
  // The chain must be cut to one element first, since SetAdjustments ignores any other length and
  // the constructor starts with two.
  transformations_.reallocate(1);
  SetAdjustments(&L, &R);
  return QNT3D_OK;
}

// Shared exit for placements that fail or absorb nothing: the set still ends up usable as a free
// body, and the caller's code is passed through, so an error can come with a valid free placement.
int QNT3DCMRigidSet::detachFree(int result) {
  detach();
  freeBody();
  return result;
}

// Builds the placement in a local chain and adopts it only after every test has passed. The
// variable slots are marked directly during the attempt, which is why the exits by detachFree
// renumber them all.
int QNT3DCMRigidSet::placeOnParent(QNT3DGeometryCM const& geometry, QNT3DDOFRRPattern const& patterns) {
  int const self = static_cast<int>(index_), above = static_cast<int>(parent_->GetIndex());
  QNT3DGeomIntConstraint const* const c0 = GetConstraint(0);
  QNT3DGeomIntObject const* child = c0 != nullptr ? geometry.getObjectInt(c0->getArgIdx(0)) : nullptr;
  QNT3DGeomIntObject const* parent = c0 != nullptr ? geometry.getObjectInt(c0->getArgIdx(1)) : nullptr;
  if (child == nullptr || parent == nullptr) {
    detach();
    return QNT3D_ERROR;
  }
  // A constraint may name its two objects in either order. The first link's objects set the
  // frames, so they are sorted here into the one on this set and the one on the parent.
  if (child->idxRigidSet() == above && parent->idxRigidSet() == self) {
    QNT3DGeomIntObject const* const swap = child;
    child = parent;
    parent = swap;
  } else if (child->idxRigidSet() != self || parent->idxRigidSet() != above) {
    detach();
    return QNT3D_ERROR;
  }

  QNT3DTolerances const& tol = geometry.getTolerances();
  int const typeRight = dofTypeOnParent(*child);
  QNT3DTransformation L, R;
  CalcRightAdjustment(R, typeRight, child->point(), child->vector(), tol);
  CalcLeftAdjustment(L, dofTypeOnParent(*parent), parent->point(), parent->vector(), tol);
  QNT3DCanonicalTransformations local(1);
  local.transformation(0)->setLeftAdjustment(&L);
  local.transformation(0)->setRightAdjustment(&R);

  // The value standing here after the placement becomes nbLinks_, so GetConstraint then gives
  // access to that many leading links only.
  unsigned int effLinks = 1;
  QNT3DDOFRRPatternData data(nbLinks_, effLinks, variables_, sixVars_, typeRight, local, tol);
  QNTString key;
  for (unsigned int i = 0; i < nbLinks_; ++i) {
    QNT3DGeomIntConstraint const* const c = GetConstraint(i);
    QNT3DGeomIntObject const* const a0 = c != nullptr ? c->getArgInt(0) : nullptr;
    QNT3DGeomIntObject const* const a1 = c != nullptr ? c->getArgInt(1) : nullptr;
    if (a0 == nullptr || a1 == nullptr) return detachFree(QNT3D_ERROR);
    // Set per link, since one link may name the parent's object first and the next one this set's.
    unsigned char inverted = 0;
    if (a0->idxRigidSet() == above && a1->idxRigidSet() == self)
      inverted = 1;
    else if (a0->idxRigidSet() != self || a1->idxRigidSet() != above)
      return detachFree(QNT3D_ERROR);
    // The names are joined in link order, and the link's own name is already in the key when
    // addConstraint receives it.
    patterns.appendPatternName(key, i, *c);
    if (!data.addConstraint(c, inverted, key)) return detachFree(QNT3D_ERROR);
  }

  QNT3DDOFRRPattern::PlacementFunction const place = patterns.findPatternFunction(data);
  // A link that no pattern knows joins nothing: the set moves freely.
  if (place == nullptr) return detachFree(QNT3D_OK);
  unsigned int const r = (patterns.*place)(data);
  if (r != QNT3D_OK) return detachFree(static_cast<int>(r));
  // A point on a line that lies on the child, whatever constraint put it there, keeps nothing.
  bool const lineOnChild =
      c0->type() == QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE && data.typeRight() != 3;
  if (lineOnChild || data.nothingAbsorbed()) return detachFree(QNT3D_OK);
  // From here nothing can fail, so the link count and the chain can be replaced together.
  nbLinks_ = effLinks;
  transformations_ = local;
  if (QNT3DDOFRRPattern::settlesDirectionsOnly(place)) {
    directionsOnly_ = 1;
    // Keeps the child's start position, from which TranslationsBackAtReference later works out the
    // translations that the pattern left open.
    reference_ = child->point();
  }
  // The placement may have lengthened the list: its new elements start as the identity too.
  resetValues();
  return QNT3D_OK;
}
