/*
 * Judges a solved motion against the motion that was asked for. MUCsolution compares object
 * positions first and hands over to MUCvalidatorCase2, which compares the motions themselves, when
 * the positions give no reason to accept. Each stage walks the items, pairs item i with target i,
 * gathers its results in one Sums record and draws the verdict from the totals and flags. An item
 * that cannot be read ends the walk, and the solution is rejected whatever was summed before.
 */
#include "foundation/QNT3DCalcDiscrepancy.h"

#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTransformations.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DSolution.h"

// Validation of a move under constraints. Sums A measure how far the targets are from where the
// items stand, sums B how far the solution leaves them from the targets, in tolerance units.

namespace {

constexpr double kNoObjection = 0.0;
// Lies beyond the limit of 1.0, so a rejection reads like any other violated condition.
constexpr double kRejected = 2.0;
// Margin by which the second stage lets the solution's miss exceed the targets' own size.
constexpr double kCase2Margin = 1e-5;

// The running sums and flags of one validation.
struct Sums {
  double a = 0.0;
  double b = 0.0;
  // Both flags start true and the summing functions only clear them, so a single item out of
  // tolerance settles a flag for the whole run.
  bool reachedA = true;  // every target within tolerance of where its item stands
  bool reachedB = true;  // every item within tolerance of its target in the solution
};

// The solution's motion of the rigid set; the identity for an object without one; null when the
// solution holds no motion for the set.
QNT3DTransformation const* motionOfRigidSet(QNT3DSolution const& solution, int rigidSet) {
  if (rigidSet < 0) return &identityTransformation();
  QNT3DTransformations const& motions = solution.GetTransformations();
  // Negative indices have already returned, so the cast cannot turn one into a huge index.
  if (static_cast<unsigned int>(rigidSet) >= motions.Count()) return nullptr;
  return &motions[static_cast<unsigned int>(rigidSet)];
}

// Together with isPlane this selects how a distance is measured; a type that neither accepts is
// measured from point to point.
bool isLineLike(int type) {
  return type == QNT3DGeomObject::OBJ_EXT_LINE || type == QNT3DGeomObject::OBJ_EXT_CYLINDER ||
         type == QNT3DGeomObject::OBJ_INT_LINE || type == QNT3DGeomObject::OBJ_INT_CYLINDER;
}

bool isPlane(int type) { return type == QNT3DGeomObject::OBJ_EXT_PLANE || type == QNT3DGeomObject::OBJ_INT_PLANE; }

// The count is that of the items, since the targets may hold more entries than there are items and
// the surplus must not matter.
bool everyTargetIsIdentity(QNT3DTransformations const& targets, unsigned int count,
                           QNT3DTolerances const& tolerances) {
  for (unsigned int i = 0; i < count; ++i)
    if (QNT3DCheckDifference(targets[i], identityTransformation(), tolerances) > 1.0) return false;
  return true;
}

// Whether any motion of the solution differs from the identity beyond the tolerances.
bool solutionMovesSomething(QNT3DSolution const& solution, QNT3DTolerances const& tolerances) {
  QNT3DTransformations const& motions = solution.GetTransformations();
  // Looks at every motion in the solution, also those of rigid sets that no item refers to.
  for (unsigned int i = 0; i < motions.Count(); ++i)
    if (QNT3DCheckDifference(motions[i], identityTransformation(), tolerances) > 1.0) return true;
  return false;
}

// Targets too few for the items cannot be read: the move cannot be validated.
bool targetsCoverItems(CVectorImp_int const& items, QNT3DTransformations const& targets) {
  return targets.Count() >= items.Count();
}

void addObjectSums(QNT3DGeometryCM const& geometry, QNT3DGeomObject const& object,
                   QNT3DTransformation const& solutionMotion, QNT3DTransformation const& target, Sums& sums) {
  QNT3DCalcDiscrepancy::getObjectMUCdiscrepancies(object, solutionMotion, target, geometry.getTolerances(), sums.a,
                                                  sums.b, sums.reachedA, sums.reachedB);
}

// Adds the sums of every object of the rigid set; false when an object cannot be read.
bool addRigidSetObjects(QNT3DGeometryCM const& geometry, int rigidSet, QNT3DTransformation const& solutionMotion,
                        QNT3DTransformation const& target, Sums& sums) {
  for (unsigned int i = 0; i < geometry.getNbOfObjects(); ++i) {
    QNT3DGeomObject const* object = geometry.getObject(i);
    // This test comes before the comparison of rigid sets, so an unreadable object stops the walk
    // even if it belongs to another set.
    if (!object) return false;
    if (object->idxRigidSet() != rigidSet) continue;
    addObjectSums(geometry, *object, solutionMotion, target, sums);
  }
  return true;
}

// The first stage over object positions; false when an item cannot be read.
bool addPositionSums(QNT3DGeometryCM const& geometry, CVectorImp_int const& items, QNT3DTransformations const& targets,
                     QNT3DSolution const& solution, Sums& sums) {
  int const n = static_cast<int>(geometry.getNbOfObjects());
  for (unsigned int i = 0; i < items.Count(); ++i) {
    // Objects and rigid sets share one numbering. With n = 10, item 3 is object 3 and item 12 is
    // rigid set 2.
    int const k = items[i];
    QNT3DTransformation const& target = targets[i];
    if (k < 0) return false;
    if (k < n) {
      QNT3DGeomObject const* object = geometry.getObject(static_cast<unsigned int>(k));
      if (!object) return false;
      // A single object moves with the rigid set it belongs to, so its motion is looked up by that
      // set.
      QNT3DTransformation const* motion = motionOfRigidSet(solution, object->idxRigidSet());
      if (!motion) return false;
      addObjectSums(geometry, *object, *motion, target, sums);
      continue;
    }
    QNT3DGeoRigidSet const* rigidSet = geometry.getRigidSet(static_cast<unsigned int>(k - n));
    if (!rigidSet) return false;
    QNT3DTransformation const* motion = motionOfRigidSet(solution, rigidSet->idx());
    // The one target is applied to each object of the set, so a set of five objects adds five
    // terms here, whereas addMotionSums adds one per item.
    if (!motion || !addRigidSetObjects(geometry, rigidSet->idx(), *motion, target, sums)) return false;
  }
  return true;
}

// The second stage over the motions themselves; false when an item cannot be read.
bool addMotionSums(QNT3DGeometryCM const& geometry, CVectorImp_int const& items, QNT3DTransformations const& targets,
                   QNT3DSolution const& solution, Sums& sums) {
  int const n = static_cast<int>(geometry.getNbOfObjects());
  for (unsigned int i = 0; i < items.Count(); ++i) {
    int const k = items[i];
    if (k < 0) return false;
    QNT3DTransformation const* motion = nullptr;
    Math3Point point;
    if (k < n) {
      QNT3DGeomObject const* object = geometry.getObject(static_cast<unsigned int>(k));
      if (!object) return false;
      motion = motionOfRigidSet(solution, object->idxRigidSet());
      // The point stands for the whole item when its displacement is measured; for a rigid set the
      // centre of gravity takes this role.
      point = object->point();
    } else {
      int const j = k - n;
      QNT3DGeoRigidSet const* rigidSet = geometry.getRigidSet(static_cast<unsigned int>(j));
      if (!rigidSet) return false;
      motion = motionOfRigidSet(solution, rigidSet->idx());
      // Needed only as an output of the call below; its value is not used here.
      unsigned char hasPointLike = 0;
      if (!geometry.calcRScenterOfGravity(j, point, hasPointLike)) return false;
    }
    // Covers both branches: the lookup gives null when the solution has no motion for the set.
    if (!motion) return false;
    QNT3DCalcDiscrepancy::getMUCdiscrepanciesCase2(*motion, targets[i], point, geometry.getTolerances(), sums.a,
                                                   sums.b, sums.reachedA, sums.reachedB);
  }
  return true;
}

}  // namespace

// pOther and vOther define the line or plane, and p is measured against it, so swapping the two
// places can change the distance when they are tilted.
void QNT3DCalcDiscrepancy::getObjectPositionDiscrepancies(Math3Point const& p, Math3Vector const& v,
                                                          Math3Point const& pOther, Math3Vector const& vOther,
                                                          double& angle, double& distance, int objectType,
                                                          QNT3DTolerances const& tolerances) {
  double const lin = tolerances.getLinearTolerance();
  double const ang = tolerances.getAngularTolerance();
  // A line slid along itself or a plane within itself stands where it stood.
  if (isLineLike(objectType))
    distance = QNT3DCalcPointLineDistance(p, pOther, vOther);
  else if (isPlane(objectType))
    distance = QNTFabs(QNT3DCalcPointPlaneDistance(p, pOther, vOther, lin));
  else
    distance = (p - pOther).getNorm();
  // A null vector marks an object without a direction, for which no angle can be formed.
  angle = v.isNull() ? 0.0 : QNT3DCalcAngle(v, vOther, ang);
  // Small values are dropped only as a pair. With tolerances 0.001 and 0.01, a distance of 0.0005
  // and an angle of 0.02 both stay and later add 0.5 + 2 = 2.5 to a sum.
  if (distance < lin && angle < ang) {
    distance = 0.0;
    angle = 0.0;
  }
}

void QNT3DCalcDiscrepancy::getObjectMUCdiscrepancies(QNT3DGeomObject const& object,
                                                     QNT3DTransformation const& solutionMotion,
                                                     QNT3DTransformation const& target,
                                                     QNT3DTolerances const& tolerances, double& sumA, double& sumB,
                                                     bool& flagA, bool& flagB) {
  double const lin = tolerances.getLinearTolerance();
  double const ang = tolerances.getAngularTolerance();
  int const type = object.type();
  Math3Point const p = object.point();
  Math3Vector const v = object.vector();
  // Both motions start from the object's present position; they are alternatives and are not
  // applied one after the other.
  Math3Point const pSolved = solutionMotion * p;
  Math3Point const pTarget = target * p;
  // A null vector is passed on unchanged, so that the position comparison still recognises it and
  // sets the angle to 0.
  Math3Vector const vSolved = v.isNull() ? v : solutionMotion * v;
  Math3Vector const vTarget = v.isNull() ? v : target * v;
  double angleA = 0.0, distanceA = 0.0, angleB = 0.0, distanceB = 0.0;
  getObjectPositionDiscrepancies(p, v, pTarget, vTarget, angleA, distanceA, type, tolerances);
  getObjectPositionDiscrepancies(pSolved, vSolved, pTarget, vTarget, angleB, distanceB, type, tolerances);
  // Dividing by the tolerances lets lengths and angles be added: with tolerances 0.001 and 0.01, a
  // distance of 0.003 and an angle of 0.02 add 3 + 2 = 5.
  sumA += distanceA / lin + angleA / ang;
  sumB += distanceB / lin + angleB / ang;
  // A value exactly at the tolerance still counts as reached.
  if (distanceA > lin || angleA > ang) flagA = false;
  if (distanceB > lin || angleB > ang) flagB = false;
}

void QNT3DCalcDiscrepancy::getMUCdiscrepanciesCase2(QNT3DTransformation const& solutionMotion,
                                                    QNT3DTransformation const& target, Math3Point const& point,
                                                    QNT3DTolerances const& tolerances, double& sumA, double& sumB,
                                                    bool& flagA, bool& flagB) {
  double const lin = tolerances.getLinearTolerance();
  double const ang = tolerances.getAngularTolerance();
  double const lengthA = target.getVector().getNorm();
  double const angleA = target.getMatrix().getRotationAngle();
  // What separates the solution from the target, itself expressed as a motion; its turn and its
  // shift are the two parts of sum B.
  QNT3DTransformation const relative = QNT3DGetRelativeTransfo(solutionMotion, target);
  double angleB = relative.getMatrix().getRotationAngle();
  double lengthB = relative.getVector().getNorm();
  if (target.isMatrixIdentical()) {
    // A target without a turn asks only for the item's displacement.
    angleB = 0.0;
    // If the solution takes the point from (1, 0, 0) to (6, 0, 0) and the target vector is (5, 0,
    // 0), missed is 0, even if the item was turned on the way. It replaces lengthB only when it is
    // smaller.
    double const missed = (((solutionMotion * point) - point) - target.getVector()).getNorm();
    if (missed < lengthB) lengthB = missed;
  }
  // A target without a shift asks only for a turn, so the length is not held against the solution.
  // If the target has no turn either, it adds nothing to sum B.
  if (target.isVectorNull()) lengthB = 0.0;
  sumA += lengthA / lin + angleA / ang;
  sumB += lengthB / lin + angleB / ang;
  if (lengthA > lin || angleA > ang) flagA = false;
  if (lengthB > lin || angleB > ang) flagB = false;
}

double QNT3DCalcDiscrepancy::MUCsolution(QNT3DGeometryCM const* geometry, CVectorImp_int const& items,
                                         QNT3DTransformations const* targets, QNT3DSolution const& solution) {
  if (!geometry || !targets || items.Count() == 0) return kNoObjection;
  // Must come before the walk, which reads targets by item index without a check of its own.
  if (!targetsCoverItems(items, *targets)) return kRejected;
  Sums sums;
  if (!addPositionSums(*geometry, items, *targets, solution, sums)) return kRejected;
  // Nearer to the targets by more than one tolerance unit.
  if (sums.a - 1 > sums.b) return kNoObjection;
  // Here the solution is not clearly nearer. If all items reached their targets, it passes when
  // some target was out of tolerance at the start, or when b stays below a + 1: a = 4 and b = 4.5
  // pass, because 5 > 4.5.
  if (sums.reachedB) {
    if (!sums.reachedA || sums.a + 1 > sums.b) return kNoObjection;
  } else if (sums.a + 1 > sums.b) {
    // Some item missed its target, but the total is less than one unit worse than standing still.
    // That is accepted if no target asked for a motion or if the solution moves at least
    // something.
    QNT3DTolerances const& tolerances = geometry->getTolerances();
    if (everyTargetIsIdentity(*targets, items.Count(), tolerances) || solutionMovesSomething(solution, tolerances))
      return kNoObjection;
  }
  // Failing the tests above is not yet a rejection; the second stage gives the verdict.
  return MUCvalidatorCase2(geometry, items, targets, solution);
}

double QNT3DCalcDiscrepancy::MUCvalidatorCase2(QNT3DGeometryCM const* geometry, CVectorImp_int const& items,
                                               QNT3DTransformations const* targets, QNT3DSolution const& solution) {
  // Empty items need no test here: the sums stay 0 and reachedB stays true, so 0 + 1 > 0 leads to
  // no objection.
  if (!geometry || !targets) return kNoObjection;
  if (!targetsCoverItems(items, *targets)) return kRejected;
  // Starts from zero, because the first stage's sums count objects and cannot be mixed with sums
  // over motions.
  Sums sums;
  if (!addMotionSums(*geometry, items, *targets, solution, sums)) return kRejected;
  if (sums.a - 1 > sums.b) return kNoObjection;
  if (sums.reachedB && (!sums.reachedA || sums.a + 1 > sums.b)) return kNoObjection;
  // Stricter than the first stage when an item missed its target: a = 3 and b = 3.5 are rejected
  // here, although b is below a + 1.
  if (sums.b > sums.a + kCase2Margin) return kRejected;
  QNT3DTolerances const& tolerances = geometry->getTolerances();
  // Only solutions that missed a target without being worse than standing still get this far. One
  // that moves nothing although a target asks for a motion is rejected.
  if (everyTargetIsIdentity(*targets, items.Count(), tolerances) || solutionMovesSomething(solution, tolerances))
    return kNoObjection;
  return kRejected;
}
