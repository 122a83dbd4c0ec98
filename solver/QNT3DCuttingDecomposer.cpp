/*
 * Peels loosely attached rigid sets off a geometry and splits the result into a remaining geometry
 * and one small part per detached set. decompose first builds flat lists linking constraints,
 * objects and rigid sets, then visits candidate sets in passes, and each detachment uses up
 * constraints and so can loosen a neighbour. What was detached is kept in cutRecords_, from which
 * the parts are built later, at once or on demand. The type checks and detach share
 * candidateConstraints_ and candidateObjects_, which hold the state of the set examined last. Once
 * parts exist, updateAndFixCuttedGeometry must be called for a part after what it hangs on has
 * been solved.
 */
#include "solver/QNT3DCuttingDecomposer.h"

#include <algorithm>
#include <memory>

#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DPartCopies.h"
#include "solver/QNT3DSolution.h"

namespace {

typedef QNT3DGeomConstraint C;

bool isDirection(int type) {
  return type == C::CON_LINE_LINE_ANGLE || type == C::CON_LINE_LINE_PARALLELISM ||
         type == C::CON_LINE_LINE_PERPENDICULARITY;
}

// Distances and coincidences that place a point, line or plane.
bool isPosition(int type) {
  // Both ranges rely on the order of the enumerators: a type inserted between the bounds would
  // count as a position without any change here.
  return (type >= C::CON_POINT_POINT_DISTANCE && type <= C::CON_LINE_LINE_DISTANCE) ||
         (type >= C::CON_POINT_POINT_COINCIDENCE && type <= C::CON_POINT_SURFACE_COINCIDENCE);
}

// What, besides a direction, places a line.
bool placesLine(int type) {
  switch (type) {
    case C::CON_POINT_LINE_DISTANCE:
    case C::CON_LINE_LINE_DISTANCE:
    case C::CON_LINE_PLANE_DISTANCE:
    case C::CON_LINE_CIRCLE_DISTANCE:
    case C::CON_LINE_CYLINDER_DISTANCE:
    case C::CON_LINE_SPHERE_DISTANCE:
    case C::CON_LINE_CIRCLE_TANGENCY:
    case C::CON_LINE_CYLINDER_TANGENCY:
    case C::CON_LINE_SPHERE_TANGENCY:
    case C::CON_POINT_LINE_COINCIDENCE:
      return true;
    default:
      return false;
  }
}

// What, besides a direction, places a plane.
bool placesPlane(int type) {
  return type == C::CON_POINT_PLANE_DISTANCE || type == C::CON_PLANE_CIRCLE_DISTANCE ||
         type == C::CON_PLANE_SPHERE_DISTANCE || type == C::CON_PLANE_CIRCLE_TANGENCY ||
         type == C::CON_PLANE_SPHERE_TANGENCY;
}

// Coincidences of circles, cylinders and spheres, which tie free radii across rigid sets.
bool isCurvedCoincidence(int type) {
  // This too depends on the curved coincidences standing side by side in the enumeration.
  return type >= C::CON_CIRCLE_CIRCLE_COINCIDENCE && type <= C::CON_SPHERE_SPHERE_COINCIDENCE;
}

bool isLine(int type) { return type == QNT3DGeomObject::OBJ_EXT_LINE || type == QNT3DGeomObject::OBJ_INT_LINE; }
bool isPlane(int type) { return type == QNT3DGeomObject::OBJ_EXT_PLANE || type == QNT3DGeomObject::OBJ_INT_PLANE; }

// Caps the count at two, so that callers look at the two main arguments and leave out the axis,
// which members() keeps as a third object.
unsigned int argumentCount(QNT3DGeomIntConstraint const& constraint) {
  return std::min(constraint.getNbOfArguments(), 2u);
}

// Gives the memory back, which clear() would keep.
template <class T>
void release(std::vector<T>& items) {
  // The temporary takes over the old buffer and frees it at the end of the statement, leaving
  // items empty with no capacity of its own.
  std::vector<T>().swap(items);
}

using QNT3DPartCopies::objectsOf;
using QNT3DPartCopies::rigidSetOf;

}  // namespace

// Position -1 lies before every index, so no rigid set counts as already passed until the first
// visit.
QNT3DCuttingDecomposer::QNT3DCuttingDecomposer() : passNext_(0), position_(-1), nbCut_(0), onDemand_(false) {}

QNT3DCuttingDecomposer::~QNT3DCuttingDecomposer() { resetDecomposer(0); }

// With full zero the results stay: the geometries, cutRecords_ and, on demand, the lists
// buildCutPart reads. With full set those go as well, so pointers obtained from cutPart must not
// be used afterwards.
int QNT3DCuttingDecomposer::resetDecomposer(int full) {
  release(cut_);
  release(objectUsed_);
  release(constraintUsed_);
  release(candidateConstraints_);
  release(candidateObjects_);
  release(listStart_);
  release(listEntries_);
  release(unusedCount_);
  release(blocked_);
  release(isCandidate_);
  release(objectRigidSet_);
  release(passList_);
  passNext_ = 0;
  // A priority_queue has no clear(), so a fresh one replaces it.
  pending_ = std::priority_queue<int, std::vector<int>, std::greater<int> >();
  release(nextPass_);
  position_ = -1;
  nbCut_ = 0;
  // Parts built on demand still need the objects of each rigid set.
  if (full || !onDemand_) {
    release(objectStart_);
    release(objectEntries_);
    release(members_);
    release(cutCopies_);
    release(cutTouched_);
    release(cutConstraints_);
    spare_.reset();
  }
  if (full) {
    release(cutRecords_);
    clear_decomposer();
  }
  return full;
}

// Drops partly built results as well, so that a failed decompose leaves no part behind, and
// answers 1 so that callers can return it directly.
int QNT3DCuttingDecomposer::fail() {
  resetDecomposer(1);
  return 1;
}

// The steps depend on each other: markBlocked reads the lists, runPasses reads the blocked flags,
// and buildRemaining needs the final used flags. For a chain 0-1-2 with one suitable constraint
// per link and nothing fixed, set 0 goes first, then set 1, whose count fell from 2 to 1; set 2
// then has none left and stays as the remaining geometry.
int QNT3DCuttingDecomposer::decompose() {
  resetDecomposer(1);
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr || getMUC() != 0) return 1;
  if (g->getNbOfRigidSets() < 3 || g->getNbOfConstraints() < 2) return 1;
  if (!buildLists(*g)) return fail();
  markBlocked(*g);
  // Place 0 waits for the remaining geometry, which is known only at the end.
  geometries().push_back(nullptr);
  if (!runPasses(*g)) return fail();
  // Only place 0 exists, so no rigid set was detached and the split would be pointless.
  if (getNbOfGeometries() == 1) return fail();
  if (!buildRemaining(*g)) return fail();
  // Only the records need reversing, since the places of the cut parts are still null. If set 0
  // was detached before set 1, part 1 now holds set 1 and part 2 holds set 0, which may hang on
  // set 1.
  std::reverse(cutRecords_.begin(), cutRecords_.end());
  if (!onDemand_ && !buildCutParts(*g)) return fail();
  resetDecomposer(0);
  return 0;
}

// Needs objectRigidSet_ filled beforehand. Objects in sets 2, 2 and 7 give rigidSets {2, 7} and
// count 2, so a constraint enters the list of a set once even when it names two of its objects;
// objects without a rigid set add nothing.
QNT3DCuttingDecomposer::Members QNT3DCuttingDecomposer::members(QNT3DGeomIntConstraint const& constraint) const {
  Members m = kNoMembers;
  objectsOf(constraint, m.objects);
  m.type = constraint.type();
  m.hasVariables = constraint.getVarsCount() != 0;
  for (int object : m.objects) {
    int const r = rigidSetOfObject(object);
    if (r < 0) continue;
    bool const seen = std::find(m.rigidSets, m.rigidSets + m.count, r) != m.rigidSets + m.count;
    if (!seen) m.rigidSets[m.count++] = r;
  }
  return m;
}

bool QNT3DCuttingDecomposer::buildLists(QNT3DGeometryCM const& g) {
  unsigned int const nbRS = g.getNbOfRigidSets();
  unsigned int const nbObjects = g.getNbOfObjects();
  unsigned int const nbConstraints = g.getNbOfConstraints();
  // Each object and constraint record is read here once; the passes read the copies.
  objectRigidSet_.resize(nbObjects);
  // Has to come before the constraint loop, because members() looks up rigid sets in this table.
  for (unsigned int o = 0; o < nbObjects; ++o) objectRigidSet_[o] = rigidSetOf(g, static_cast<int>(o));
  // Two passes over the constraints: counts, then entries, so that every list is one slice.
  listStart_.assign(nbRS + 1, 0);
  members_.assign(nbConstraints, kNoMembers);
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    QNT3DGeomIntConstraint const* constraint = g.getConstraintInt(c);
    if (constraint == nullptr) return false;
    // Such a constraint keeps kNoMembers, so it appears in no list and does not count towards the
    // constraints holding a rigid set.
    if (constraint->type() == C::CON_WHITE_BOX_EQUATION) continue;
    Members const m = members_[c] = members(*constraint);
    // Counting one place further on lets the running sum below turn counts into starts: counts 2,
    // 0, 3 become {0, 2, 2, 5}, where set 1 has the empty slice from 2 to 2.
    for (unsigned int k = 0; k < m.count; ++k) ++listStart_[static_cast<unsigned int>(m.rigidSets[k]) + 1];
  }
  for (unsigned int r = 0; r < nbRS; ++r) listStart_[r + 1] += listStart_[r];
  listEntries_.assign(listStart_[nbRS], 0);
  // Write cursors, one per rigid set, kept apart so that listStart_ stays intact. Filling in
  // ascending constraint order also leaves each slice sorted.
  std::vector<unsigned int> fill(listStart_.begin(), listStart_.end() - 1);
  for (unsigned int c = 0; c < nbConstraints; ++c) {
    Members const& m = members_[c];
    for (unsigned int k = 0; k < m.count; ++k) listEntries_[fill[static_cast<unsigned int>(m.rigidSets[k])]++] = c;
  }
  unusedCount_.resize(nbRS);
  // Starts as the length of the slice; from here on markUsed lowers it together with setting
  // constraintUsed_, and the two must stay in step.
  for (unsigned int r = 0; r < nbRS; ++r) unusedCount_[r] = listStart_[r + 1] - listStart_[r];

  // The same count, sum and fill scheme for objects. Objects with no rigid set are left out, so
  // they are never marked as used by a detachment.
  objectStart_.assign(nbRS + 1, 0);
  for (unsigned int o = 0; o < nbObjects; ++o) {
    int const r = objectRigidSet_[o];
    if (r >= 0) ++objectStart_[static_cast<unsigned int>(r) + 1];
  }
  for (unsigned int r = 0; r < nbRS; ++r) objectStart_[r + 1] += objectStart_[r];
  objectEntries_.assign(objectStart_[nbRS], 0);
  fill.assign(objectStart_.begin(), objectStart_.end() - 1);
  for (unsigned int o = 0; o < nbObjects; ++o) {
    int const r = objectRigidSet_[o];
    if (r >= 0) objectEntries_[fill[static_cast<unsigned int>(r)]++] = static_cast<int>(o);
  }

  cut_.assign(nbRS, 0);
  objectUsed_.assign(nbObjects, 0);
  constraintUsed_.assign(nbConstraints, 0);
  cutCopies_.assign(nbObjects, nullptr);
  return true;
}

void QNT3DCuttingDecomposer::markBlocked(QNT3DGeometryCM const& g) {
  // These conditions never change while cutting, so they are decided once per rigid set.
  unsigned int const nbRS = g.getNbOfRigidSets();
  blocked_.assign(nbRS, 0);
  for (unsigned int r = 0; r < nbRS; ++r) {
    QNT3DGeoRigidSet const* rigidSet = g.getRigidSet(r);
    if (rigidSet->isFixed() || rigidSet->getNumberFixedObjects() > 0) blocked_[r] = 1;
    // Stops at the first reason found. Only the rigid set's own slice is scanned, so the lists
    // must be built first.
    for (unsigned int e = listStart_[r]; e < listStart_[r + 1] && !blocked_[r]; ++e) {
      unsigned int const c = static_cast<unsigned int>(listEntries_[e]);
      if (!isCurvedCoincidence(members_[c].type)) continue;
      QNT3DGeomIntConstraint const& constraint = *g.getConstraintInt(c);
      for (unsigned int k = 0; k < argumentCount(constraint); ++k) {
        int const object = constraint.getArgIdx(k);
        QNT3DGeomIntObject const* o = object >= 0 ? g.getObjectInt(static_cast<unsigned int>(object)) : nullptr;
        // Only a free-form object in another rigid set blocks r; a coincidence between two objects
        // of r itself does not.
        if (o != nullptr && o->isFreeFormObject() && o->idxRigidSet() != static_cast<int>(r)) blocked_[r] = 1;
      }
    }
  }
}

// Returns false only when a detachment fails halfway, which makes decompose give up altogether.
// Otherwise it ends when a pass has queued nothing for the next one or fewer than two rigid sets
// are left.
bool QNT3DCuttingDecomposer::runPasses(QNT3DGeometryCM const& g) {
  unsigned int const nbRS = g.getNbOfRigidSets();
  isCandidate_.assign(nbRS, 1);
  // Each pass visits its candidates in index order; one made a candidate behind the pass's
  // position waits for the next pass. Ordered queues keep that without rescanning every
  // rigid set per pass, which a chain cut link by link would make quadratic.
  passList_.resize(nbRS);
  for (unsigned int r = 0; r < nbRS; ++r) passList_[r] = static_cast<int>(r);
  passNext_ = 0;
  for (;;) {
    position_ = -1;
    int r = -1;
    while (nextCandidate(r)) {
      if (!isCandidate_[static_cast<unsigned int>(r)]) continue;
      // Must be set before detach, which queues neighbours by comparing them with it. While set 4
      // is visited, a newly queued set 6 still belongs to this pass and set 2 to the next.
      position_ = r;
      // Cleared whatever the outcome, so that a set refused now can be queued again once a
      // neighbour is detached and its count has dropped.
      isCandidate_[static_cast<unsigned int>(r)] = 0;
      if (isRigidSetToBeCut(g, static_cast<unsigned int>(r)) && !detach(g, static_cast<unsigned int>(r))) return false;
    }
    if (nextPass_.empty() || nbRS - nbCut_ < 2) return true;
    // Sets were added in the order their neighbours were detached, while nextCandidate needs
    // passList_ ascending to merge it properly.
    std::sort(nextPass_.begin(), nextPass_.end());
    passList_.swap(nextPass_);
    passNext_ = 0;
    nextPass_.clear();
  }
}

// Merges two ascending sources: with 5 and 9 left in the list and 7 pending, the order is 5, 7, 9.
// A tie cannot occur, since makeCandidate refuses a set that is still waiting.
bool QNT3DCuttingDecomposer::nextCandidate(int& r) {
  bool const fromList = passNext_ < passList_.size() && (pending_.empty() || passList_[passNext_] < pending_.top());
  if (fromList) {
    r = passList_[passNext_++];
    return true;
  }
  if (pending_.empty()) return false;
  r = pending_.top();
  pending_.pop();
  return true;
}

// The flag means that the set is already waiting in one of the queues, so a neighbour shared by
// several constraints is queued once.
void QNT3DCuttingDecomposer::makeCandidate(int rigidSet) {
  unsigned int const r = static_cast<unsigned int>(rigidSet);
  if (isCandidate_[r]) return;
  isCandidate_[r] = 1;
  if (rigidSet > position_)
    pending_.push(rigidSet);
  else
    nextPass_.push_back(rigidSet);
}

QNT3DGeomIntConstraint const& QNT3DCuttingDecomposer::candidate(QNT3DGeometryCM const& g, unsigned int k) const {
  return *g.getConstraintInt(static_cast<unsigned int>(candidateConstraints_[k]));
}

// Answers -1 for a negative or out-of-range index as well as for an object outside any rigid set,
// so callers need only test the sign.
int QNT3DCuttingDecomposer::rigidSetOfObject(int object) const {
  unsigned int const o = static_cast<unsigned int>(object);
  return object >= 0 && o < objectRigidSet_.size() ? objectRigidSet_[o] : -1;
}

int QNT3DCuttingDecomposer::candidateType(unsigned int k) const {
  return members_[static_cast<unsigned int>(candidateConstraints_[k])].type;
}

// Fills the candidate lists as it goes, and a true answer must be followed by detach before
// another set is examined, because detach takes the constraints from those lists.
bool QNT3DCuttingDecomposer::isRigidSetToBeCut(QNT3DGeometryCM const& g, unsigned int r) {
  if (blocked_[r]) return false;
  unsigned int const n = unusedCount_[r];
  if (n < 1 || n > 3) return false;
  candidateConstraints_.clear();
  candidateObjects_.clear();
  // Yields exactly n entries, because markUsed changes the flags and the count together.
  for (unsigned int e = listStart_[r]; e < listStart_[r + 1]; ++e)
    if (!constraintUsed_[static_cast<unsigned int>(listEntries_[e])]) candidateConstraints_.push_back(listEntries_[e]);
  for (unsigned int k = 0; k < n; ++k) {
    Members const& m = members_[static_cast<unsigned int>(candidateConstraints_[k])];
    // buildCutPart adds no variables to a part, so a constraint that has some must stay in the
    // remaining geometry.
    if (m.hasVariables) return false;
    // Collects the set's own objects, each once. How many there are decides which check applies:
    // one object named by both constraints is judged by its kind, two or more by the direction and
    // position rule.
    for (int object : m.objects) {
      if (object < 0 || rigidSetOfObject(object) != static_cast<int>(r)) continue;
      if (std::find(candidateObjects_.begin(), candidateObjects_.end(), object) == candidateObjects_.end())
        candidateObjects_.push_back(object);
    }
  }
  if (n == 1) return checkObjectByOneConstraint(g);
  if (candidateObjects_.size() >= 2) return checkTranslRot();
  if (candidateObjects_.size() != 1) return false;
  int const kind = g.getObjectInt(static_cast<unsigned int>(candidateObjects_[0]))->type();
  if (n == 2 && isLine(kind)) return checkLineBy2Constraints(g);
  if (n == 2 && isPlane(kind)) return checkPlaneBy2Constraints(g);
  // A plane with two constraints has returned above, so a plane that gets here has three.
  return isPlane(kind) && checkPlaneBy3Points(g);
}

// Works only for constraints of the rigid set examined last, as candidateObjects_ holds that set's
// objects. An answer of 1 means that the other argument lies outside the set; 2 means that both
// belong to it.
unsigned int QNT3DCuttingDecomposer::getNbObjOfRSinConstr(QNT3DGeomIntConstraint const& constraint) const {
  unsigned int count = 0;
  for (unsigned int k = 0; k < argumentCount(constraint); ++k) {
    int const object = constraint.getArgIdx(k);
    if (std::find(candidateObjects_.begin(), candidateObjects_.end(), object) != candidateObjects_.end()) ++count;
  }
  return count;
}

// One constraint of nearly any type will do. An angle is accepted only when exactly one of its two
// lines belongs to the set.
bool QNT3DCuttingDecomposer::checkObjectByOneConstraint(QNT3DGeometryCM const& g) const {
  int const type = candidateType(0);
  if (type == C::CON_EQUATION_INT || type == C::CON_WHITE_BOX_EQUATION) return false;
  return type != C::CON_LINE_LINE_ANGLE || getNbObjOfRSinConstr(candidate(g, 0)) == 1;
}

// The set can be turned to meet the direction and then shifted to meet the position, since a shift
// leaves directions unchanged. Parallelism with a point distance passes; two distances, or three
// constraints, do not.
bool QNT3DCuttingDecomposer::checkTranslRot() const {
  if (candidateConstraints_.size() != 2) return false;
  int const t0 = candidateType(0);
  int const t1 = candidateType(1);
  return (isDirection(t0) && isPosition(t1)) || (isDirection(t1) && isPosition(t0));
}

// Compares the first parameters as lengths, so it is meant for distance constraints; a difference
// equal to the tolerance still counts as the same.
bool QNT3DCuttingDecomposer::sameValues(QNT3DGeometryCM const& g, unsigned int k, unsigned int l) const {
  return QNTFabs(candidate(g, k).getParam(0) - candidate(g, l).getParam(0)) <= g.getLinearTolerance();
}

bool QNT3DCuttingDecomposer::isLineDirection(QNT3DGeomIntConstraint const& constraint) const {
  int const type = constraint.type();
  if (type == C::CON_LINE_LINE_PARALLELISM || type == C::CON_LINE_LINE_PERPENDICULARITY) return true;
  return type == C::CON_LINE_LINE_ANGLE && getNbObjOfRSinConstr(constraint) == 1;
}

// Accepts pairs that can be met wherever the neighbours lie. A direction perpendicular to two
// others exists in any case, as does a line through two points. Equal distances from two points
// are met by a line parallel to the one joining them, whereas distances 1 and 5 from points 2
// apart cannot be, as they differ by more than 2.
bool QNT3DCuttingDecomposer::checkLineBy2Constraints(QNT3DGeometryCM const& g) const {
  QNT3DGeomIntConstraint const& c0 = candidate(g, 0);
  QNT3DGeomIntConstraint const& c1 = candidate(g, 1);
  int const t0 = c0.type();
  int const t1 = c1.type();
  if (t0 == t1 && (t0 == C::CON_LINE_LINE_PERPENDICULARITY || t0 == C::CON_POINT_LINE_COINCIDENCE)) return true;
  if (t0 == C::CON_POINT_LINE_DISTANCE && t1 == C::CON_POINT_LINE_DISTANCE && sameValues(g, 0, 1)) return true;
  return (isLineDirection(c0) && placesLine(t1)) || (isLineDirection(c1) && placesLine(t0));
}

// A direction with a placing distance works in either order. A line and a point need equal
// distances, so that the plane can be a shifted copy of one containing both.
bool QNT3DCuttingDecomposer::checkPlaneBy2Constraints(QNT3DGeometryCM const& g) const {
  int const t0 = candidateType(0);
  int const t1 = candidateType(1);
  if ((isDirection(t0) && placesPlane(t1)) || (isDirection(t1) && placesPlane(t0))) return true;
  bool const lineAndPoint = (t0 == C::CON_LINE_PLANE_DISTANCE && t1 == C::CON_POINT_PLANE_DISTANCE) ||
                            (t1 == C::CON_LINE_PLANE_DISTANCE && t0 == C::CON_POINT_PLANE_DISTANCE);
  return lineAndPoint && sameValues(g, 0, 1);
}

// Three equal distances are met by shifting the plane through the three points. Each value is
// measured against the first, not against the others.
bool QNT3DCuttingDecomposer::checkPlaneBy3Points(QNT3DGeometryCM const& g) const {
  for (unsigned int k = 0; k < candidateConstraints_.size(); ++k)
    if (candidateType(k) != C::CON_POINT_PLANE_DISTANCE || !sameValues(g, k, 0)) return false;
  return true;
}

// Lowers the count of the neighbours too, not just that of the set being detached; this is what
// can make a neighbour detachable later.
void QNT3DCuttingDecomposer::markUsed(int constraint) {
  constraintUsed_[static_cast<unsigned int>(constraint)] = 1;
  Members const& m = members_[static_cast<unsigned int>(constraint)];
  for (unsigned int k = 0; k < m.count; ++k) --unusedCount_[static_cast<unsigned int>(m.rigidSets[k])];
}

// Relies on isRigidSetToBeCut having just accepted r. Nothing is rolled back on failure, because
// runPasses then stops and decompose discards everything.
bool QNT3DCuttingDecomposer::detach(QNT3DGeometryCM const& g, unsigned int r) {
  if (candidateConstraints_.size() > 3) return false;
  CutRecord record = {static_cast<int>(r), {-1, -1, -1}, 0};
  for (int c : candidateConstraints_) {
    record.constraints[record.count++] = c;
    markUsed(c);
  }
  // Has to run before r is marked as cut and its objects as used, since argumentOfConstraint
  // refuses both and would reject r's own objects.
  if (!checkCutArguments(g, r)) return false;
  for (unsigned int e = objectStart_[r]; e < objectStart_[r + 1]; ++e)
    objectUsed_[static_cast<unsigned int>(objectEntries_[e])] = 1;
  cut_[r] = 1;
  ++nbCut_;
  cutRecords_.push_back(record);
  // The part's place; the part itself is built from the record.
  geometries().push_back(nullptr);
  return true;
}

bool QNT3DCuttingDecomposer::checkCutArguments(QNT3DGeometryCM const& g, unsigned int r) {
  // The arguments, then the axis.
  for (int c : candidateConstraints_)
    for (int object : members_[static_cast<unsigned int>(c)].objects)
      if (object >= 0 && !argumentOfConstraint(g, r, object)) return false;
  return true;
}

bool QNT3DCuttingDecomposer::argumentOfConstraint(QNT3DGeometryCM const& g, unsigned int r, int object) {
  unsigned int const o = static_cast<unsigned int>(object);
  // Detaching a set uses up the constraints still left in its list, so a constraint unused until
  // now should name no object of a detached set; a hit here means the bookkeeping disagrees, and
  // the decomposition is abandoned.
  if (g.getObjectInt(o) == nullptr || objectUsed_[o]) return false;
  int const rigidSet = objectRigidSet_[o];
  if (rigidSet >= 0 && cut_[static_cast<unsigned int>(rigidSet)]) return false;
  if (rigidSet >= 0 && rigidSet != static_cast<int>(r)) makeCandidate(rigidSet);
  return true;
}

bool QNT3DCuttingDecomposer::buildCutParts(QNT3DGeometryCM const& g) {
  for (unsigned int i = 1; i < getNbOfGeometries(); ++i) {
    geometries()[i] = buildCutPart(g, cutRecords_[i - 1]);
    if (geometries()[i] == nullptr) return false;
  }
  return true;
}

// The part stays owned by the decomposer, and further calls return the same pointer until
// releaseCutPart or a full reset.
QNT3DGeometryCM* QNT3DCuttingDecomposer::cutPart(unsigned int i) {
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr || i == 0 || i >= getNbOfGeometries() || i > cutRecords_.size()) return nullptr;
  QNT3DGeometryCM*& part = geometries()[i];
  if (part == nullptr) part = buildCutPart(*g, cutRecords_[i - 1]);
  return part;
}

void QNT3DCuttingDecomposer::releaseCutPart(unsigned int i) {
  if (i == 0 || i >= getNbOfGeometries()) return;
  QNT3DGeometryCM*& part = geometries()[i];
  // One emptied part at most is kept for reuse; when a spare already exists the part is deleted.
  // Either way the caller's pointer to the part is no longer usable.
  if (part != nullptr && spare_ == nullptr) {
    part->emptyGeometry();
    spare_.reset(part);
  } else {
    delete part;
  }
  part = nullptr;
}

std::unique_ptr<QNT3DGeometryCM> QNT3DCuttingDecomposer::emptyPart(QNT3DGeometryCM const& g) {
  // The spare was made for this geometry, so it shares its options; the tolerances are set anew.
  if (spare_ == nullptr || &spare_->getContextOptions() != &g.getContextOptions())
    return std::unique_ptr<QNT3DGeometryCM>(new QNT3DGeometryCM(g.getTolerances(), g.getContextOptions()));
  spare_->setTolerances(g.getTolerances());
  return std::move(spare_);
}

// Lays the part out as updateAndFixCuttedGeometry expects it: rigid set 0 is the detached one and
// rigid set 1 gathers the neighbours' objects. Until the final release the unique_ptr frees a
// half-built part on each early return.
QNT3DGeometryCM* QNT3DCuttingDecomposer::buildCutPart(QNT3DGeometryCM const& g, CutRecord const& record) {
  unsigned int const r = static_cast<unsigned int>(record.rigidSet);
  // Outside decompose the lists survive only when building on demand; once they are freed their
  // sizes no longer match and the answer is null.
  if (objectStart_.size() != g.getNbOfRigidSets() + 1u || members_.size() != g.getNbOfConstraints() ||
      r >= g.getNbOfRigidSets())
    return nullptr;
  std::unique_ptr<QNT3DGeometryCM> part = emptyPart(g);
  if (QNT3DPartCopies::addRigidSet(*part, *g.getRigidSet(r), record.rigidSet) == nullptr) return nullptr;
  QNT3DGeoRigidSet* neighbours = part->addRigidSet();
  if (neighbours == nullptr) return nullptr;
  cutConstraints_.clear();
  for (unsigned int k = 0; k < record.count; ++k) {
    int const c = record.constraints[k];
    QNT3DGeomIntConstraint* copy =
        QNT3DPartCopies::addUnboundConstraint(*part, *g.getConstraintInt(static_cast<unsigned int>(c)), c);
    if (copy == nullptr) return nullptr;
    cutConstraints_.push_back(copy);
  }
  if (cutCopies_.size() != g.getNbOfObjects()) cutCopies_.assign(g.getNbOfObjects(), nullptr);
  unsigned int nbNeighbours = 0;
  bool const bound = bindCutArguments(g, record, *part, nbNeighbours);
  // Runs even when binding failed, as a pointer left behind would be taken for a copy in the next
  // part. Clearing only the touched entries keeps the cost to the size of the part, not of the
  // whole geometry.
  for (int object : cutTouched_) cutCopies_[static_cast<unsigned int>(object)] = nullptr;
  cutTouched_.clear();
  if (!bound) return nullptr;
  neighbours->setNbOfObjects(nbNeighbours);
  return part.release();
}

bool QNT3DCuttingDecomposer::bindCutArguments(QNT3DGeometryCM const& g, CutRecord const& record,
                                              QNT3DGeometryCM& part, unsigned int& neighbours) {
  unsigned int const r = static_cast<unsigned int>(record.rigidSet);
  // The set's own objects go in first, so the neighbours' copies follow them without a gap;
  // updateAndFixCuttedGeometry tells the two apart by index alone.
  for (unsigned int e = objectStart_[r]; e < objectStart_[r + 1]; ++e) {
    int const object = objectEntries_[e];
    QNT3DGeomIntObject* copy =
        QNT3DPartCopies::addObject(part, *g.getObjectInt(static_cast<unsigned int>(object)), object, 0);
    if (copy == nullptr) return false;
    cutCopies_[static_cast<unsigned int>(object)] = copy;
    cutTouched_.push_back(object);
  }
  // The arguments, then the axis.
  for (unsigned int k = 0; k < record.count; ++k) {
    int const (&objects)[3] = members_[static_cast<unsigned int>(record.constraints[k])].objects;
    // bindToCopies looks the objects up in cutCopies_, so the copies must exist before the
    // constraint is bound.
    for (int object : objects)
      if (object >= 0 && copyOfArgument(g, object, part, neighbours) == nullptr) return false;
    if (!QNT3DPartCopies::bindToCopies(*cutConstraints_[k], objects, cutCopies_)) return false;
  }
  return true;
}

// The part holds one copy of each object of its own rigid set from the start; a neighbour's
// object is copied, into rigid set 1, when a constraint first names it.
QNT3DGeomIntObject* QNT3DCuttingDecomposer::copyOfArgument(QNT3DGeometryCM const& g, int object,
                                                           QNT3DGeometryCM& part, unsigned int& neighbours) {
  unsigned int const o = static_cast<unsigned int>(object);
  // Two constraints naming the same neighbouring point share one copy, and neighbours counts it
  // once.
  if (cutCopies_[o] != nullptr) return cutCopies_[o];
  QNT3DGeomIntObject const* source = g.getObjectInt(o);
  if (source == nullptr) return nullptr;
  QNT3DGeomIntObject* copy = QNT3DPartCopies::addObject(part, *source, object, 1);
  if (copy == nullptr) return nullptr;
  cutCopies_[o] = copy;
  cutTouched_.push_back(object);
  ++neighbours;
  return copy;
}

bool QNT3DCuttingDecomposer::buildRemaining(QNT3DGeometryCM const& g) {
  QNT3DGeometryCM* rest = new QNT3DGeometryCM(g.getTolerances(), g.getContextOptions());
  // Stored at once, so that fail() disposes of it if a later step returns false.
  geometries()[0] = rest;
  // Maps old rigid set indices to new ones: with set 1 of four detached it becomes {0, -1, 1, 2}.
  std::vector<int> rigidSetCopy(g.getNbOfRigidSets(), -1);
  for (unsigned int r = 0; r < g.getNbOfRigidSets(); ++r) {
    if (cut_[r]) continue;
    if (QNT3DPartCopies::addRigidSet(*rest, *g.getRigidSet(r), static_cast<int>(r)) == nullptr) return false;
    rigidSetCopy[r] = static_cast<int>(rest->getNbOfRigidSets()) - 1;
  }
  // Variables are copied without gaps and in order, so an index held by a constraint means the
  // same variable in the copy.
  for (unsigned int v = 0; v < g.getNbOfVariables(); ++v) {
    QNT3DIntVariable const* source = g.getVariable(v);
    QNT3DIntVariable* copy = rest->addVariable(source->value(), source->isFixed() ? 1 : 0);
    if (copy == nullptr) return false;
    copy->takeNameOf(*source);
    copy->setIdxGlobal(static_cast<int>(v));
  }
  // Constraints before objects: their variables bind by index, their objects through the
  // renumbering below.
  std::vector<QNT3DGeomIntConstraint*> copies(g.getNbOfConstraints(), nullptr);
  for (unsigned int c = 0; c < g.getNbOfConstraints(); ++c) {
    if (constraintUsed_[c]) continue;
    copies[c] = QNT3DPartCopies::addUnboundConstraint(*rest, *g.getConstraintInt(c), static_cast<int>(c));
    if (copies[c] == nullptr) return false;
  }
  std::vector<QNT3DGeomIntObject*> objectCopy(g.getNbOfObjects(), nullptr);
  for (unsigned int o = 0; o < g.getNbOfObjects(); ++o) {
    if (objectUsed_[o]) continue;
    QNT3DGeomIntObject const& source = *g.getObjectInt(o);
    int const r = source.idxRigidSet();
    objectCopy[o] = QNT3DPartCopies::addObject(*rest, source, static_cast<int>(o),
                                               r >= 0 ? rigidSetCopy[static_cast<unsigned int>(r)] : -1);
    if (objectCopy[o] == nullptr) return false;
  }
  // Comes last because a constraint can name objects anywhere in the list. Constraints that went
  // to cut parts have a null copy and are skipped.
  for (unsigned int c = 0; c < g.getNbOfConstraints(); ++c)
    if (copies[c] != nullptr && !QNT3DPartCopies::bindToCopies(*copies[c], *g.getConstraintInt(c), objectCopy))
      return false;
  return true;
}

// Expects solution to hold the results for the neighbours already, so the parts are to be handled
// in ascending order. A return of 1 from within the loop can leave some copies moved and others
// not.
int QNT3DCuttingDecomposer::updateAndFixCuttedGeometry(unsigned int i, QNT3DSolution const& solution) {
  if (getNbOfGeometries() == 0) return fail();
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr || i == 0 || i >= getNbOfGeometries()) return 1;
  QNT3DGeometryCM* built = cutPart(i);
  if (built == nullptr) return 1;
  QNT3DGeometryCM& part = *built;
  unsigned int const own = part.getRigidSet(0)->getNbOfObjects();
  unsigned int const all = part.getNbOfObjects();
  // The constraints name no object outside the detached set, so there is nothing to move or fix,
  // and rigid set 1 stays empty.
  if (all == own) return 0;
  if (all < own) return fail();
  for (unsigned int k = own; k < all; ++k) {
    QNT3DGeomIntObject& copy = *part.getObjectInt(k);
    int const global = copy.idxGlobal();
    QNT3DGeomIntObject const* source = global >= 0 ? g->getObjectInt(static_cast<unsigned int>(global)) : nullptr;
    if (source == nullptr || static_cast<unsigned int>(global) >= solution.getNbParams()) return 1;
    int const rigidSet = source->idxRigidSet();
    // An object outside any rigid set has no motion to apply; only its parameters are fixed.
    if (rigidSet >= 0) {
      if (static_cast<unsigned int>(rigidSet) >= solution.getNbTransfo()) return 1;
      part.applyTransfoToObject(k, solution[static_cast<unsigned int>(rigidSet)]);
    }
    if (!copy.fixObject(solution.getParamsOfObject(static_cast<unsigned int>(global)))) return 1;
  }
  // With the neighbours held, solving the part can move only the detached set, so results already
  // found for the rest are kept.
  part.getRigidSet(1)->setFixed(1);
  return 0;
}
