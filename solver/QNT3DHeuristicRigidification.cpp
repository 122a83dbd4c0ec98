/*
 * Creates the rigidification object for a method number and drives it through one reduction. The
 * factory maps four method numbers to three classes, and runHR binds the geometry, runs the method
 * and fetches the result.
 */
#include "solver/QNT3DHeuristicRigidification.h"

#include <new>

#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DHeuristicRigidificationImp.h"
#include "solver/QNT3DRigidificationStrong.h"

QNT3DHeuristicRigidification::~QNT3DHeuristicRigidification() { dropReducedGeometry(); }

void QNT3DHeuristicRigidification::dropReducedGeometry() {
  // Resetting the pointer lets this be called again, from the destructor too, without deleting
  // twice.
  delete reducedGeometry_;
  reducedGeometry_ = nullptr;
}

QNT3DHeuristicRigidification* QNT3DCreateHeuristicRigidification(QNT3DContextOptions const& options, int method) {
  switch (method) {
    case QNT3DHeuristicRigidification::TWO_STEP:
    case QNT3DHeuristicRigidification::CYCLES:
      // Both methods share one class, which receives the number to tell them apart.
      return new (std::nothrow) QNT3DHeuristicRigidificationImp(options, method);
    case QNT3DHeuristicRigidification::WELL_DEFINED:
      return new (std::nothrow) QNT3DRigidificationWellDefined(options, method);
    case QNT3DHeuristicRigidification::STRONG:
      return new (std::nothrow) QNT3DRigidificationStrong(options, method);
    default:
      return nullptr;
  }
}

QNT3DGeometryCM* runHR(QNT3DGeometryCM* geometry, QNT3DHeuristicRigidification* rigidification) {
  if (rigidification == nullptr) return nullptr;
  rigidification->setGeometry(geometry);
  if (rigidification->run() != 0) return nullptr;
  // Not handed over: the rigidification keeps owning it.
  return rigidification->getReducedGeometry();
}
