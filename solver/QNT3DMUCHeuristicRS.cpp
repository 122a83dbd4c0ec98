/*
 * Carries out a move request on a copy of the geometry: each requested motion is applied to its
 * rigid set, the set is fixed there, and the process's solver arranges the rest around it. Both
 * SolveMUC forms lead to solveFixingMoved, which writes the working solution and the moved sets'
 * transformations only once the solver has succeeded. The options are changed just for that solve
 * and put back before its result is looked at.
 */
#include "solver/QNT3DMUCHeuristicRS.h"

#include "context/QNT3DContextOptions.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DResultCodes.h"
#include "solver/QNT3DMUCItems.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DSolution.h"
#include "solver/QNT3DSolver.h"

namespace {

// The twelve-variable method is skipped on the copy: with the moved sets fixed the lighter
// models suffice, and they are much cheaper.
constexpr uint8_t SKIP_12VARS = 4;

bool isPlaced(QNT3DGeomObject const* object) { return object == nullptr || object->isFixed(); }

// A constraint whose arguments (and axis) can no longer move must already hold.
bool fixedConstraintsHold(QNT3DGeometryCM const& copy) {
  // A discrepancy of exactly 1.0 counts as broken. Constraints with a missing argument, or with an
  // argument or axis that can still move, are passed over here; a constraint without an axis is
  // treated as if its axis were placed.
  for (unsigned int i = 0; i < copy.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* c = copy.getConstraintInt(i);
    if (c == nullptr || c->getArg(0) == nullptr || c->getArg(1) == nullptr) continue;
    if (!c->getArg(0)->isFixed() || !c->getArg(1)->isFixed() || !isPlaced(c->axis())) continue;
    if (c->calcDiscrepancy(copy.getTolerances()) >= 1.0) return false;
  }
  return true;
}

}  // namespace

QNT3DMUCHeuristicRS::QNT3DMUCHeuristicRS(QNT3DContextOptions& options, QNT3DMUCProcess& process)
    : QNT3DMUCHeuristic(options, process) {}

QNT3DMUCHeuristic* QNT3DMUCHeuristicRS::Clone() const {
  return new QNT3DMUCHeuristicRS(getContextOptions(), getMUCProcess());
}

unsigned char QNT3DMUCHeuristicRS::CheckUsability(QNT3DGeometryCM const* g) const {
  if (getMUCProcess().forHeuristicTree() == 0) return 1;
  if (g == nullptr) return 0;
  // Inside a part a second fixed item would pin the part's shared sets against each other.
  unsigned int fixed = 0;
  // Fixed rigid sets and fixed objects share one count, so one of each already makes 2 and rules
  // the heuristic out.
  for (unsigned int r = 0; r < g->getNbOfRigidSets(); ++r)
    if (g->getRigidSet(r) != nullptr && g->getRigidSet(r)->isFixed()) ++fixed;
  for (unsigned int i = 0; i < g->getNbOfObjects(); ++i)
    if (g->getObjectInt(i) != nullptr && g->getObjectInt(i)->isFixed()) ++fixed;
  return fixed <= 1 ? 1 : 0;
}

int QNT3DMUCHeuristicRS::SolveMUC(QNT3DGeometryCM* g, CVectorImp_int& items, QNT3DTransformations* motions) {
  return solveFixingMoved(g, items, motions, true);
}

// Unlike the list form, a single item may name a set that is already fixed; it is moved all the
// same.
int QNT3DMUCHeuristicRS::SolveMUC(QNT3DGeometryCM* g, unsigned int item, QNT3DTransformation const* motion) {
  if (motion == nullptr) return FAILED;
  QNT3DMUCItems one(item, *motion);
  return solveFixingMoved(g, one.indices, &one.motions, false);
}

int QNT3DMUCHeuristicRS::solveFixingMoved(QNT3DGeometryCM* g, CVectorImp_int const& items,
                                          QNT3DTransformations const* motions, bool refuseFixed) {
  if (g == nullptr || motions == nullptr || motions->Count() < items.Count()) return FAILED;
  QNT3DMUCProcess& process = getMUCProcess();
  QNT3DSolution* working = process.getSolution();
  QNT3DGeometryCM copy(*g);
  CVectorImp_int movedSets(items.Count(), 10, 1);
  for (unsigned int k = 0; k < items.Count(); ++k) {
    QNT3DGeoRigidSet* rigidSet = items[k] < 0 ? nullptr : process.getRS(&copy, static_cast<unsigned int>(items[k]));
    // A set already fixed by an earlier item would be asked to move twice.
    if (rigidSet == nullptr || (refuseFixed && rigidSet->isFixed())) return FAILED;
    int const r = rigidSet->idx();
    movedSets.Add(r);
    if (r < 0 || working == nullptr || static_cast<unsigned int>(r) >= working->getNbTransfo()) return NOT_SETTLED;
    if (copy.applyTransfoToRigidSet(static_cast<unsigned int>(r), (*motions)[k]) == 0) return FAILED;
    rigidSet->setFixed(1);
  }
  if (!fixedConstraintsHold(copy)) return NOT_SETTLED;
  QNT3DSolver* solver = process.getSolver();
  if (solver == nullptr) return NOT_SETTLED;
  QNT3DContextOptions& options = getContextOptions();
  // The OR keeps the caller's bits: a mask of 1 becomes 5 for this solve and then 1 again.
  // Restoring right after the call covers the failing return as well as the successful one.
  uint32_t const normScale = options.getNormScale();
  uint8_t const branchMask = options.getBranchMask();
  options.setNormScale(1);
  options.setBranchMask(static_cast<uint8_t>(branchMask | SKIP_12VARS));
  int const result = solver->solveGeometry(&copy);
  options.setNormScale(normScale);
  options.setBranchMask(branchMask);
  if (result != QNT3D_OK) return result == QNT3D_INCONSISTENT ? NOT_SETTLED : result;
  *working = solver->getSolution();
  // This has to follow the assignment above, which replaces the whole working solution. For the
  // solver these sets stood fixed at their targets, so the motions that brought them there are
  // recorded separately.
  for (unsigned int k = 0; k < movedSets.Count(); ++k)
    process.setTransformation(copy.getRigidSet(static_cast<unsigned int>(movedSets[k])), &(*motions)[k]);
  return SETTLED;
}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicRS(QNT3DContextOptions& options, QNT3DMUCProcess& process) {
  return new QNT3DMUCHeuristicRS(options, process);
}
