#ifndef MUCTESTSUPPORT_H
#define MUCTESTSUPPORT_H

// Small geometries of points and distances with a moving process whose working solution the
// test lends, as the solver does for one request.

#include <memory>

#include "SolverTestSupport.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DSolution.h"
#include "solver/QNT3DSolver.h"

class MUCGeometry : public SolverGeometry {
public:
  MUCGeometry() : process(options) {}
  ~MUCGeometry() { delete process.replaceSolutions(nullptr); }

  // A fresh working solution of the geometry (identity motions) for the process.
  QNT3DSolution& lendSolution() {
    QNT3DSolution* solution = new QNT3DSolution();
    solution->Init(&geometry);
    delete process.replaceSolutions(solution);
    return *solution;
  }
  QNT3DTransformation const& motionOf(int rigidSet) const {
    return (*process.getSolution())[static_cast<unsigned int>(rigidSet)];
  }
  // The item that names rigid set r.
  int setItem(int r) const { return static_cast<int>(geometry.getNbOfObjects()) + r; }
  static QNT3DTransformation shift(double x, double y, double z) {
    QNT3DTransformation t;
    t.setVector(x, y, z);
    return t;
  }
  // A quarter turn about z through the origin.
  static QNT3DTransformation quarterTurn() {
    return QNT3DTransformation(QNT3x3Matrix(0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0), Math3Vector(0.0, 0.0, 0.0),
                               QNTString());
  }
  void request(int item, QNT3DTransformation const& motion) {
    items.Add(item);
    motions.Add(motion);
  }
  // The largest discrepancy of the geometry moved by the working solution; 1e9 when it cannot move.
  double discrepancyAfterMove() const {
    QNT3DGeometryCM copy(geometry);
    if (copy.applySolution(*process.getSolution()) == 0) return 1e9;
    return copy.calcDiscrepancy(0);
  }
  Math3Point movedPoint(int object) const {
    QNT3DGeomObject const* o = geometry.getObject(static_cast<unsigned int>(object));
    return motionOf(o->idxRigidSet()) * o->point();
  }

  QNT3DMUCProcess process;
  CVectorImp_int items{10, 10, 1};
  QNT3DTransformations motions{10};
};

inline bool MUCSameMotion(QNT3DTransformation const& a, QNT3DTransformation const& b) {
  return QNT3DCalcDifference(a, b) < 1e-9;
}

#endif
