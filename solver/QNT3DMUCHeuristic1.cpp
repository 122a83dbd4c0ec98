/*
 * Solves a move across a single two-argument constraint: the set of one argument takes the
 * requested motion and the constraint computes the motion of the other argument's set. The list
 * form reduces to the single-item form when its items all lie in one rigid set. Transformations
 * are written after the constraint has given its answer, so a NOT_SETTLED result leaves the
 * working solution as it was for another heuristic.
 */
#include "solver/QNT3DMUCHeuristic1.h"

#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DMUCProcess.h"

namespace {

bool isFixedObject(QNT3DGeomIntObject const& object) { return object.isFixed(); }

}  // namespace

// A fixed argument, a fixed set or a set that holds a fixed object cannot follow the move.
bool QNT3DMUCHeuristic1::canFollow(QNT3DGeometryCM const& g, QNT3DGeomIntObject const& argument) {
  if (argument.isFixed()) return false;
  QNT3DGeoRigidSet const* rigidSet = argument.getRigidSet();
  if (rigidSet == nullptr) return true;
  if (rigidSet->isFixed()) return false;
  // The argument itself was tested above, so a set of one object needs no scan.
  return rigidSet->getNbOfObjects() <= 1 || !anyObjectOfSet(g, *rigidSet, isFixedObject);
}

QNT3DMUCHeuristic1::QNT3DMUCHeuristic1(QNT3DContextOptions& options, QNT3DMUCProcess& process)
    : QNT3DMUCHeuristic(options, process) {}

QNT3DMUCHeuristic* QNT3DMUCHeuristic1::Clone() const {
  return new QNT3DMUCHeuristic1(getContextOptions(), getMUCProcess());
}

unsigned char QNT3DMUCHeuristic1::CheckUsability(QNT3DGeometryCM const* g) const {
  // SolveMUC reads constraint 0 and no other, so a second constraint would go unnoticed without
  // this condition.
  return g != nullptr && g->getNbOfConstraints() == 1 ? 1 : 0;
}

int QNT3DMUCHeuristic1::SolveMUC(QNT3DGeometryCM* g, CVectorImp_int& items, QNT3DTransformations* motions) {
  if (g == nullptr || motions == nullptr || items.Count() == 0 || motions->Count() < items.Count()) return FAILED;
  if (items.Count() < 2)
    return items[0] < 0 ? FAILED : SolveMUC(g, static_cast<unsigned int>(items[0]), &(*motions)[0]);
  QNT3DMUCProcess& process = getMUCProcess();
  QNT3DGeoRigidSet const* first = nullptr;
  for (unsigned int k = 0; k < items.Count(); ++k) {
    QNT3DGeoRigidSet const* rigidSet = items[k] < 0 ? nullptr : process.getRS(g, static_cast<unsigned int>(items[k]));
    if (rigidSet == nullptr) return FAILED;
    if (first == nullptr) first = rigidSet;
    // Items of different sets ask for more than one closed-form move.
    if (rigidSet != first) return NOT_SETTLED;
  }
  // Rigid sets are numbered after the objects: set 2 of a geometry with 5 objects is item 7. The
  // first motion stands for the whole set; the others are not compared with it.
  return SolveMUC(g, static_cast<unsigned int>(first->idx()) + g->getNbOfObjects(), &(*motions)[0]);
}

int QNT3DMUCHeuristic1::SolveMUC(QNT3DGeometryCM* g, unsigned int item, QNT3DTransformation const* motion) {
  if (g == nullptr || motion == nullptr) return FAILED;
  QNT3DMUCProcess& process = getMUCProcess();
  QNT3DGeoRigidSet const* rigidSet = process.getRS(g, item);
  QNT3DGeomIntConstraint* c = g->getConstraintInt(0);
  if (rigidSet == nullptr || c == nullptr) return FAILED;
  unsigned int const nbArguments = c->getNbOfArguments();
  if (nbArguments != 2) return NOT_SETTLED;
  // Starts out of range (3 for two arguments) to mean that no argument of the moved set was found.
  unsigned int moved = nbArguments + 1;
  for (unsigned int k = 0; k < nbArguments; ++k) {
    QNT3DGeomIntObject const* argument = c->getArgInt(k);
    if (argument == nullptr) continue;
    if (argument->getRigidSet() == rigidSet) moved = k;
    // Both arguments are tested, the moved one included, so a fixed object on either side ends the
    // attempt.
    if (!canFollow(*g, *argument)) return NOT_SETTLED;
  }
  // The moved set is neither argument's: the constraint has no argument to move.
  if (moved >= nbArguments) return NOT_SETTLED;
  // Not null, because moved is set from arguments that passed the null test in the loop.
  QNT3DGeomIntObject const* movedArgument = c->getArgInt(moved);
  QNT3DGeomIntObject const* other = c->getArgInt(moved == 0 ? 1 : 0);
  if (other == nullptr) return FAILED;
  // Entries 0 to 2 hold the other argument's point and 3 to 5 its vector; the calculation and the
  // correction both read this layout.
  double buffer[6];
  other->point().getCoord(buffer);
  other->vector().getCoord(buffer + 3);
  QNT3DTransformation result{QNTString()};
  if (!c->calcMUCTransfo(moved, buffer, motion, result, g->getTolerances())) return NOT_SETTLED;
  // Written after calcMUCTransfo has succeeded, so that the moved set never moves without its
  // partner.
  process.setTransformation(movedArgument->getRigidSet(), motion);
  bool const curve = other->typeAPI() == QNT3DGeomObject::API_CURVE || other->typeAPI() == QNT3DGeomObject::API_SURFACE;
  // The correction only refines the motion: its answer does not decide the move.
  if (process.useTranslationOnly(2) != 1 && !curve)
    QNT3DCalcMUC::CorrectRS(buffer, other->getRigidSet(), result, g->getTolerances());
  process.setTransformation(other->getRigidSet(), &result);
  return SETTLED;
}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristic1(QNT3DContextOptions& options, QNT3DMUCProcess& process) {
  return new QNT3DMUCHeuristic1(options, process);
}
