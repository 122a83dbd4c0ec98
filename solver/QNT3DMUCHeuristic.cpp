/*
 * Holds the state shared by the moving heuristics, references to the caller's options and process
 * and one mode byte that starts at 0, along with a search over a rigid set's objects.
 */
#include "solver/QNT3DMUCHeuristic.h"

#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"

QNT3DMUCHeuristic::QNT3DMUCHeuristic(QNT3DContextOptions& options, QNT3DMUCProcess& process)
    : options_(options), process_(process), convRotToTrans_(0) {}

QNT3DMUCHeuristic::~QNT3DMUCHeuristic() {}

unsigned char QNT3DMUCHeuristic::SetConvRotToTransMode(unsigned char mode) {
  convRotToTrans_ = mode;
  return convRotToTrans_;
}

unsigned char QNT3DMUCHeuristic::GetConvRotToTransMode() { return convRotToTrans_; }

// Membership is found by comparing set indices over all objects, stopping at the first that
// passes. A set without objects answers false.
bool QNT3DMUCHeuristic::anyObjectOfSet(QNT3DGeometryCM const& g, QNT3DGeoRigidSet const& rigidSet,
                                       bool (*test)(QNT3DGeomIntObject const&)) {
  for (unsigned int i = 0; i < g.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* object = g.getObjectInt(i);
    if (object != nullptr && object->idxRigidSet() == rigidSet.idx() && test(*object)) return true;
  }
  return false;
}
