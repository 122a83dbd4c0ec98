#include "solver/QNT3DNearestSolution.h"

#include <memory>
#include <vector>

#include "foundation/CVectorImp_int.h"
#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCM12var.h"
#include "solver/QNT3DMUCHeuristicMain.h"
#include "solver/QNT3DSolution.h"

namespace {

bool carried(QNT3DGeomObject const& o) {
  return o.type() == QNT3DGeomObject::OBJ_INT_POINT || o.type() == QNT3DGeomObject::OBJ_INT_LINE ||
         o.type() == QNT3DGeomObject::OBJ_INT_PLANE;
}

// objective += w (x_v - a)^2.
void pull(QNT3DEquationQuadratic& objective, unsigned int v, double a, double w) {
  objective.addQuadratic(w, v, v);
  objective.addLinear(-2.0 * w * a, v);
  objective.addConstant(w * a * a);
}

void pull(QNT3DEquationQuadratic& objective, unsigned int first, Math3Vector const& target, double w) {
  for (int k = 0; k < 3; ++k) pull(objective, first + static_cast<unsigned int>(k), target.getCoord(k), w);
}

// The terms that pull one object of the carried part back to where it started. A line's or
// plane's point is pulled to the foot of its start point on the object as it is now, and its
// direction to the start direction, or its opposite when that is nearer.
void pullBack(QNT3DEquationQuadratic& objective, QNT3DGeomIntObject const& start, QNT3DGeomIntObject const& now,
              unsigned int first, double lever) {
  Math3Point const p0 = start.point();
  if (now.type() == QNT3DGeomObject::OBJ_INT_POINT) {
    pull(objective, first, p0 - Math3Point(), 1.0);
    return;
  }
  Math3Vector d = now.vector();
  double const n = d.getNorm();
  if (n > 0.0) d = d * (1.0 / n);
  Math3Vector const w = p0 - now.point();
  Math3Vector const across = now.type() == QNT3DGeomObject::OBJ_INT_LINE ? d * (w * d) : w - d * (w * d);
  pull(objective, first, (now.point() + across) - Math3Point(), 1.0);
  Math3Vector const d0 = start.vector();
  pull(objective, first + 3, d0 * d < 0.0 ? d0 * -1.0 : d0, lever * lever);
}

}  // namespace

QNT3DNearestSolution::QNT3DNearestSolution(QNT3DContextOptions const& options, InterruptFunction interrupt, void* data)
    : options_(options), interrupt_(interrupt), data_(data) {}

bool QNT3DNearestSolution::carry(QNT3DGeometryCM const& part, QNT3DSolution const& solution, double lever,
                                 QNT3DSolution& nearer) const {
  // Each object takes at least six unknowns and equations of the model: larger parts are not
  // even built.
  if (6u * part.getNbOfObjects() > QNT3DMUCHeuristicMain::COMPUTE_LIMIT) return false;
  for (unsigned int i = 0; i < part.getNbOfObjects(); ++i)
    if (part.getObjectInt(i) == nullptr || !carried(*part.getObjectInt(i))) return false;
  QNT3DGeometryCM moved(part);
  if (moved.applySolution(solution) == 0) return false;
  QNT3DCM12var model(&moved, 0, options_);
  CVectorImp_int const none(1, 1, 1);
  if (model.buildMUC(none) != 0 || model.getSystemOfEquations() == nullptr) return false;
  unsigned int const n = model.getVarsNumber();
  if (n + static_cast<unsigned int>(model.getSystemOfEquations()->getNumberOfEqs()) > QNT3DMUCHeuristicMain::COMPUTE_LIMIT)
    return false;
  std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(n));
  if (!objective) return false;
  for (unsigned int i = 0; i < moved.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const& now = *moved.getObjectInt(i);
    long const first = now.getEquationFirstVarIdx();
    if (first < 0) return false;
    pullBack(*objective, *part.getObjectInt(i), now, static_cast<unsigned int>(first), lever);
  }
  std::vector<double> x(n, 0.0);
  // From a point that meets the constraints the projected gradient settles where the Lagrange
  // method, at any size, often does not.
  if (model.solveSystemMUC(objective.get(), x.data(), 0, QNT3DMUCHeuristicMain::QNT3D_GRADIENT, interrupt_, data_,
                           part.getTolerances()) != 0)
    return false;
  QNT3DSolution step;
  step.Init(&moved);
  if (model.fillSolution(step, x.data(), 1) == 0) return false;
  nearer = solution;
  for (unsigned int k = 0; k < nearer.getNbTransfo() && k < step.getNbTransfo(); ++k) nearer[k] = step[k] * solution[k];
  nearer.CopyVars(step, &moved, 0);
  return true;
}
