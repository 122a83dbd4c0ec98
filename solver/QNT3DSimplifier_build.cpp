/*
 * Writes what the passes left of the input into the output geometry, and later carries a solution
 * of that output back to the input's numbering. Building goes from rigid sets and variables to
 * objects and then constraints, because each step looks up the output indices the earlier ones
 * recorded. A constraint that can no longer change is measured on the spot instead of being handed
 * on. The way back relies on the same index maps, on the global index stored in each output rigid
 * set and on the recorded transformations, so it needs the output and the simplifier's state as
 * the build left them.
 */
#include <memory>
#include <new>

#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DSimplifier.h"
#include "solver/QNT3DSolution.h"

namespace {

constexpr QNTAlignment ALIGNMENT_NONE = 0;
constexpr QNTAlignment ALIGNMENT_SAME = 2;
constexpr QNTAlignment ALIGNMENT_OPPOSITE = 3;
constexpr QNTOrientation ORIENTATION_PLUS = 2;
constexpr QNTOrientation ORIENTATION_MINUS = 3;

// As signs, alignments can be multiplied by direction signs; whatever is neither same nor opposite
// becomes 0 and stays without alignment through any product.
int alignmentSign(QNTAlignment al) {
  if (al == ALIGNMENT_SAME) return 1;
  if (al == ALIGNMENT_OPPOSITE) return -1;
  return 0;
}

QNTAlignment alignmentOfSign(int s) {
  if (s > 0) return ALIGNMENT_SAME;
  if (s < 0) return ALIGNMENT_OPPOSITE;
  return ALIGNMENT_NONE;
}

QNTOrientation flipped(QNTOrientation o) {
  if (o == ORIENTATION_PLUS) return ORIENTATION_MINUS;
  if (o == ORIENTATION_MINUS) return ORIENTATION_PLUS;
  return o;
}

// One bound variable is enough for settleConstraint to keep a constraint: its value may still
// change even when the arguments cannot move against each other.
bool hasBoundVariable(QNT3DGeomIntConstraint const& c) {
  for (unsigned int k = 0; k < c.getVarsCount(); ++k)
    if (c.getVariable(k) != nullptr) return true;
  return false;
}

// Motions travel between records; each record keeps the names of its own rigid sets.
void assignMotion(QNT3DTransformation& to, QNT3DTransformation const& from) {
  // Saved before the assignment, which may overwrite it.
  QNTNumberedName const name = to.getNumberedName();
  to = from;
  to.setName(name);
}

bool isKind(QNT3DGeomIntObject const* o, QNT3DGeomObject::ObjectType kind) { return o != nullptr && o->type() == kind; }

}  // namespace

int QNT3DSimplifier::buildModifiedGeometry() {
  QNT3DGeometryCM const& input = *input_;
  QNT3DGeometryCM& output = *output_;
  // The count itself, one past the last valid index, marks an item without an output counterpart.
  rigidSetOutput_.assign(nbRigidSets_, nbRigidSets_);
  objectOutput_.assign(nbObjects_, nbObjects_);
  objectTarget_.assign(nbObjects_, nbObjects_);
  for (unsigned int r = 0; r < nbRigidSets_; ++r) {
    if (rigidSetDeleted_[r]) continue;
    QNT3DGeoRigidSet const* set = input.getRigidSet(r);
    QNT3DGeoRigidSet* copy = output.addRigidSet();
    if (copy == nullptr) return FAILED;
    rigidSetOutput_[r] = output.getNbOfRigidSets() - 1;
    copy->takeNameOf(*set);
    copy->setFixed(set->isFixed() ? 1 : 0);
    copy->setNumberFixedObjects(set->getNumberFixedObjects());
    // mapSolution reads this index back to find the input set that a solved motion belongs to.
    copy->setIdxGlobal(static_cast<int>(r));
  }
  // Variables are copied without exception and in order, so in an output that starts empty their
  // indices equal the input's; bindToOutput depends on that.
  for (unsigned int i = 0; i < nbVariables_; ++i) {
    QNT3DIntVariable const* v = input.getVariable(i);
    QNT3DIntVariable* copy = output.addVariable(v->value(), v->isFixed() ? 1 : 0);
    if (copy == nullptr) return FAILED;
    copy->takeNameOf(*v);
    copy->setIdxGlobal(static_cast<int>(i));
  }
  for (unsigned int i = 0; i < nbObjects_; ++i) {
    if (objectDeleted_[i]) continue;
    QNT3DGeomIntObject const* o = input.getObjectInt(i);
    int const r = o->idxRigidSet();
    int const set = r >= 0 && static_cast<unsigned int>(r) < nbRigidSets_ ? static_cast<int>(rigidSetOutput_[r]) : -1;
    QNT3DGeomIntObject* copy = output.addObject(*o, nullptr, set);
    if (copy == nullptr) return FAILED;
    copy->setIdxGlobal(static_cast<int>(i));
    objectOutput_[i] = objectTarget_[i] = output.getNbOfObjects() - 1;
  }
  // Needs the finished loop above, since a representative may have a higher index than the object
  // merged into it. With objects 0, 1, 2 and 1 merged into 2, objectOutput_ is {0, 3, 1}, where 3
  // means none, and objectTarget_ ends as {0, 1, 1}.
  for (unsigned int i = 0; i < nbObjects_; ++i)
    if (objectDeleted_[i]) objectTarget_[i] = objectTarget_[objectRepresentative(i)];
  for (unsigned int c = 0; c < nbConstraints_; ++c) {
    if (constraintDeleted_[c]) continue;
    int const code = addOutputConstraint(c);
    if (code != 0) return code;
  }
  // Waits until the objects are written, because moved rigid sets are numbered from the output's
  // object count on.
  if ((methods_ & MOVED_ITEMS) && !rewriteMovedItems()) return FAILED;
  output.setAngularTolerance(input.getAngularTolerance());
  output.setLinearTolerance(input.getLinearTolerance());
  return 0;
}

int QNT3DSimplifier::addOutputConstraint(unsigned int index) {
  QNT3DGeomIntConstraint const* c = input_->getConstraintInt(index);
  // An empty slot is no failure. It leaves no output constraint, so later output indices fall
  // behind the input's and the global index set below keeps the link.
  if (c == nullptr) return 0;
  bool settled = false;
  int const code = settleConstraint(index, *c, settled);
  if (code != 0) return code;
  if (settled) {
    // Marked like those the passes removed, so that isConstraintDeleted answers for both.
    constraintDeleted_[index] = 1;
    return 0;
  }
  QNT3DGeomIntConstraint* copy = bindToOutput(*c, output_->copyToAdopt(*c));
  if (copy == nullptr) return FAILED;
  QNT3DGeomIntConstraint* added = output_->addConstraint(copy);
  if (added == nullptr) {
    // Until addConstraint accepts the copy, ending it is up to this method.
    output_->endCopy(*copy);
    return FAILED;
  }
  added->setIdxGlobal(static_cast<int>(index));
  if (alignmentOverride_[index] > 0) added->setAlignment(ALIGNMENT_SAME);
  if (alignmentOverride_[index] < 0) added->setAlignment(ALIGNMENT_OPPOSITE);
  if (directionRedundant_[index]) added->setAlreadyPerpendecular(1);
  writeOutputDirections(*c, *added);
  return 0;
}

// Finds constraints whose arguments, and axis if there is one, lie in one output rigid set or are
// all fixed. Their value cannot change in solving, so they are checked once and left out. Each
// early return leaves settled false, which keeps the constraint in the output.
int QNT3DSimplifier::settleConstraint(unsigned int index, QNT3DGeomIntConstraint const& c, bool& settled) {
  settled = false;
  if (c.getNbOfArguments() != 2) return 0;
  int const arg0 = argumentOf(index, 0);
  int const arg1 = argumentOf(index, 1);
  if (arg0 < 0 || arg1 < 0) return 0;
  QNT3DGeometryCM const& output = *output_;
  QNT3DGeomIntObject const* o0 = output.getObjectInt(outputObject(static_cast<unsigned int>(arg0)));
  QNT3DGeomIntObject const* o1 = output.getObjectInt(outputObject(static_cast<unsigned int>(arg1)));
  if (o0 == nullptr || o1 == nullptr || o0->getRigidSet() == nullptr || o1->getRigidSet() == nullptr) return 0;
  bool const sameSet = o0->getRigidSet() == o1->getRigidSet();
  bool const bothFixed = o0->isFixed() && o1->isFixed();
  bool inside = false;
  int const axis = c.idxAxis();
  if (axis < 0) {
    inside = sameSet || bothFixed;
  } else {
    // The axis has to be tied to the arguments as well, or the measured value could still change
    // with it.
    QNT3DGeomIntObject const* x = output.getObjectInt(outputObject(static_cast<unsigned int>(axis)));
    if (x == nullptr || x->getRigidSet() == nullptr) return 0;
    inside = (sameSet && x->getRigidSet() == o0->getRigidSet()) || (bothFixed && x->isFixed());
  }
  // Most constraints join two bodies: the rarer reasons to keep one are asked only inside one.
  if (!inside || hasBoundVariable(c)) return 0;
  // A single free-form argument keeps the constraint, even inside one rigid set.
  for (int arg : {arg0, arg1})
    if (input_->getObjectInt(static_cast<unsigned int>(arg))->isFreeFormObject()) return 0;
  // Set before the check can fail; the caller looks at the result code first, so a failure or
  // contradiction still ends the build.
  settled = true;
  // This copy serves the measurement alone and goes away with the pointer. The sign of the
  // discrepancy does not matter and the limit itself passes: 0.4 and -1.0 give 0, 1.2 and -1.2
  // give 6.
  std::unique_ptr<QNT3DGeomIntConstraint> copy(bindToOutput(c, c.cloneInt()));
  if (copy == nullptr) return FAILED;
  // Nothing will move it any more: it holds now or never.
  return QNTFabs(copy->calcDiscrepancy(input_->getTolerances())) > 1.0 ? INCONSISTENT : 0;
}

QNT3DGeomIntConstraint* QNT3DSimplifier::bindToOutput(QNT3DGeomIntConstraint const& c, QNT3DGeomIntConstraint* copy) {
  if (copy == nullptr) return nullptr;
  // Bound without counting: the output counts the constraint once it adopts it.
  for (unsigned int k = 0; k < c.getNbOfArguments() && k < 2; ++k) {
    // objectOutput_ has no valid entry for a merged object, so the lookup goes through its
    // representative. A negative index leaves the copy's argument as it is.
    int const arg = c.getArgIdx(k);
    if (arg >= 0) copy->setArgNoIncrementInObj(k, output_->getObjectInt(outputObject(static_cast<unsigned int>(arg))));
  }
  int const axis = c.idxAxis();
  // Through the common base, where the internal overload is visible.
  if (axis >= 0)
    static_cast<QNT3DGeomConstraint&>(*copy).setAxis(
        output_->getObjectInt(outputObject(static_cast<unsigned int>(axis))));
  for (unsigned int k = 0; k < c.getVarsCount(); ++k) {
    int const v = c.getVariableIdx(k);
    // An unbound slot is cleared explicitly, so the copy keeps no variable it may have brought
    // along.
    copy->setVariable(k, v >= 0 ? output_->getVariable(static_cast<unsigned int>(v)) : nullptr);
  }
  return copy;
}

void QNT3DSimplifier::writeOutputDirections(QNT3DGeomIntConstraint const& c, QNT3DGeomIntConstraint& target) {
  if (c.getNbOfArguments() != 2) return;
  int const arg0 = c.getArgIdx(0);
  int const arg1 = c.getArgIdx(1);
  if (arg0 < 0 || arg1 < 0) return;
  unsigned int const a0 = static_cast<unsigned int>(arg0);
  unsigned int const a1 = static_cast<unsigned int>(arg1);
  // With both arguments kept, the directions still refer to the same objects, so the copy's
  // alignment, including an override, stands.
  if (!objectDeleted_[a0] && !objectDeleted_[a1]) return;
  int const s0 = directionSign(a0);
  int const s1 = directionSign(a1);
  // An opposite alignment (-1) with s0 = -1 and s1 = 1 gives 1, so the output says same.
  target.setAlignment(alignmentOfSign(alignmentSign(c.alignment()) * s0 * s1));
  // An argument that now stands for an object of opposite direction sees the other on its other side.
  bool const reversed0 = objectDeleted_[a0] && s0 == -1;
  bool const reversed1 = objectDeleted_[a1] && s1 == -1;
  QNT3DGeomIntObject const* o0 = input_->getObjectInt(a0);
  QNT3DGeomIntObject const* o1 = input_->getObjectInt(a1);
  // Reads the orientation from c, not from target, so flipping the same k twice has the effect of
  // one flip.
  auto flip = [&](unsigned int k) { target.setOrient(k, flipped(c.getOrient(k))); };
  // For pairs where one kind alone carries the direction that matters. The second argument is
  // tested first, and if it is of that kind the first is not considered. A reversed plane as
  // argument 1 flips orientation 0.
  auto flipOtherOfKind = [&](QNT3DGeomObject::ObjectType kind) {
    if (isKind(o1, kind)) {
      if (reversed1) flip(0);
    } else if (isKind(o0, kind) && reversed0) {
      flip(1);
    }
  };
  switch (c.type()) {
    case QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE:
      flipOtherOfKind(QNT3DGeomObject::OBJ_INT_PLANE);
      break;
    case QNT3DGeomConstraint::CON_LINE_CYLINDER_DISTANCE:
    case QNT3DGeomConstraint::CON_LINE_SPHERE_DISTANCE:
      flipOtherOfKind(QNT3DGeomObject::OBJ_INT_LINE);
      break;
    case QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE:
      // Coincident planes keep their orientations, as there is no distance to place on one side or
      // the other.
      if (isCoincidenceConstraint(c, input_->getLinearTolerance())) break;
      // Both planes have a direction, so the two flips are independent and both may apply.
      if (reversed0) flip(1);
      if (reversed1) flip(0);
      break;
    // Here a reversed plane flips the other argument's orientation; a reversed circle, cylinder or
    // sphere changes nothing.
    case QNT3DGeomConstraint::CON_PLANE_CIRCLE_DISTANCE:
    case QNT3DGeomConstraint::CON_PLANE_CYLINDER_DISTANCE:
    case QNT3DGeomConstraint::CON_PLANE_SPHERE_DISTANCE:
      if (isKind(o1, QNT3DGeomObject::OBJ_INT_PLANE) && reversed1) flip(0);
      if (isKind(o0, QNT3DGeomObject::OBJ_INT_PLANE) && reversed0) flip(1);
      break;
    default:
      break;
  }
}

bool QNT3DSimplifier::rewriteMovedItems() {
  // Copied first because the list is emptied and refilled in place. Merged items are dropped, not
  // replaced by their representative, so the list may get shorter. With 5 input and 4 output
  // objects, item 6 is rigid set 1; if that became output set 0, it is written as 4.
  CVectorImp_int const items(*movedItems_);
  movedItems_->Flush();
  unsigned int const outputObjects = output_->getNbOfObjects();
  for (unsigned int k = 0; k < items.Count(); ++k) {
    unsigned int const item = static_cast<unsigned int>(items[k]);
    if (isObj(item)) {
      if (!objectDeleted_[item] && !movedItems_->Add(static_cast<int>(objectOutput_[item]))) return false;
    } else {
      unsigned int const r = item - nbObjects_;
      if (!rigidSetDeleted_[r] && !movedItems_->Add(static_cast<int>(outputObjects + rigidSetOutput_[r]))) return false;
    }
  }
  return true;
}

int QNT3DSimplifier::updateSolution(QNT3DSolution& out, QNT3DSolution const& in) {
  if (!fixedMerged_ && !modified_) {
    out = in;
    return 0;
  }
  try {
    std::unique_ptr<QNT3DSolution> merged;
    if (fixedMerged_) {
      merged.reset(new QNT3DSolution());
      // After a fixed merge the solution goes back in two steps: into the intermediate geometry's
      // numbering first, then from there into out.
      merged->Init(intermediate_);
    }
    QNT3DSolution& s = fixedMerged_ ? *merged : out;
    if (modified_)
      mapSolution(s, in);
    else
      s = in;
    if (fixedMerged_) {
      // Several sets may share one merged set: with the map {0, 1, 0}, sets 0 and 2 both receive
      // motion 0, each under its own name.
      for (unsigned int j = 0; j < out.getNbTransfo() && j < fixedMergeMap_.size(); ++j)
        assignMotion(out[j], s[fixedMergeMap_[j]]);
      out.CopyVars(s, intermediate_, 1);
      out.CopyHelpPoints(s, intermediate_, 1);
    }
    // Parameters of merged objects are their representatives'.
    out.setCountOfObject(nbObjects_ > 0 ? nbObjects_ : in.getNbParams());
    for (unsigned int o = 0; o < out.getNbParams(); ++o) {
      // Read straight from in, since objectTarget_ already leads to output objects; an object
      // beyond the map keeps its own index.
      unsigned int const from = o < objectTarget_.size() ? objectTarget_[o] : o;
      if (from < in.getNbParams()) out.setParamsOfObject(o, in.getParamsOfObject(from));
    }
  } catch (std::bad_alloc const&) {
    // Other exceptions pass through, and out may be partly written by now.
    return FAILED;
  }
  return 0;
}

void QNT3DSimplifier::mapSolution(QNT3DSolution& s, QNT3DSolution const& in) {
  QNT3DGeometryCM const& output = *output_;
  // Reaches the sets that have an output counterpart; the merged ones get their motion from the
  // loop over the recorded transformations.
  for (unsigned int j = 0; j < output.getNbOfRigidSets() && j < in.getNbTransfo(); ++j) {
    int const global = output.getRigidSet(j)->idxGlobal();
    if (global >= 0 && static_cast<unsigned int>(global) < s.getNbTransfo())
      assignMotion(s[static_cast<unsigned int>(global)], in[j]);
  }
  s.CopyVars(in, &output, 1);
  s.CopyHelpPoints(in, &output, 1);
  // Has to follow the first loop, because s[rep] must already hold the representative's solved
  // motion.
  for (unsigned int r = 0; r < recordedTransformations_.size() && r < s.getNbTransfo(); ++r) {
    QNT3DTransformation const* t = recordedTransformations_[r].get();
    if (t == nullptr) continue;
    unsigned int const rep = rigidSetRepresentative(r);
    // Under a fixed representative the recorded transformation is the whole motion; otherwise it
    // is composed with the representative's, in this order.
    assignMotion(s[r], flagAt(rigidSetFixed_, rep) ? *t : s[rep] * *t);
  }
}
