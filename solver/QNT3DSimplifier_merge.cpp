/*
 * Simplifies a constraint model by merging rigid sets in two ways. One folds the fixed rigid sets
 * of the input into a single fixed set of a rebuilt geometry; the other leaves the input as it is
 * and joins sets through point, line and plane coincidences, recording each join in class
 * structures, deletion flags and constraint lists. That second pass takes the constraints in
 * order, and each join changes the representatives that later constraints are judged by. The
 * transformations of the absorbed sets are therefore derived only after the last join.
 */
#include <climits>
#include <memory>
#include <new>

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DOrientationInference.h"
#include "foundation/QNT3x3Matrix.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DSimplifier.h"

namespace {

constexpr QNTAlignment ALIGNMENT_NONE = 0;
constexpr QNTAlignment ALIGNMENT_SAME = 2;
constexpr QNTAlignment ALIGNMENT_OPPOSITE = 3;

// An empty variable slot counts as not free, so a constraint without variables gives false.
bool hasFreeVariable(QNT3DGeomIntConstraint const& c) {
  for (unsigned int k = 0; k < c.getVarsCount(); ++k) {
    QNT3DIntVariable const* v = c.getVariable(k);
    if (v != nullptr && !v->isFixed()) return true;
  }
  return false;
}

bool hasFreeFormArgument(QNT3DGeomIntConstraint const& c) {
  for (unsigned int k = 0; k < c.getNbOfArguments(); ++k) {
    QNT3DGeomIntObject const* o = c.getArgInt(k);
    if (o != nullptr && o->isFreeFormObject()) return true;
  }
  return false;
}

}  // namespace

// ---- Fixed rigid sets ----

int QNT3DSimplifier::mergeFixedRigidSets() {
  // The map starts as the identity, which is the right answer when at most one set is fixed. With
  // two or more, copyWithFixedSetsMerged overwrites every entry.
  fixedMergeMap_.resize(input_->getNbOfRigidSets());
  unsigned int fixedSets = 0;
  for (unsigned int r = 0; r < input_->getNbOfRigidSets(); ++r) {
    fixedMergeMap_[r] = r;
    QNT3DGeoRigidSet const* set = input_->getRigidSet(r);
    if (set != nullptr && set->isFixed()) ++fixedSets;
  }
  if (fixedSets <= 1) {
    // Nothing to merge. The passes read the input itself and only the output takes the
    // numbering: a whole copy in between would change no value they read (objects, fixed
    // flags, set membership) and would hold one more geometry through the passes.
    if (!outputOnly_) {
      fixedApart_ = 1;
      return 0;
    }
    *output_ = *input_;
    numberSetsApart(*output_);
    intermediate_ = output_;
    return 0;
  }
  QNT3DGeometryCM* target =
      outputOnly_ ? output_ : new QNT3DGeometryCM(input_->getTolerances(), input_->getContextOptions());
  // The member takes the pointer before the copy is filled, so a newly allocated geometry is still
  // reachable through it when the copy fails half-way. fixedMerged_ is set only after a complete
  // copy.
  intermediate_ = target;
  if (copyWithFixedSetsMerged(*target) != 0) return FAILED;
  fixedMerged_ = 1;
  return 0;
}

// Writes the same numbering that copyWithFixedSetsMerged gives: -1 for a fixed set, its own index
// in the input for a free one. Sets must be non-null here.
void QNT3DSimplifier::numberSetsApart(QNT3DGeometryCM& target) {
  for (unsigned int r = 0; r < target.getNbOfRigidSets(); ++r) {
    QNT3DGeoRigidSet* set = target.getRigidSet(r);
    set->setIdxGlobal(set->isFixed() ? -1 : static_cast<int>(r));
  }
}

// Set 0 of the target is the merged fixed set, and free sets follow in input order. Input sets
// fixed, free, fixed, free give the map 0, 1, 0, 2, and the target's sets carry the global indices
// -1, 1 and 3. The numbering relies on the target having no rigid sets at the start. FAILED can
// leave a partly filled target behind.
int QNT3DSimplifier::copyWithFixedSetsMerged(QNT3DGeometryCM& target) {
  QNT3DGeometryCM const& input = *input_;
  QNT3DGeoRigidSet* fixedSet = target.addRigidSet();
  if (fixedSet == nullptr) return FAILED;
  fixedSet->setFixed(1);
  fixedSet->setIdxGlobal(-1);
  std::vector<unsigned int>& map = fixedMergeMap_;
  unsigned int next = 1;
  for (unsigned int r = 0; r < input.getNbOfRigidSets(); ++r) {
    QNT3DGeoRigidSet const* set = input.getRigidSet(r);
    // Set before the test below, so fixed sets, and null ones too, map to the merged set 0.
    map[r] = 0;
    if (set == nullptr || set->isFixed()) continue;
    map[r] = next++;
    QNT3DGeoRigidSet* copy = target.addRigidSet();
    if (copy == nullptr) return FAILED;
    copy->setIdxGlobal(static_cast<int>(r));
    copy->takeNameOf(*set);
    copy->setNumberFixedObjects(set->getNumberFixedObjects());
  }
  // Variables and objects are added without gaps, so their indices in the target equal those in
  // the input. Skipping one would break the look-ups by input index that follow.
  for (unsigned int i = 0; i < input.getNbOfVariables(); ++i) {
    QNT3DIntVariable const* v = input.getVariable(i);
    QNT3DIntVariable* copy = target.addVariable(v->value(), v->isFixed() ? 1 : 0);
    if (copy == nullptr) return FAILED;
    copy->takeNameOf(*v);
    copy->setIdxGlobal(static_cast<int>(i));
  }
  for (unsigned int i = 0; i < input.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* o = input.getObjectInt(i);
    int const r = o->idxRigidSet();
    // An object outside every rigid set keeps -1 and is not drawn into the fixed set.
    int const set = r >= 0 && static_cast<unsigned int>(r) < map.size() ? static_cast<int>(map[r]) : -1;
    QNT3DGeomIntObject* copy = target.addObject(*o, nullptr, set);
    if (copy == nullptr) return FAILED;
    copy->setIdxGlobal(static_cast<int>(i));
  }
  // Constraints come after the objects because liesInsideOneRigidSet reads each argument's merged
  // set from the target. Two objects of different fixed sets share set 0 there, so a constraint
  // between them is dropped as well.
  for (unsigned int c = 0; c < input.getNbOfConstraints(); ++c) {
    QNT3DGeomIntConstraint const* constraint = input.getConstraintInt(c);
    if (constraint == nullptr) continue;
    // Nothing can change such a constraint any more: its verdict is the conversion's.
    if (liesInsideOneRigidSet(*constraint, target)) continue;
    QNT3DGeomIntConstraint* copy = target.addConstraint(*constraint);
    if (copy == nullptr) return FAILED;
    // The help values of the copy map back onto the given constraint.
    copy->setIdxGlobal(static_cast<int>(c));
  }
  return 0;
}

// True when all arguments and the axis, if there is one, lie in one rigid set of the target and no
// free variable or free-form argument leaves the constraint room to change. The argument indices
// come from the input, which works because objects keep their index in the copy.
bool QNT3DSimplifier::liesInsideOneRigidSet(QNT3DGeomIntConstraint const& c, QNT3DGeometryCM const& target) const {
  if (hasFreeVariable(c) || hasFreeFormArgument(c)) return false;
  // -2 means that no set has been seen yet. It must differ from -1, which stands for an object
  // outside every set.
  int set = -2;
  auto sameSet = [&](int object) {
    QNT3DGeomIntObject const* copy = target.getObjectInt(static_cast<unsigned int>(object));
    // An object outside every rigid set can still move on its own.
    int const r = copy != nullptr ? copy->idxRigidSet() : -1;
    if (r < 0) return false;
    if (set == -2) set = r;
    return r == set;
  };
  for (unsigned int k = 0; k < c.getNbOfArguments(); ++k) {
    int const object = c.getArgIdx(k);
    if (object < 0 || !sameSet(object)) return false;
  }
  int const axis = c.idxAxis();
  return axis < 0 || sameSet(axis);
}

// ---- Rigid sets through coincidences ----

bool QNT3DSimplifier::isMoved(unsigned int object) const {
  // The moved flags are consulted only when the method bit is set. An object counts as moved
  // through its own flag or through that of its rigid set.
  if (!(methods_ & MOVED_ITEMS)) return false;
  if (movedObject_[object]) return true;
  int const r = rigidSetOf(object);
  return r >= 0 && movedRigidSet_[static_cast<unsigned int>(r)];
}

// Makes one pass over the constraints. The maps must exist first, and with moved items a
// contradiction on a fixed set ends the run before anything is merged.
int QNT3DSimplifier::mergeRigidSets() {
  if (createMaps() != 0) return close(FAILED);
  if (methods_ & MOVED_ITEMS) {
    int const code = diagnoseRSetsMUC();
    if (code != 0) return code;
  }
  bool merged = false;
  double const tolerance = input_->getLinearTolerance();
  for (unsigned int c = 0; c < nbConstraints_; ++c) {
    // The types that can be coincidences, asked before the constraint is read.
    int const type = typeOf(c);
    if (type != QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE &&
        type != QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE && type != QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE)
      continue;
    QNT3DGeomIntConstraint const* constraint = input_->getConstraintInt(c);
    if (constraint == nullptr || !isCoincidenceConstraint(*constraint, tolerance)) continue;
    if (mergeThroughCoincidence(c)) merged = true;
  }
  // Returns 0 without touching the recorded transformations when nothing was joined.
  return merged ? recordTransformsForMergeRigidSets() : 0;
}

// Decides whether a coincidence may join the rigid sets of its two arguments, and which side goes.
// The absorbed set must have exactly one object, since deletePartsOfGeometry merges a single
// object and would leave others of that set behind. True means that the join was made.
bool QNT3DSimplifier::mergeThroughCoincidence(unsigned int index) {
  QNT3DGeomIntConstraint const& c = *input_->getConstraintInt(index);
  int const arg0 = c.getArgIdx(0);
  int const arg1 = c.getArgIdx(1);
  if (arg0 < 0 || arg1 < 0) return false;
  // Earlier joins may have replaced the arguments, so everything below is asked of their current
  // representatives.
  unsigned int a = objectRepresentative(static_cast<unsigned int>(arg0));
  unsigned int b = objectRepresentative(static_cast<unsigned int>(arg1));
  // Already one object: merging it into itself would lose it.
  if (a == b) return false;
  int const ra = rigidSetOf(a);
  int const rb = rigidSetOf(b);
  if (ra < 0 || rb < 0) return false;
  QNT3DGeoRigidSet const* setA = input_->getRigidSet(static_cast<unsigned int>(ra));
  QNT3DGeoRigidSet const* setB = input_->getRigidSet(static_cast<unsigned int>(rb));
  // These are the sizes of the sets as mapped, not of the merged classes: a single-object set that
  // has already absorbed another still counts 1 and can itself be absorbed later.
  unsigned int const nA = rigidSetStart_[ra + 1] - rigidSetStart_[ra];
  unsigned int const nB = rigidSetStart_[rb + 1] - rigidSetStart_[rb];
  bool const movedA = isMoved(a);
  bool const movedB = isMoved(b);
  // A fixed set always stays. After the swap, a is the free object, which goes only if it is alone
  // in its set and not moved. Two fixed sets are never joined here.
  if (setA->isFixed() || setB->isFixed()) {
    if (setA->isFixed() && setB->isFixed()) return false;
    unsigned int const single = setA->isFixed() ? nB : nA;
    bool const moved = setA->isFixed() ? movedB : movedA;
    if (setA->isFixed()) std::swap(a, b);
    return single == 1 && !moved && isAppropriateForDeletionCoincidence(c) && deletePartsOfGeometry(index, a, b, true);
  }
  if (nA >= 2 && nB >= 2) return false;
  // Past this point both sides are moved or neither is, and the remaining branches accept only the
  // unmoved case.
  if (movedA != movedB) return false;
  // The single object goes into the larger set, whichever argument it is. Passing true keeps
  // deletePartsOfGeometry from exchanging the two.
  if (nA == 1 && nB >= 2 && !movedA)
    return isAppropriateForDeletionCoincidence(c) && deletePartsOfGeometry(index, a, b, true);
  if (nA >= 2 && nB == 1 && !movedB)
    return isAppropriateForDeletionCoincidence(c) && deletePartsOfGeometry(index, b, a, true);
  if (nA != 1 || nB != 1 || movedA || movedB) return false;
  // With two single objects either may go, so the choice is left to the count of satisfied
  // constraints.
  return isAppropriateForDeletionCoincidence(c) && deletePartsOfGeometry(index, a, b, false);
}

// Compares representatives rather than the raw arguments, so a link that earlier joins have
// brought between the two classes is found too. Constraints without exactly two arguments are not
// considered.
bool QNT3DSimplifier::isAppropriateForDeletionCoincidence(QNT3DGeomIntConstraint const& c) {
  unsigned int const a = objectRepresentative(static_cast<unsigned int>(c.getArgIdx(0)));
  unsigned int const b = objectRepresentative(static_cast<unsigned int>(c.getArgIdx(1)));
  // A constraint between the two lies in both lists: the shorter one is searched.
  unsigned int const list = objectConstraints_.count(a) <= objectConstraints_.count(b) ? a : b;
  for (unsigned int k = 0; k < objectConstraints_.count(list); ++k) {
    QNT3DGeomIntConstraint const* other =
        input_->getConstraintInt(static_cast<unsigned int>(objectConstraints_.at(list, k)));
    if (other == nullptr || other == &c || other->getNbOfArguments() != 2) continue;
    int const o0 = other->getArgIdx(0);
    int const o1 = other->getArgIdx(1);
    if (o0 < 0 || o1 < 0) continue;
    unsigned int const x = objectRepresentative(static_cast<unsigned int>(o0));
    unsigned int const y = objectRepresentative(static_cast<unsigned int>(o1));
    // A second link between the two would be lost with the merged object.
    if ((x == a && y == b) || (x == b && y == a)) return false;
  }
  return true;
}

// Counts the constraints in the object's list that hold when the current representatives take the
// places of the arguments. Counting stops at `enough`, so the result is then only a lower bound.
// It returns -1 if a constraint cannot be cloned, and the caller then gives up the merge.
int QNT3DSimplifier::getNumberOfSatisfiedConstraints(unsigned int object, int enough) {
  int satisfied = 0;
  for (unsigned int k = 0; k < objectConstraints_.count(object) && satisfied < enough; ++k) {
    QNT3DGeomIntConstraint const* c =
        input_->getConstraintInt(static_cast<unsigned int>(objectConstraints_.at(object, k)));
    if (c == nullptr || c->getNbOfArguments() < 2) continue;
    // The replacement is done on a clone, because the input must keep its own arguments.
    std::unique_ptr<QNT3DGeomIntConstraint> copy(c->cloneInt());
    if (copy == nullptr) return -1;
    for (unsigned int i = 0; i < c->getNbOfArguments() && i < 2; ++i) {
      int const arg = c->getArgIdx(i);
      if (arg < 0) continue;
      copy->setArgNoIncrementInObj(
          i, const_cast<QNT3DGeomIntObject*>(input_->getObjectInt(objectRepresentative(static_cast<unsigned int>(arg)))));
    }
    int const axis = c->idxAxis();
    if (axis >= 0)
      static_cast<QNT3DGeomConstraint&>(*copy).setAxis(
          const_cast<QNT3DGeomIntObject*>(input_->getObjectInt(objectRepresentative(static_cast<unsigned int>(axis)))));
    if (QNTFabs(copy->calcDiscrepancy(input_->getTolerances())) < 1.0) ++satisfied;
  }
  return satisfied;
}

// Merges a into b. With `keep` the caller's choice of a and b stands; without it they may be
// exchanged. Every refusal comes before the first change to shared state, so false leaves the
// classes, flags and lists as they were.
bool QNT3DSimplifier::deletePartsOfGeometry(unsigned int index, unsigned int a, unsigned int b, bool keep) {
  QNT3DGeomIntConstraint const& c = *input_->getConstraintInt(index);
  if (!keep) {
    // The object that agrees with fewer constraints goes; a on a tie. The shorter list is
    // counted in full, the longer only as far as the comparison needs.
    int satisfiedA = 0;
    int satisfiedB = 0;
    if (objectConstraints_.count(a) <= objectConstraints_.count(b)) {
      satisfiedA = getNumberOfSatisfiedConstraints(a, INT_MAX);
      satisfiedB = satisfiedA < 0 ? 0 : getNumberOfSatisfiedConstraints(b, satisfiedA);
    } else {
      satisfiedB = getNumberOfSatisfiedConstraints(b, INT_MAX);
      // One more than satisfiedB is enough to decide. If b satisfies 2, a is counted up to 3:
      // reaching 3 exchanges them, while 2 or fewer leaves a as the one to go.
      satisfiedA = satisfiedB < 0 ? 0 : getNumberOfSatisfiedConstraints(a, satisfiedB + 1);
    }
    if (satisfiedA < 0 || satisfiedB < 0) return false;
    if (satisfiedA > satisfiedB) std::swap(a, b);
  }
  // Points have no direction, so their sign stays 1. For the other types the sign must be found
  // before the attach below, while both arguments still refer to their old representatives.
  int s = 1;
  if (c.type() != QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE && !decideRelativeDirection(index, a, s))
    return false;
  objectClasses_.attach(a, b, s);
  unsigned int const ra = static_cast<unsigned int>(rigidSetOf(a));
  unsigned int const rb = static_cast<unsigned int>(rigidSetOf(b));
  // The class of a's set is attached below that of b's set, in the same direction as the objects,
  // so the surviving object and the surviving set belong together.
  rigidSetClasses_.attach(rigidSetRepresentative(ra), rigidSetRepresentative(rb), 1);
  rigidSetDeleted_[ra] = 1;
  objectDeleted_[a] = 1;
  constraintDeleted_[index] = 1;
  modified_ = 1;
  // The merging constraint leaves both lists first. Otherwise it would reach the joined list and
  // later be counted as a constraint of the survivor.
  objectConstraints_.detach(a, static_cast<int>(index));
  objectConstraints_.detach(b, static_cast<int>(index));
  // What is looked for in the lists never depends on their order: the shorter one is moved
  // into the longer, so that no constraint moves often. Out of memory half-way through is a
  // failure of the whole run.
  if (objectConstraints_.count(a) > objectConstraints_.count(b)) objectConstraints_.swap(a, b);
  objectConstraints_.moveInto(a, b);
  return true;
}

// Finds the sign s between the representatives of the two arguments: 1 for the same direction, -1
// for opposite. The constraint's own alignment comes first, then an override, then the plane
// orientations, and last the present directions of the geometry. False means that the direction is
// not free to be chosen, and the merge is refused.
bool QNT3DSimplifier::decideRelativeDirection(unsigned int index, unsigned int a, int& s) {
  QNT3DGeomIntConstraint const& c = *input_->getConstraintInt(index);
  int const override = alignmentOverride_[index];
  QNTAlignment al = c.alignment();
  // An override of -1 gives opposite and 1 gives same, the two values that compareAngles stores.
  // It never replaces an alignment that the constraint states itself.
  if (al == ALIGNMENT_NONE && override != 0) al = override < 1 ? ALIGNMENT_OPPOSITE : ALIGNMENT_SAME;
  if (al == ALIGNMENT_NONE) {
    // ok remains true only while every other constraint of a is a line coincidence or parallelism
    // without alignment or override. Any other one may depend on which way a points, so reading
    // the direction off the present geometry could contradict it.
    bool ok = true;
    for (unsigned int k = 0; k < objectConstraints_.count(a) && ok; ++k) {
      unsigned int const other = static_cast<unsigned int>(objectConstraints_.at(a, k));
      QNT3DGeomIntConstraint const* o = input_->getConstraintInt(other);
      if (o == nullptr || o == &c) continue;
      bool const parallelKind = o->type() == QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE ||
                                o->type() == QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM;
      if (o->alignment() != ALIGNMENT_NONE || alignmentOverride_[other] != 0 || !parallelKind) ok = false;
    }
    if (c.type() == QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE && !ok) return false;
    // The orientations are tried first even when ok is true, because the call may set al. Planes
    // are refused only when both the orientations and the check above fail.
    if (c.type() == QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE &&
        !QNT3DCalcAlignmentFromOrientationsForPlPlDistance(al, c.getOrient(0), c.getOrient(1)) && !ok)
      return false;
  }
  int const arg0 = c.getArgIdx(0);
  int const arg1 = c.getArgIdx(1);
  if (al == ALIGNMENT_NONE) {
    // The arguments' own directions, which the signs below relate to their representatives.
    Math3Vector const v0 = input_->getObjectInt(static_cast<unsigned int>(arg0))->vector();
    Math3Vector const v1 = input_->getObjectInt(static_cast<unsigned int>(arg1))->vector();
    al = v0 * v1 < 0.0 ? ALIGNMENT_OPPOSITE : ALIGNMENT_SAME;
  }
  s = al == ALIGNMENT_SAME ? 1 : -1;
  // Turns the relation between the arguments into one between their representatives. With opposite
  // arguments (-1), a first argument reversed to its representative (-1) and a second one not
  // reversed (1), s becomes 1: the representatives point the same way. The product is symmetric,
  // so an exchange of a and b does not matter.
  s *= directionSign(static_cast<unsigned int>(arg0)) * directionSign(static_cast<unsigned int>(arg1));
  return true;
}

// Derives, for each absorbed rigid set, the transformation that carries its object onto the final
// representative. Running after all joins lets a chain such as a into b into c be recorded
// directly as a onto c.
int QNT3DSimplifier::recordTransformsForMergeRigidSets() {
  if (recordedTransformations_.size() != nbRigidSets_) return FAILED;
  for (unsigned int r = 0; r < nbRigidSets_; ++r) {
    if (rigidSetRepresentative(r) == r) continue;
    if (rigidSetStart_[r + 1] == rigidSetStart_[r]) continue;
    // One object is enough, because only sets with a single object are absorbed.
    unsigned int const first = rigidSetObjects_[rigidSetStart_[r]];
    QNT3DGeomIntObject const* o = input_->getObjectInt(first);
    QNT3DGeomIntObject const* rep = input_->getObjectInt(objectRepresentative(first));
    Math3Point const pa = o->point();
    Math3Point const pb = rep->point();
    Math3Vector const va = o->vector();
    Math3Vector const vb = rep->vector();
    QNT3DTransformation t;
    switch (o->type()) {
      case QNT3DGeomObject::OBJ_INT_POINT:
        t.setVector(pb - pa);
        break;
      case QNT3DGeomObject::OBJ_INT_LINE:
      case QNT3DGeomObject::OBJ_INT_PLANE: {
        // The representative's direction is reversed when the classes say that the two are
        // opposed, so the rotation ends at the direction the object should have.
        Math3Vector const w = directionSign(first) == -1 ? -1.0 * vb : vb;
        QNT3x3Matrix m;
        m.setRotation(va, w, input_->getTolerances());
        // The foot is the projection of pa onto the representative, which keeps the object from
        // sliding further than needed. With pa = (3,0,2), vb = (0,0,1) and pb the origin, along is
        // 2: a line gives the foot (0,0,2), a plane gives (3,0,0).
        double const along = (pa - pb) * vb;
        Math3Point const foot = o->type() == QNT3DGeomObject::OBJ_INT_LINE ? pb + along * vb : pa - along * vb;
        t.setMatrix(m, 0);
        // The rotation acts about the origin and displaces pa, so the translation is taken from
        // the rotated point to the foot.
        t.setVector((foot - Math3Point()) - m * (pa - Math3Point()));
        break;
      }
      default:
        continue;
    }
    if (recordedTransformations_[r] == nullptr) recordedTransformations_[r].reset(new QNT3DTransformation());
    *recordedTransformations_[r] = t;
  }
  return 0;
}

// Checks that no fixed rigid set, nor any object in one, was given a real movement. It returns 0
// if all of them stay, INCONSISTENT for a transformation that is not the identity within
// tolerance, and FAILED when a moved item has no transformation.
int QNT3DSimplifier::diagnoseRSetsMUC() {
  QNT3DTolerances const& tolerances = input_->getTolerances();
  // Where each item first appears in the moved list, so that every look-up is direct.
  std::vector<int> firstPosition(nbObjects_ + nbRigidSets_, -1);
  // Walking backwards lets the earliest position win: an item listed at 2 and 5 ends with 2.
  // Objects use their own index, and rigid sets follow from nbObjects_ on.
  for (unsigned int k = movedItems_->Count(); k-- > 0;) firstPosition[static_cast<unsigned int>((*movedItems_)[k])] = static_cast<int>(k);
  auto stays = [&](unsigned int item, int& code) {
    int const k = firstPosition[item];
    if (k < 0 || static_cast<unsigned int>(k) >= movedTransformations_->Count()) {
      code = FAILED;
      return false;
    }
    if (QNT3DIsToleranceIdentityTransformation((*movedTransformations_)[static_cast<unsigned int>(k)], tolerances)) return true;
    code = INCONSISTENT;
    return false;
  };
  for (unsigned int r = 0; r < nbRigidSets_; ++r) {
    QNT3DGeoRigidSet const* set = input_->getRigidSet(r);
    if (set == nullptr || !set->isFixed()) continue;
    int code = 0;
    if (movedRigidSet_[r] && !stays(nbObjects_ + r, code)) return code;
    for (unsigned int k = rigidSetStart_[r]; k < rigidSetStart_[r + 1]; ++k) {
      unsigned int const o = rigidSetObjects_[k];
      if (movedObject_[o] && !stays(o, code)) return code;
    }
  }
  return 0;
}
