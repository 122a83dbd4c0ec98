/*
 * Shrinks a constraint geometry by merging rigid sets that satisfied constraints tie together, so
 * that a solver gets fewer sets. A run sorts the constraints into edges to merge along
 * (firstEdges_) and edges touched by violation (secondEdges_), joins sets in the union-find
 * parent_, and copies what remains into reducedGeometry_. Vertex states, read at a group's root,
 * decide which groups may join. After the reduced geometry is solved, getSolutionForInitGeometry
 * spreads each group's motion over its members. The geometry must be set before run, and the index
 * maps describe the latest successful run.
 */
#include "solver/QNT3DHeuristicRigidificationImp.h"

#include <cmath>
#include <new>

#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DBiconDecomposer.h"
#include "solver/QNT3DPartCopies.h"
#include "solver/QNT3DSolution.h"

namespace {

// Size of the discrepancy without its sign, measured against the geometry's tolerances. Callers
// treat 1.0 as the limit: below it a constraint counts as satisfied.
double violation(QNT3DGeomIntConstraint const& c, QNT3DGeometryCM const& g) {
  return std::fabs(c.calcDiscrepancy(g.getTolerances()));
}

}  // namespace

// A run result of 1 means that nothing was reduced; 0 means that a reduced geometry is available.
QNT3DHeuristicRigidificationImp::QNT3DHeuristicRigidificationImp(QNT3DContextOptions const& options, int method)
    : QNT3DHeuristicRigidification(options, method), runResult_(1) {}

void QNT3DHeuristicRigidificationImp::setGeometry(QNT3DGeometryCM* geometry) {
  // Edges, parents and maps hold indices into the previous geometry, so all of them go before the
  // pointer changes. With parent_ and reducedIndex_ empty, getRigidSetIdx hands indices back
  // unchanged until the next run.
  dropReducedGeometry();
  firstEdges_.clear();
  secondEdges_.clear();
  vertices_.clear();
  parent_.clear();
  reducedIndex_.clear();
  objectMap_.clear();
  constraintMap_.clear();
  geometry_ = geometry;
}

// One bound variable is enough to refuse the whole geometry: an absorbed constraint is left out of
// the reduced geometry, and its variable would go with it.
bool QNT3DHRMayReduce(QNT3DGeometryCM const& geometry) {
  if (geometry.getNbOfRigidSets() <= 2) return false;
  for (unsigned int i = 0; i < geometry.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* c = geometry.getConstraintInt(i);
    if (c != nullptr && c->getVariableIdx(0) != -1) return false;
  }
  return true;
}

int QNT3DHeuristicRigidificationImp::run() {
  runResult_ = 1;
  // Dropped before the early return, so a refused run does not leave the previous reduced geometry
  // behind.
  dropReducedGeometry();
  if (geometry_ == nullptr || !QNT3DHRMayReduce(*geometry_)) return runResult_;
  // Stays 1 for a method that is neither of the two, which then ends as not reduced.
  int built = 1;
  if (method_ == TWO_STEP) built = buildTwoStep();
  if (method_ == CYCLES) built = buildCycles();
  if (built == 0) runResult_ = reduceGeometry();
  // reduceGeometry can stop halfway with a partly filled geometry, which must not be handed out.
  if (runResult_ != 0) dropReducedGeometry();
  return runResult_;
}

// The answer depends on how far a run has come: the reduced index once reduceGeometry has numbered
// the groups, the group's root while only merging has been done, and the index itself before that.
// Negative indices pass through.
int QNT3DHeuristicRigidificationImp::getRigidSetIdx(int rigidSet) const {
  if (rigidSet < 0) return rigidSet;
  std::size_t const r = static_cast<std::size_t>(rigidSet);
  if (r < reducedIndex_.size()) return reducedIndex_[r];
  if (r < parent_.size()) return root(rigidSet);
  return rigidSet;
}

// Integer arithmetic throughout: n = 3 gives 0, n = 10 gives 3 and n = 29 gives 8. From 30 the
// limit falls again, from 20 / 6 + 5 = 8 down to 5 at n = 45, and stays there.
int QNT3DHeuristicRigidificationImp::maxUnsatisfiedLevel(int n) {
  if (n < 30) return 3 * n / 10;
  if (n < 50) return (50 - n) / 6 + 5;
  return 5;
}

void QNT3DHeuristicRigidificationImp::resetGraph() {
  unsigned int const n = geometry_->getNbOfRigidSets();
  vertices_.assign(n, Vertex());
  parent_.resize(n);
  // Each set starts as its own root. Clearing reducedIndex_ below matters as well, because
  // getRigidSetIdx prefers it to parent_.
  for (unsigned int i = 0; i < n; ++i) {
    vertices_[i].label = static_cast<int>(i);
    parent_[i] = static_cast<int>(i);
  }
  firstEdges_.clear();
  secondEdges_.clear();
  reducedIndex_.clear();
}

void QNT3DHeuristicRigidificationImp::endpoints(unsigned int i, int& a, int& b) const {
  QNT3DGeomIntConstraint const* c = geometry_->getConstraintInt(i);
  a = b = -1;
  if (c == nullptr) return;
  a = QNT3DPartCopies::rigidSetOf(*geometry_, c->getArgIdx(0));
  // A constraint with one argument gets a == b, which addSecondEdge reads as lying inside a single
  // set.
  b = c->getNbOfArguments() > 1 ? QNT3DPartCopies::rigidSetOf(*geometry_, c->getArgIdx(1)) : a;
}

// Also marks the sets the constraint touches: both ends ACTIVE when it joins two sets, INNER when
// it lies within one. If either end has no rigid set, no state changes, but the edge is still
// recorded so that reduceGeometry copies the constraint.
void QNT3DHeuristicRigidificationImp::addSecondEdge(unsigned int i) {
  Edge e;
  e.constraint = static_cast<int>(i);
  endpoints(i, e.a, e.b);
  if (e.a >= 0 && e.b >= 0 && e.a != e.b) {
    vertices_[static_cast<std::size_t>(e.a)].state = Vertex::ACTIVE;
    vertices_[static_cast<std::size_t>(e.b)].state = Vertex::ACTIVE;
  } else if (e.a >= 0 && e.a == e.b) {
    vertices_[static_cast<std::size_t>(e.a)].state = Vertex::INNER;
  }
  secondEdges_.push_back(e);
}

// Leaves vertex states alone, so a set touched only by first edges stays QUIET.
void QNT3DHeuristicRigidificationImp::addFirstEdge(unsigned int i) {
  Edge e;
  e.constraint = static_cast<int>(i);
  endpoints(i, e.a, e.b);
  firstEdges_.push_back(e);
}

// Halves the path while climbing: each visited vertex is hung on its grandparent, which is why
// parent_ is mutable. The climb ends because merge only hangs a higher root under a lower one.
int QNT3DHeuristicRigidificationImp::root(int v) const {
  while (parent_[static_cast<std::size_t>(v)] != v) {
    int const up = parent_[static_cast<std::size_t>(v)];
    parent_[static_cast<std::size_t>(v)] = parent_[static_cast<std::size_t>(up)];
    v = up;
  }
  return v;
}

// Only the parent link changes. The group's state is from then on the one stored at the lower
// root, so a caller that needs another state must write it there, as buildTwoStep does. Merging
// roots 5 and 2 sets parent_[5] = 2 and returns 2.
int QNT3DHeuristicRigidificationImp::merge(int a, int b) {
  int const ra = root(a), rb = root(b);
  int const low = ra < rb ? ra : rb, high = ra < rb ? rb : ra;
  parent_[static_cast<std::size_t>(high)] = low;
  return low;
}

// Flags every constraint of a biconnected component that holds at least one violated constraint.
// This takes two passes, because the violated one may come after others with the same label.
// Constraints without a valid label get 0. Returns false when the decomposition fails, leaving
// flags untouched.
bool QNT3DHeuristicRigidificationImp::getCycleConstraints(std::vector<unsigned char>& flags) const {
  unsigned int const n = geometry_->getNbOfConstraints();
  QNT3DBiconDecomposer decomposer;
  decomposer.setGeometry(geometry_);
  std::vector<int> labels(n, -1);
  int components = 0, articulations = 0;
  if (decomposer.findBiconnectedComponents(components, articulations, labels.data(), nullptr) != 0) return false;
  std::vector<unsigned char> bad(static_cast<std::size_t>(components > 0 ? components : 0), 0);
  for (unsigned int i = 0; i < n; ++i) {
    QNT3DGeomIntConstraint const* c = geometry_->getConstraintInt(i);
    if (c == nullptr || labels[i] < 0 || labels[i] >= components) continue;
    if (violation(*c, *geometry_) >= 1.0) bad[static_cast<std::size_t>(labels[i])] = 1;
  }
  flags.assign(n, 0);
  for (unsigned int i = 0; i < n; ++i)
    flags[i] = labels[i] >= 0 && labels[i] < components && bad[static_cast<std::size_t>(labels[i])] ? 1 : 0;
  return true;
}

// Returns 0 when at least one pair of sets was merged, else 1, since a reduction without merges
// would only copy the geometry.
int QNT3DHeuristicRigidificationImp::buildCycles() {
  if (geometry_ == nullptr || geometry_->getNbOfConstraints() == 0) return 1;
  std::vector<unsigned char> flags;
  if (!getCycleConstraints(flags)) return 1;
  resetGraph();
  // All edges are added before any merging, because the second edges set the states that the
  // merging loop tests.
  for (unsigned int i = 0; i < geometry_->getNbOfConstraints(); ++i) {
    if (flags[i])
      addSecondEdge(i);
    else
      addFirstEdge(i);
  }
  unsigned int merges = 0;
  for (Edge& e : firstEdges_) {
    if (e.a < 0 || e.b < 0) {
      // A constraint with an end outside any rigid set cannot merge anything, so it is carried
      // over.
      e.state = Edge::KEPT;
    } else if (root(e.a) == root(e.b)) {
      // Its ends already move as one body through earlier merges, so the constraint need not be
      // copied.
      e.state = Edge::ABSORBED;
    } else if (stateOf(e.a) == Vertex::ACTIVE && stateOf(e.b) == Vertex::ACTIVE) {
      // Both groups take part in violated components; joining them could freeze the freedom needed
      // to repair the violation.
      e.state = Edge::KEPT;
    } else if (stateOf(e.a) != Vertex::INNER && stateOf(e.b) != Vertex::INNER) {
      merge(e.a, e.b);
      e.state = Edge::ABSORBED;
      ++merges;
    } else {
      e.state = Edge::KEPT;
    }
  }
  return merges > 0 ? 0 : 1;
}

// Looks for a kept satisfied constraint that ties group x to a group other than y. Second edges
// need no test: one between two sets marks both ends, so a QUIET x has none.
bool QNT3DHeuristicRigidificationImp::joinsOnlyGroup(int x, int y) const {
  for (Edge const& e : firstEdges_) {
    if (e.state != Edge::KEPT || e.a < 0 || e.b < 0) continue;
    int const ra = root(e.a), rb = root(e.b);
    if (ra != x && rb != x) continue;
    if (ra != y && rb != y) return false;
  }
  return true;
}

// Works in two passes over the satisfied constraints: the first joins quiet groups with each
// other, the second attaches a quiet group to an active one. The second relies on the KEPT marks
// of the first, so their order matters.
int QNT3DHeuristicRigidificationImp::buildTwoStep() {
  if (geometry_ == nullptr || geometry_->getNbOfConstraints() == 0) return 1;
  resetGraph();
  unsigned int const n = geometry_->getNbOfConstraints();
  int violated = 0, lastViolated = -1;
  for (unsigned int i = 0; i < n; ++i) {
    QNT3DGeomIntConstraint const* c = geometry_->getConstraintInt(i);
    // A discrepancy that is not a number fails this test and counts as violated, as does a null
    // constraint.
    if (c != nullptr && violation(*c, *geometry_) < 1.0) {
      addFirstEdge(i);
    } else {
      addSecondEdge(i);
      ++violated;
      lastViolated = static_cast<int>(i);
    }
  }
  if (violated == 0) return 1;
  // This changes alignments in the given geometry itself, and it happens before the limit is
  // checked, so they may be rewritten even when no reduction follows.
  if (violated == 1 && geometry_->getConstraintInt(static_cast<unsigned int>(lastViolated)) != nullptr)
    heuristicRigidificationSolution(*geometry_->getConstraintInt(static_cast<unsigned int>(lastViolated)));
  // With three constraints or fewer the limit is 0, so a single violation already ends the attempt
  // here.
  if (violated > maxUnsatisfiedLevel(static_cast<int>(n))) return 1;
  unsigned int merges = 0;
  for (Edge& e : firstEdges_) {
    if (e.state != Edge::UNVISITED) continue;
    if (e.a < 0 || e.b < 0) {
      e.state = Edge::KEPT;
    } else if (root(e.a) == root(e.b)) {
      e.state = Edge::ABSORBED;
    } else if (stateOf(e.a) == Vertex::QUIET && stateOf(e.b) == Vertex::QUIET) {
      merge(e.a, e.b);
      e.state = Edge::ABSORBED;
      ++merges;
    } else {
      e.state = Edge::KEPT;
    }
  }
  for (Edge& e : firstEdges_) {
    if (e.state != Edge::KEPT || e.a < 0 || e.b < 0) continue;
    int const ra = root(e.a), rb = root(e.b);
    // An earlier merge in this pass may have joined both ends since the edge was kept.
    if (ra == rb) {
      e.state = Edge::ABSORBED;
      continue;
    }
    int x = -1, y = -1;
    // x becomes the quiet group and y the active one; with any other pair of states x stays -1 and
    // the edge is kept.
    if (stateOf(ra) == Vertex::QUIET && stateOf(rb) == Vertex::ACTIVE) x = ra, y = rb;
    if (stateOf(rb) == Vertex::QUIET && stateOf(ra) == Vertex::ACTIVE) x = rb, y = ra;
    if (x < 0 || !joinsOnlyGroup(x, y)) continue;
    int const merged = merge(x, y);
    // The lower root may be the quiet one, so the state is written again. Being ACTIVE, the merged
    // group can take in further quiet groups at later edges.
    vertices_[static_cast<std::size_t>(merged)].state = Vertex::ACTIVE;
    e.state = Edge::ABSORBED;
    ++merges;
  }
  return merges > 0 ? 0 : 1;
}

// Accepts a set that can be turned over without disturbing its other constraints: one or two lines
// and at most one plane, or a plane alone, all parallel within the angular tolerance. Fills
// coincidences with the line-line coincidences whose alignment must follow the turn; the list is
// meaningful only when the answer is true.
bool QNT3DHeuristicRigidificationImp::isFlipCandidate(unsigned int rigidSet, QNT3DGeomIntConstraint const& c,
                                                      std::vector<QNT3DGeomIntConstraint*>& coincidences) const {
  coincidences.clear();
  QNT3DGeomIntObject const* first = nullptr;
  unsigned int lines = 0, planes = 0;
  for (unsigned int i = 0; i < geometry_->getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* o = geometry_->getObjectInt(i);
    if (o == nullptr || o->idxRigidSet() != static_cast<int>(rigidSet)) continue;
    if (o->type() == QNT3DGeomObject::OBJ_INT_LINE)
      ++lines;
    else if (o->type() == QNT3DGeomObject::OBJ_INT_PLANE)
      ++planes;
    else
      return false;
    if (first == nullptr) first = o;
    double angle = QNT3DCalcAngle(first->vector(), o->vector(), geometry_->getAngularTolerance());
    QNT3DRefineAngle(angle, geometry_->getAngularTolerance());
    if (std::fabs(angle / geometry_->getAngularTolerance()) > 1.0) return false;
  }
  if (first == nullptr || lines > 2 || planes > 1) return false;
  for (unsigned int i = 0; i < geometry_->getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint* other = geometry_->getConstraintInt(i);
    if (other == nullptr || other == &c) continue;
    bool touches = false;
    for (unsigned int k = 0; k < other->getNbOfArguments() && k < 2; ++k)
      touches = touches || QNT3DPartCopies::rigidSetOf(*geometry_, other->getArgIdx(k)) == static_cast<int>(rigidSet);
    if (!touches) continue;
    switch (other->type()) {
      // Distance or coincidence between a point and a line does not depend on which way the line
      // points.
      case QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE:
      case QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE:
        break;
      case QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE:
        // These two alignments already prescribe a direction, so the coincidence is not free to
        // follow.
        if (other->alignment() == 2 || other->alignment() == 3) return false;
        // A set with more coincidences than there is room for is left alone.
        if (coincidences.size() == FLIP_ROOM) return false;
        coincidences.push_back(other);
        break;
      default:
        return false;
    }
  }
  return true;
}

// Acts only when the two directions are parallel but in the wrong sense for the alignment: an
// angle of pi with alignment 2, or of 0 with alignment 3.
int QNT3DHeuristicRigidificationImp::heuristicRigidificationSolution(QNT3DGeomIntConstraint& c) {
  if (c.type() != QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE &&
      c.type() != QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM)
    return 0;
  QNT3DGeomIntObject const* a = c.getArgInt(0);
  QNT3DGeomIntObject const* b = c.getArgInt(1);
  if (a == nullptr || b == nullptr) return 0;
  double const tolerance = geometry_->getAngularTolerance();
  double const angle = QNT3DCalcAngle(a->vector(), b->vector(), tolerance);
  bool const opposite = std::fabs(angle - M_PI) <= tolerance && c.alignment() == 2;
  bool const same = std::fabs(angle) <= tolerance && c.alignment() == 3;
  if (!opposite && !same) return 0;
  std::vector<QNT3DGeomIntConstraint*> coincidences;
  // The first side that qualifies ends the search. Turning both sides over would leave the angle
  // between them as it was.
  for (QNT3DGeomIntObject const* side : {a, b}) {
    int const r = side->idxRigidSet();
    if (r < 0 || !isFlipCandidate(static_cast<unsigned int>(r), c, coincidences)) continue;
    QNT3DGeomIntObject const* first = nullptr;
    for (unsigned int i = 0; i < geometry_->getNbOfObjects() && first == nullptr; ++i)
      if (geometry_->getObjectInt(i)->idxRigidSet() == r) first = geometry_->getObjectInt(i);
    Math3Vector const direction(first->getParam(3), first->getParam(4), first->getParam(5));
    for (QNT3DGeomIntConstraint* coincidence : coincidences) {
      QNT3DGeomIntObject const* outside = coincidence->getArgInt(0);
      // Either argument may be the one in the set being turned; a coincidence with both in it is
      // skipped.
      if (outside != nullptr && outside->idxRigidSet() == r) outside = coincidence->getArgInt(1);
      if (outside == nullptr || outside->idxRigidSet() == r) continue;
      // Pairs angle and alignment as in the violated constraint: opposed directions get 2, others
      // 3. Each coincidence thus asks for the reverse of its present sense, in step with c.
      coincidence->setAlignment(outside->vector() * direction < 0.0 ? 2 : 3);
    }
    return 1;
  }
  return 0;
}

// Builds the reduced geometry in dependent order: group numbers, rigid sets, objects, then
// constraints bound to the copied objects. Returns 1 on any failed allocation or copy.
int QNT3DHeuristicRigidificationImp::reduceGeometry() {
  if (geometry_ == nullptr || vertices_.empty()) return 1;
  unsigned int const nbRigidSets = geometry_->getNbOfRigidSets();
  reducedIndex_.assign(nbRigidSets, -1);
  std::vector<int> groupOfRoot(nbRigidSets, -1);
  int groups = 0;
  for (unsigned int i = 0; i < nbRigidSets; ++i) {
    int& group = groupOfRoot[static_cast<std::size_t>(root(static_cast<int>(i)))];
    // Numbers groups without gaps in order of their lowest member. Roots 0, 1, 0, 3, 1 for five
    // sets give the reduced indices 0, 1, 0, 2, 1.
    if (group < 0) group = groups++;
    reducedIndex_[i] = group;
    vertices_[i].label = group;
  }
  QNT3DGeometryCM* reduced = new (std::nothrow) QNT3DGeometryCM(geometry_->getTolerances(), geometry_->getContextOptions());
  if (reduced == nullptr) return 1;
  // Stored before it is filled, so that run can drop it if a later step returns 1.
  reducedGeometry_ = reduced;
  for (int k = 0; k < groups; ++k)
    if (reduced->addRigidSet() == nullptr) return 1;
  for (unsigned int i = 0; i < nbRigidSets; ++i) {
    QNT3DGeoRigidSet const* source = geometry_->getRigidSet(i);
    QNT3DGeoRigidSet* target = reduced->getRigidSet(static_cast<unsigned int>(reducedIndex_[i]));
    target->setIdx(reducedIndex_[i]);
    target->takeNameOf(*source);
    // One fixed member fixes the whole group.
    if (source->isFixed()) target->setFixed(1);
  }
  // Only objects used by a constraint that will be copied are marked; the rest are left out and
  // keep 0 in objectMap_.
  std::vector<unsigned char> kept(geometry_->getNbOfObjects(), 0);
  auto keepObjects = [&](Edge const& e) {
    int objects[3];
    QNT3DPartCopies::objectsOf(*geometry_->getConstraintInt(static_cast<unsigned int>(e.constraint)), objects);
    for (int o : objects)
      if (o >= 0 && static_cast<unsigned int>(o) < kept.size()) kept[static_cast<std::size_t>(o)] = 1;
  };
  for (Edge const& e : firstEdges_)
    if (e.state == Edge::KEPT) keepObjects(e);
  for (Edge const& e : secondEdges_)
    if (geometry_->getConstraintInt(static_cast<unsigned int>(e.constraint)) != nullptr) keepObjects(e);
  objectMap_.assign(geometry_->getNbOfObjects(), 0);
  std::vector<QNT3DGeomIntObject*> copies(geometry_->getNbOfObjects(), nullptr);
  for (unsigned int i = 0; i < geometry_->getNbOfObjects(); ++i) {
    if (!kept[i]) continue;
    QNT3DGeomIntObject const& source = *geometry_->getObjectInt(i);
    int const r = source.idxRigidSet();
    copies[i] = QNT3DPartCopies::addObject(*reduced, source, static_cast<int>(i), r < 0 ? -1 : reducedIndex_[static_cast<std::size_t>(r)]);
    if (copies[i] == nullptr) return 1;
    // The count after adding is the new index plus 1, which leaves 0 free to mean left out.
    objectMap_[i] = static_cast<int>(reduced->getNbOfObjects());
  }
  constraintMap_.assign(geometry_->getNbOfConstraints(), -1);
  auto copyConstraint = [&](Edge const& e) {
    QNT3DGeomIntConstraint const* source = geometry_->getConstraintInt(static_cast<unsigned int>(e.constraint));
    if (source == nullptr) return true;
    QNT3DGeomIntConstraint* copy = QNT3DPartCopies::addUnboundConstraint(*reduced, *source, e.constraint);
    if (copy == nullptr || !QNT3DPartCopies::bindToCopies(*copy, *source, copies)) return false;
    constraintMap_[static_cast<std::size_t>(e.constraint)] = static_cast<int>(reduced->getNbOfConstraints()) - 1;
    return true;
  };
  // Kept satisfied constraints come first and the second edges after them, so the original order
  // is lost and constraintMap_ is needed to find a constraint again.
  for (Edge const& e : firstEdges_)
    if (e.state == Edge::KEPT && !copyConstraint(e)) return 1;
  for (Edge const& e : secondEdges_)
    if (!copyConstraint(e)) return 1;
  reduced->setAngularTolerance(geometry_->getAngularTolerance());
  reduced->setLinearTolerance(geometry_->getLinearTolerance());
  return 0;
}

void QNT3DHeuristicRigidificationImp::getSolutionForInitGeometry(QNT3DSolution& solution) {
  if (geometry_ == nullptr || reducedGeometry_ == nullptr) return;
  // A solution of another size does not belong to the reduced geometry. This also stops a second
  // call on an already expanded solution, since a successful run always has fewer sets than the
  // original.
  if (solution.getNbTransfo() != reducedGeometry_->getNbOfRigidSets()) return;
  QNT3DSolution initial;
  initial.Init(geometry_);
  for (unsigned int i = 0; i < geometry_->getNbOfRigidSets(); ++i) {
    // The assignment below replaces the whole entry, so the set's own name is saved and put back.
    // Every member of a group gets the same motion.
    QNTNumberedName const name = initial[i].getNumberedName();
    initial[i] = solution[static_cast<unsigned int>(getRigidSetIdx(static_cast<int>(i)))];
    initial[i].setName(name);
  }
  solution = initial;
}
