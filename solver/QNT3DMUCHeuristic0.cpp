/*
 * Decides the moves that need no computation. The list form walks items and motions in step,
 * writes a transformation through the process where it can decide, and shrinks both lists so that
 * a following heuristic sees the rest. The single-item form has no list to shrink and tells
 * through SETTLED or NOT_SETTLED whether its item is done.
 */
#include "solver/QNT3DMUCHeuristic0.h"

#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DMUCProcess.h"

namespace {

bool asksToStay(QNT3DTransformation const& motion) { return motion.isVectorNull() && motion.isMatrixIdentical(); }

// A constrained or fixed object keeps its set from simply following the motion.
bool isHeld(QNT3DGeomIntObject const& object) { return object.getNbOfConstraints() > 0 || object.isFixed(); }

}  // namespace

QNT3DMUCHeuristic0::QNT3DMUCHeuristic0(QNT3DContextOptions& options, QNT3DMUCProcess& process)
    : QNT3DMUCHeuristic(options, process) {}

QNT3DMUCHeuristic* QNT3DMUCHeuristic0::Clone() const {
  return new QNT3DMUCHeuristic0(getContextOptions(), getMUCProcess());
}

unsigned char QNT3DMUCHeuristic0::CheckUsability(QNT3DGeometryCM const*) const { return 1; }

int QNT3DMUCHeuristic0::SolveMUC(QNT3DGeometryCM* g, CVectorImp_int& items, QNT3DTransformations* motions) {
  // Motion k belongs to item k, so a list with fewer motions than items is refused before any
  // entry is read.
  if (g == nullptr || motions == nullptr || motions->Count() < items.Count()) return FAILED;
  QNT3DMUCProcess& process = getMUCProcess();
  QNT3DTransformation const identity{QNTString()};
  unsigned int k = 0;
  while (k < items.Count()) {
    int const index = items[k];
    QNT3DGeoRigidSet* rigidSet = index < 0 ? nullptr : process.getRS(g, static_cast<unsigned int>(index));
    if (rigidSet == nullptr) return FAILED;
    QNT3DGeomIntObject const* object =
        process.isRS(g, static_cast<unsigned int>(index)) ? nullptr : g->getObjectInt(static_cast<unsigned int>(index));
    QNT3DTransformation const& motion = (*motions)[k];
    // Being fixed outranks the request: the identity is written whatever motion was asked for, so
    // this test comes before the motion is looked at.
    if (rigidSet->isFixed() || (object != nullptr && object->isFixed())) {
      process.setTransformation(rigidSet, &identity);
    } else if (!asksToStay(motion)) {
      if ((object != nullptr && object->getNbOfConstraints() > 0) || anyObjectOfSet(*g, *rigidSet, isHeld)) {
        ++k;  // left to the next heuristic
        continue;
      }
      process.setTransformation(rigidSet, &motion);
    }
    // An item asked to stay needs nothing written: the working solution starts at the identity.
    items.DetachAt(k, 1);
    // Both lists lose entry k to stay parallel, and k stands still because the next item has moved
    // into its place. With items {4, 7, 9} of which 7 is held, k runs 0, 0, 1 and {7} remains.
    motions->DetachAt(k, 1);
  }
  return items.Count() == 0 ? SETTLED : NOT_SETTLED;
}

int QNT3DMUCHeuristic0::SolveMUC(QNT3DGeometryCM* g, unsigned int item, QNT3DTransformation const* motion) {
  if (g == nullptr || motion == nullptr) return FAILED;
  QNT3DMUCProcess& process = getMUCProcess();
  QNT3DGeoRigidSet* rigidSet = process.getRS(g, item);
  if (rigidSet != nullptr && rigidSet->isFixed()) {
    QNT3DTransformation const identity{QNTString()};
    process.setTransformation(rigidSet, &identity);
  } else if (asksToStay(*motion)) {
    process.setTransformation(rigidSet, motion);
  } else if (g->getNbOfConstraints() > 0) {
    // Coarser than the list form: a constraint anywhere in the geometry leaves the item open, even
    // when its own set carries none.
    return NOT_SETTLED;
  } else {
    process.setTransformation(rigidSet, motion);
  }
  return SETTLED;
}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristic0(QNT3DContextOptions& options, QNT3DMUCProcess& process) {
  return new QNT3DMUCHeuristic0(options, process);
}
