#ifndef SPHEREMODELSTESTSUPPORT_H
#define SPHEREMODELSTESTSUPPORT_H

// Two spheres in a whole geometry, solved by the full or the reduced model: sphere A fixed, B
// free in a rigid set of its own, joined by one sphere-sphere constraint.

#include <gtest/gtest.h>

#include <memory>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/CartesianTestSupport.h"
#include "modelisation/QNT3DCM12var.h"
#include "modelisation/QNT3DCMDOFRR.h"

namespace spheremodelstest {

struct SphereJoint {
  QNT3DGeomConstraint::ConstraintType type;
  QNTMeasureMode m0, m1;
  QNTOrientation o0, o1;
  double value;
};

enum class SphereModel { Full, Reduced };

// The centre distance after the model's solve, B starting at `start` from A along `along`;
// -1 when the model is not built or not solved. The reduced model must hold exactly
// `reducedEquations` equations.
inline double solvedSphereCentres(SphereJoint const& joint, Math3Point const& centre, Math3Vector const& along,
                                  double rA, double rB, double start, SphereModel kind, int reducedEquations = 1) {
  QNT3DContextOptions options;
  QNT3DGeometryCM geometry(QNT3DTolerances(), options);
  geometry.addRigidSet()->setFixed(1);
  geometry.addRigidSet()->setFixed(0);
  Math3Point const centres[2] = {centre, centre + start * along};
  double const radii[2] = {rA, rB};
  for (unsigned int i = 0; i < 2; ++i) {
    double const parameters[6] = {centres[i].getX(), centres[i].getY(), centres[i].getZ(), 0.0, 0.0, 0.0};
    QNT3DGeomObject* sphere = geometry.addObject(QNT3DGeomObject::OBJ_INT_SPHERE, i, parameters, nullptr);
    if (sphere == nullptr) return -1.0;
    sphere->setRadius(radii[i]);
    sphere->fixRadius(1);
  }
  double const value[2] = {joint.value, 0.0};
  if (geometry.addConstraint(joint.type, 0, 1, joint.o0, joint.o1, 0, joint.m0, joint.m1, -1, value, 0) == nullptr)
    return -1.0;
  std::unique_ptr<QNT3DCartesianModelisation> model;
  if (kind == SphereModel::Reduced)
    model.reset(new QNT3DCMDOFRR(&geometry, 1, options));
  else
    model.reset(new QNT3DCM12var(&geometry, 0, options));
  if (model->build() != 0) return -1.0;
  if (kind == SphereModel::Reduced) {
    EXPECT_EQ(reducedEquations, model->getSystemOfEquations()->getNumberOfEqs());
  }
  if (cartesiantest::solveAndApply(*model, geometry) != 0) return -1.0;
  return (geometry.getObject(0)->point() - geometry.getObject(1)->point()).getNorm();
}

}  // namespace spheremodelstest

#endif
