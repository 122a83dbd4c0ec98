/*
 * Measures how far a solution would move the objects of a part and compares that with how badly
 * the constraints were violated at the start. The constructor derives the lever and the warranted
 * length once from the part, which is held by reference and so must outlive the judge and stay
 * unchanged. movesOf does the measuring, either on a copy of the whole part or object by object,
 * and moveOf, nearEnough and keep all build on it. keep retains the solution with the smallest
 * moves among those shown.
 */
#include "solver/QNT3DSolutionJudge.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"

namespace {

// A sphere counts by its point alone, since turning it in place changes nothing.
bool pointLike(QNT3DGeomObject const& o) {
  return o.type() == QNT3DGeomObject::OBJ_INT_POINT || o.type() == QNT3DGeomObject::OBJ_INT_SPHERE;
}
// A cylinder is measured by its axis, as a line is, so sliding along the axis does not count.
bool lineLike(QNT3DGeomObject const& o) {
  return o.type() == QNT3DGeomObject::OBJ_INT_LINE || o.type() == QNT3DGeomObject::OBJ_INT_CYLINDER;
}

// A zero vector stays zero instead of being divided by its length.
Math3Vector unit(Math3Vector v) {
  double const n = v.getNorm();
  return n > 0.0 ? Math3Vector(v.getX() / n, v.getY() / n, v.getZ() / n) : Math3Vector(0.0);
}

// A unit vector across the unit vector d.
Math3Vector across(Math3Vector const& d) {
  // The axis is chosen so that the cross product can't come near zero: with |x| below 0.6 its
  // length exceeds 0.8, and otherwise |y| is at most 0.8 and the length at least 0.6.
  Math3Vector const other = std::fabs(d.getX()) < 0.6 ? Math3Vector(1.0, 0.0, 0.0) : Math3Vector(0.0, 1.0, 0.0);
  return unit(d ^ other);
}

// d must be a unit vector, as the part of w along it is subtracted: w = (3, 4, 0) and d = (1, 0,
// 0) leave (0, 4, 0), a distance of 4.
double distanceToLine(Math3Point const& q, Math3Point const& p, Math3Vector const& d) {
  Math3Vector const w = q - p;
  return (w - d * (w * d)).getNorm();
}

// How far the object moved from before to after, h being the lever of its direction.
double moved(QNT3DGeomObject const& before, QNT3DGeomObject const& after, double h) {
  Math3Point const p0 = before.point(), p1 = after.point();
  if (pointLike(before)) return p0.getDistanceTo(p1);
  Math3Vector const d0 = unit(before.vector()), d1 = unit(after.vector());
  // Both ends are needed because shift and tilt add up at one and cancel at the other: a shift of
  // 1 with a tilt worth 2 gives 3 and 1.
  if (lineLike(before))
    return std::max(distanceToLine(p0 + d0 * h, p1, d1), distanceToLine(p0 - d0 * h, p1, d1));
  Math3Vector const u = across(d0), v = d0 ^ u;
  if (before.type() == QNT3DGeomObject::OBJ_INT_PLANE) {
    double largest = 0.0;
    // Four points around p0 catch a tilt about either in-plane direction. Only the distance along
    // the new normal counts, so a reversed normal makes no difference.
    for (Math3Vector const& w : {u, u * -1.0, v, v * -1.0})
      largest = std::max(largest, std::fabs(d1 * ((p0 + w * h) - p1)));
    return largest;
  }
  // Circles and free forms: the centre, and the tilt at the lever.
  return p0.getDistanceTo(p1) + (d1 - d0).getNorm() * h;
}

void add(double move, double& largest, double& squares) {
  largest = std::max(largest, move);
  squares += move * move;
}

}  // namespace

QNT3DSolutionJudge::QNT3DSolutionJudge(QNT3DGeometryCM const& part)
    : part_(part), lever_(0.0), warranted_(0.0), objectsAlone_(part.getNbOfVariables() == 0) {
  double low[3] = {0.0, 0.0, 0.0}, high[3] = {0.0, 0.0, 0.0};
  for (unsigned int i = 0; i < part.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* o = part.getObjectInt(i);
    if (o == nullptr) continue;
    Math3Point const p = o->point();
    QNT3DGeoRigidSet const* set = o->getRigidSet();
    bool const fixed = o->isFixed() || (set != nullptr && set->isFixed());
    if (!fixed && !pointLike(*o)) turnable_ = true;
    // Either kind of object rules out the object-by-object way, so movesOf will copy the whole
    // part.
    if (o->isFreeFormObject() || o->blackBox() != nullptr) objectsAlone_ = false;
    for (int k = 0; k < 3; ++k) {
      low[k] = i == 0 ? p.getCoord(k) : std::min(low[k], p.getCoord(k));
      high[k] = i == 0 ? p.getCoord(k) : std::max(high[k], p.getCoord(k));
    }
  }
  double const extent = Math3Vector(high[0] - low[0], high[1] - low[1], high[2] - low[2]).getNorm();
  // Half the diagonal of the box around the points: a 6 by 8 by 0 box gives 5. The tolerance as
  // lower bound keeps the division below from hitting zero when all points coincide.
  lever_ = std::max(extent / 2.0, part.getTolerances().getLinearTolerance());
  // Angles measured in the linear tolerance at the lever: every discrepancy in one unit.
  QNT3DTolerances tolerances(part.getTolerances());
  double const linear = tolerances.getLinearTolerance();
  // With a linear tolerance of 0.01 and a lever of 5 this is 0.002, so an angle off by 0.02 counts
  // as 10 tolerances, and 10 * 0.01 = 0.1 is the length it makes at the lever.
  tolerances.setAngularTolerance(linear / lever_);
  double largest = 0.0;
  for (unsigned int i = 0; i < part.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* c = part.getConstraintInt(i);
    if (c != nullptr) largest = std::max(largest, std::fabs(c->calcDiscrepancy(tolerances)));
  }
  warranted_ = largest * linear;
}

bool QNT3DSolutionJudge::movesOf(QNT3DSolution const& solution, double& largest, double& squares) const {
  // Both ways only add to these totals, so they are cleared first. After a false return they may
  // hold a partial sum and must not be used.
  largest = squares = 0.0;
  if (objectsAlone_) return objectMovesOf(solution, largest, squares);
  QNT3DGeometryCM after(part_);
  if (after.applySolution(solution) == 0) return false;
  for (unsigned int i = 0; i < part_.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* a = part_.getObjectInt(i);
    QNT3DGeomIntObject const* b = after.getObjectInt(i);
    if (a == nullptr || b == nullptr) continue;
    add(moved(*a, *b, lever_), largest, squares);
  }
  return true;
}

// What applying the solution to a copy of the part does to each object, on a copy of the
// object alone: without variables and free forms nothing else of the part takes part in it.
bool QNT3DSolutionJudge::objectMovesOf(QNT3DSolution const& solution, double& largest, double& squares) const {
  unsigned int const sets = part_.getNbOfRigidSets();
  // Checked before any indexing, since transformations are indexed unchecked below.
  if (sets != solution.getNbTransfo() || solution.getNbVars() != 0 || part_.getNbOfObjects() != solution.getNbParams())
    return false;
  for (unsigned int i = 0; i < part_.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* a = part_.getObjectInt(i);
    if (a == nullptr) continue;
    if (a->type() == QNT3DGeomObject::OBJ_INT_POINT && a->getNbOfObjectParams() == 0) {
      // A point without free parameters moves by its set's motion alone: no copy needed.
      int const set = a->idxRigidSet();
      Math3Point const p = a->point();
      bool const moves = set >= 0 && static_cast<unsigned int>(set) < sets;
      // A point in no rigid set stays where it is and adds a move of zero.
      Math3Point const q = moves ? solution[static_cast<unsigned int>(set)] * p : p;
      add(p.getDistanceTo(q), largest, squares);
      continue;
    }
    std::unique_ptr<QNT3DGeomIntObject> b(a->cloneInt());
    // The solution is const, so an object without a vector reads the shared empty one and none is
    // made. A failed clone or refused parameters mean the solution does not apply.
    if (!b || !b->updateParamsOfObject(solution.getParamsOfObject(i))) return false;
    int const set = b->idxRigidSet();
    if (set >= 0 && static_cast<unsigned int>(set) < sets) b->applyTransfo(solution[static_cast<unsigned int>(set)]);
    add(moved(*a, *b, lever_), largest, squares);
  }
  return true;
}

double QNT3DSolutionJudge::moveOf(QNT3DSolution const& solution) const {
  double largest = 0.0, squares = 0.0;
  return movesOf(solution, largest, squares) ? largest : -1.0;
}

// The added tolerance lets a part without violations still accept tiny moves. Factor 1.5,
// warranted 2 and tolerance 0.01 give 3.01.
double QNT3DSolutionJudge::limit(double factor) const {
  return factor * warranted_ + part_.getTolerances().getLinearTolerance();
}

bool QNT3DSolutionJudge::nearEnough(QNT3DSolution const& solution, double factor) const {
  double const move = moveOf(solution);
  // The first test is needed because the -1 of a solution that does not apply would pass the
  // second.
  return move >= 0.0 && move <= limit(factor);
}

void QNT3DSolutionJudge::keep(QNT3DSolution const& solution, double discrepancy, unsigned int branch) {
  double move = 0.0, squares = 0.0;
  if (!movesOf(solution, move, squares)) return;
  if (held_) {
    // With 10 kept and a tolerance of 0.001 the tie is 0.01: a move of 9.98 wins outright, while
    // 9.995 or 10.008 wins only with a smaller sum of squares.
    double const tie = std::max(1e-3 * move_, part_.getTolerances().getLinearTolerance());
    bool const nearer = move < move_ - tie || (move <= move_ + tie && squares < squares_);
    if (!nearer) return;
  }
  held_ = true;
  move_ = move;
  squares_ = squares;
  discrepancy_ = discrepancy;
  branch_ = branch;
  if (!nearest_) nearest_.emplace();
  *nearest_ = solution;
}

QNT3DSolution const& QNT3DSolutionJudge::nearest() const {
  // Made only when absent, so a reference handed out earlier stays valid, though a later keep may
  // overwrite what it refers to.
  if (!nearest_) nearest_.emplace();
  return *nearest_;
}
