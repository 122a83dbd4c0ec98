/*
 * Merges rigid sets tied together by absorbed constraints and builds a smaller geometry with one
 * set per group. run classifies the sets, absorbs constraints and joins their sets; finish then
 * numbers the groups and fills the reduced geometry. rigidSetMap_ changes meaning on the way: it
 * holds the parents of a forest until rebuildMap and reduced indices afterwards, so join and
 * getMapIdx belong before that call and the mapping of solutions after it. When run answers 1,
 * there is no reduced geometry to solve.
 */
#include "solver/QNT3DRigidificationWellDefined.h"

#include <new>

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DPartCopies.h"
#include "solver/QNT3DSolution.h"

namespace {

constexpr unsigned int WELL_DEFINED_STATUS = 64;

}  // namespace

QNT3DRigidificationWellDefined::QNT3DRigidificationWellDefined(QNT3DContextOptions const& options, int method)
    : QNT3DHeuristicRigidification(options, method), fixedReference_(0) {}

void QNT3DRigidificationWellDefined::setGeometry(QNT3DGeometryCM* geometry) {
  rigidSetState_.clear();
  constraintState_.clear();
  rigidSetMap_.clear();
  dropReducedGeometry();
  fixedReference_ = 0;
  geometry_ = geometry;
}

// Every set starts as its own root, the condition on which getMapIdx stops walking. Needs a
// geometry to be set.
void QNT3DRigidificationWellDefined::resetRun() {
  unsigned int const n = geometry_->getNbOfRigidSets();
  rigidSetState_.assign(n, 0);
  rigidSetMap_.resize(n);
  for (unsigned int i = 0; i < n; ++i) rigidSetMap_[i] = static_cast<int>(i);
  constraintState_.assign(geometry_->getNbOfConstraints(), UNDECIDED);
}

int QNT3DRigidificationWellDefined::run() {
  dropReducedGeometry();
  if (geometry_ == nullptr || method_ != WELL_DEFINED || geometry_->getNbOfConstraints() == 0 ||
      geometry_->getNbOfRigidSets() <= 1)
    return 1;
  resetRun();
  unsigned int const n = geometry_->getNbOfConstraints();
  for (unsigned int i = 0; i < n; ++i) {
    QNT3DGeomIntConstraint const* c = geometry_->getConstraintInt(i);
    for (unsigned int k = 0; c != nullptr && k < c->getNbOfArguments() && k < 2; ++k) {
      int const r = QNT3DPartCopies::rigidSetOf(*geometry_, c->getArgIdx(k));
      if (r < 0) continue;
      QNT3DGeoRigidSet const* set = geometry_->getRigidSet(static_cast<unsigned int>(r));
      // 2 stands for a free set with the well-defined status, 1 for any other set an argument lies
      // in. Sets that no argument reaches keep the 0 from resetRun.
      rigidSetState_[static_cast<std::size_t>(r)] = !set->isFixed() && set->status() == WELL_DEFINED_STATUS ? 2 : 1;
    }
  }
  unsigned int absorbed = 0;
  for (unsigned int i = 0; i < n; ++i) {
    QNT3DGeomIntConstraint const* c = geometry_->getConstraintInt(i);
    unsigned int const arguments = c == nullptr ? 0 : (c->getNbOfArguments() < 2 ? c->getNbOfArguments() : 2);
    int sets[2] = {-1, -1};
    // A null constraint or one without arguments starts as false and is retained; so is one with
    // an argument outside every rigid set.
    bool allWellDefined = arguments > 0;
    for (unsigned int k = 0; k < arguments; ++k) {
      sets[k] = QNT3DPartCopies::rigidSetOf(*geometry_, c->getArgIdx(k));
      allWellDefined = allWellDefined && sets[k] >= 0 && rigidSetState_[static_cast<std::size_t>(sets[k])] == 2;
    }
    constraintState_[i] = allWellDefined ? ABSORBED : RETAINED;
    if (!allWellDefined) continue;
    ++absorbed;
    // A constraint with a single argument is absorbed too, but has no second set to join.
    if (arguments == 2) join(sets[0], sets[1]);
  }
  return finish(absorbed);
}

int QNT3DRigidificationWellDefined::finish(unsigned int absorbed) {
  if (absorbed == 0) return 1;
  // rebuildMap runs before the body of reduceGeometry, which indexes the new sets by the finished
  // map. A failed build leaves a partly filled geometry behind, dropped below.
  if (reduceGeometry(rebuildMap()) == 0) return 0;
  dropReducedGeometry();
  return 1;
}

// Linking root to root moves the whole group of b. After join(2, 3) set 3 points at 2; join(0, 3)
// then finds root 2 and points it at 0, so that 3 reaches 0 through 2. A negative index, meaning
// no rigid set, is ignored.
void QNT3DRigidificationWellDefined::join(int a, int b) {
  if (a < 0 || b < 0) return;
  unsigned int const ra = getMapIdx(static_cast<unsigned int>(a));
  unsigned int const rb = getMapIdx(static_cast<unsigned int>(b));
  if (ra != rb) rigidSetMap_[rb] = static_cast<int>(ra);
}

// Ends because join links only distinct roots, so no cycle forms. It must not be used on the
// finished map: with {0, 0, 1}, set 2 would walk to 1 and on to 0, which is another group.
unsigned int QNT3DRigidificationWellDefined::getMapIdx(unsigned int rigidSet) const {
  while (rigidSetMap_[rigidSet] != static_cast<int>(rigidSet)) rigidSet = static_cast<unsigned int>(rigidSetMap_[rigidSet]);
  return rigidSet;
}

unsigned int QNT3DRigidificationWellDefined::rebuildMap() {
  unsigned int const n = static_cast<unsigned int>(rigidSetMap_.size());
  std::vector<int> roots(n);
  // All roots are read before the second loop overwrites the parents. Roots {2, 1, 2, 1} become
  // the map {0, 1, 0, 1} with 2 groups.
  for (unsigned int i = 0; i < n; ++i) roots[i] = static_cast<int>(getMapIdx(i));
  std::vector<int> reducedOfRoot(n, -1);
  unsigned int groups = 0;
  for (unsigned int i = 0; i < n; ++i) {
    int& reduced = reducedOfRoot[static_cast<std::size_t>(roots[i])];
    if (reduced < 0) reduced = static_cast<int>(groups++);
    rigidSetMap_[i] = reduced;
    rigidSetState_[i] = 2;
  }
  return groups;
}

// The order matters: objects name the reduced sets, and constraints need the copies of objects and
// variables. Answers 1 on failure without removing what was built so far.
int QNT3DRigidificationWellDefined::reduceGeometry(unsigned int groups) {
  if (geometry_ == nullptr || rigidSetMap_.empty()) return 1;
  dropReducedGeometry();
  reducedGeometry_ = new (std::nothrow) QNT3DGeometryCM(geometry_->getTolerances(), geometry_->getContextOptions());
  if (reducedGeometry_ == nullptr) return 1;
  QNT3DGeometryCM& reduced = *reducedGeometry_;
  for (unsigned int k = 0; k < groups; ++k)
    if (reduced.addRigidSet() == nullptr) return 1;
  fixedReference_ = 0;
  bool fixedSeen = false;
  for (unsigned int i = 0; i < geometry_->getNbOfRigidSets(); ++i) {
    QNT3DGeoRigidSet const* source = geometry_->getRigidSet(i);
    QNT3DGeoRigidSet* target = reduced.getRigidSet(static_cast<unsigned int>(rigidSetMap_[i]));
    target->setIdx(rigidSetMap_[i]);
    target->takeNameOf(*source);
    // A merged set holding a fixed set stays fixed whichever member comes last.
    if (source->isFixed()) target->setFixed(1);
    if (!source->isFixed()) continue;
    // Fixed sets 1 and 4 in one reduced set leave the reference at 2, that is 1 + 1. If their
    // reduced sets differ it falls to 0, and fixedSeen keeps a later fixed set from raising it
    // again.
    if (!fixedSeen) {
      fixedReference_ = i + 1;
      fixedSeen = true;
    } else if (fixedReference_ != 0 && rigidSetMap_[fixedReference_ - 1] != rigidSetMap_[i]) {
      fixedReference_ = 0;
    }
  }
  std::vector<QNT3DGeomIntObject*> copies(geometry_->getNbOfObjects(), nullptr);
  for (unsigned int i = 0; i < geometry_->getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const& source = *geometry_->getObjectInt(i);
    int const r = source.idxRigidSet();
    copies[i] = QNT3DPartCopies::addObject(reduced, source, static_cast<int>(i),
                                           r < 0 ? -1 : rigidSetMap_[static_cast<std::size_t>(r)]);
    if (copies[i] == nullptr) return 1;
  }
  // Variables are copied in source order and before the constraints, because constraint copies
  // bind their variables by index.
  for (unsigned int i = 0; i < geometry_->getNbOfVariables(); ++i) {
    QNT3DIntVariable const* source = geometry_->getVariable(i);
    QNT3DIntVariable* copy = reduced.addVariable(source->value(), source->isFixed() ? 1 : 0);
    if (copy == nullptr) return 1;
    copy->takeNameOf(*source);
    copy->setIdxGlobal(static_cast<int>(i));
  }
  for (unsigned int i = 0; i < geometry_->getNbOfConstraints(); ++i) {
    // UNDECIDED is left out just like ABSORBED, so every constraint to be kept must be marked
    // RETAINED before this point.
    if (constraintState_[i] != RETAINED) continue;
    QNT3DGeomIntConstraint const* source = geometry_->getConstraintInt(i);
    if (source == nullptr) continue;
    QNT3DGeomIntConstraint* copy = QNT3DPartCopies::addUnboundConstraint(reduced, *source, static_cast<int>(i));
    if (copy == nullptr || !QNT3DPartCopies::bindToCopies(*copy, *source, copies)) return 1;
  }
  return 0;
}

// An index outside the map comes back unchanged, so before any run this answers its argument.
int QNT3DRigidificationWellDefined::getRigidSetIdx(int rigidSet) const {
  if (rigidSet < 0 || static_cast<std::size_t>(rigidSet) >= rigidSetMap_.size()) return rigidSet;
  return rigidSetMap_[static_cast<std::size_t>(rigidSet)];
}

// The solution comes in with one motion per reduced set and leaves with one per original set. With
// the map {0, 0, 1}, sets 0 and 1 both take motion 0 and set 2 takes motion 1.
void QNT3DRigidificationWellDefined::getSolutionForInitGeometry(QNT3DSolution& solution) {
  if (geometry_ == nullptr || reducedGeometry_ == nullptr || rigidSetMap_.empty()) return;
  // Transformations are read unchecked: a solution of another geometry stays as it is.
  if (solution.getNbTransfo() < reducedGeometry_->getNbOfRigidSets()) return;
  QNT3DSolution initial;
  initial.Init(geometry_);
  QNT3DTransformation reference;
  // When the fixed sets share one reduced set, every motion is multiplied from the left by the
  // inverse of that set's motion. The fixed sets thus end at the identity while relative positions
  // stay. If no inverse is found, the motions are taken as they are.
  bool const relative =
      fixedReference_ != 0 && solution[static_cast<unsigned int>(rigidSetMap_[fixedReference_ - 1])].inverse(reference);
  for (unsigned int i = 0; i < geometry_->getNbOfRigidSets(); ++i) {
    QNT3DTransformation const& motion = solution[static_cast<unsigned int>(rigidSetMap_[i])];
    // The name given by Init is put back after the assignment, so that the motion's own name does
    // not replace it.
    QNTNumberedName const name = initial[i].getNumberedName();
    initial[i] = relative ? reference * motion : motion;
    initial[i].setName(name);
  }
  solution = initial;
}
