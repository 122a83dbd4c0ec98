#ifndef SIMPLIFIERTESTSUPPORT_H
#define SIMPLIFIERTESTSUPPORT_H

// Geometries for the simplifier's tests: the test distance of the model tests under any type
// code, so that coincidences, parallelisms and angles can be laid out before the real classes
// are at hand, and a fixture that builds points, lines and planes in rigid sets.

#include <gtest/gtest.h>

#include <vector>

#include "../model/GeometryTestConstraints.h"
#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DSimplifier.h"
#include "solver/QNT3DSolution.h"

// The point distance of TestIntDistance under another type code; the dimension (one value)
// only where the type has one.
class TypedTestConstraint : public TestIntDistance {
public:
  TypedTestConstraint(QNT3DContextOptions const& options, ConstraintType type, double value)
      : TestIntDistance(options, value), type_(type) {}

  ConstraintType type() const override { return type_; }
  unsigned int getNbOfParameters() const override { return isDimensioned(type_) ? 1 : 0; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new TypedTestConstraint(*this); }

  static bool isDimensioned(ConstraintType type) {
    switch (type) {
      case CON_LINE_LINE_ANGLE:
      case CON_POINT_POINT_DISTANCE:
      case CON_LINE_LINE_DISTANCE:
      case CON_LINE_PLANE_DISTANCE:
      case CON_PLANE_PLANE_DISTANCE:
        return true;
      default:
        return false;
    }
  }

private:
  ConstraintType type_;
};

class SimplifierTest : public ::testing::Test {
protected:
  using Type = QNT3DGeomConstraint::ConstraintType;
  static constexpr QNTAlignment NONE = 0;
  static constexpr QNTAlignment PLUS = 2;
  static constexpr QNTAlignment MINUS = 3;

  unsigned int addSet(bool fixed = false) {
    input_.addRigidSet()->setFixed(fixed ? 1 : 0);
    return input_.getNbOfRigidSets() - 1;
  }
  unsigned int addObject(QNT3DGeomObject::ObjectType kind, unsigned int set, Math3Point const& p,
                         Math3Vector const& v = Math3Vector(0.0, 0.0, 1.0)) {
    double const parameters[6] = {p.getX(), p.getY(), p.getZ(), v.getX(), v.getY(), v.getZ()};
    EXPECT_NE(input_.addObject(kind, set, parameters, nullptr), nullptr);
    return input_.getNbOfObjects() - 1;
  }
  unsigned int point(unsigned int set, Math3Point const& p) { return addObject(QNT3DGeomObject::OBJ_INT_POINT, set, p); }
  unsigned int line(unsigned int set, Math3Point const& p, Math3Vector const& v) {
    return addObject(QNT3DGeomObject::OBJ_INT_LINE, set, p, v);
  }
  unsigned int plane(unsigned int set, Math3Point const& p, Math3Vector const& n) {
    return addObject(QNT3DGeomObject::OBJ_INT_PLANE, set, p, n);
  }
  // Alone in a new free rigid set.
  unsigned int singlePoint(Math3Point const& p) { return point(addSet(), p); }
  unsigned int singleLine(Math3Point const& p, Math3Vector const& v) { return line(addSet(), p, v); }
  unsigned int singlePlane(Math3Point const& p, Math3Vector const& n) { return plane(addSet(), p, n); }

  TypedTestConstraint* constrain(Type type, unsigned int a, unsigned int b, double value = 0.0,
                                 QNTAlignment alignment = NONE) {
    TypedTestConstraint* c = new TypedTestConstraint(options_, type, value);
    c->setArgNoIncrementInObj(0, input_.getObjectInt(a));
    c->setArgNoIncrementInObj(1, input_.getObjectInt(b));
    c->setAlignment(alignment);
    EXPECT_NE(input_.addConstraint(static_cast<QNT3DGeomIntConstraint*>(c)), nullptr);
    return c;
  }

  int simplify(unsigned int mask, CVectorImp_int* moved = nullptr, QNT3DTransformations const* motions = nullptr) {
    simplifier_.setMethods(mask);
    return simplifier_.simplify(input_, output_, moved, motions);
  }

  // The global indices of the output's constraints, in order.
  std::vector<int> keptConstraints() const {
    std::vector<int> kept;
    for (unsigned int i = 0; i < output_.getNbOfConstraints(); ++i) kept.push_back(output_.getConstraint(i)->idxGlobal());
    return kept;
  }
  std::vector<int> keptObjects() const {
    std::vector<int> kept;
    for (unsigned int i = 0; i < output_.getNbOfObjects(); ++i) kept.push_back(output_.getObject(i)->idxGlobal());
    return kept;
  }
  std::vector<int> keptRigidSets() const {
    std::vector<int> kept;
    for (unsigned int i = 0; i < output_.getNbOfRigidSets(); ++i) kept.push_back(output_.getRigidSet(i)->idxGlobal());
    return kept;
  }
  // The output constraint made from input constraint i; null when it was left out.
  QNT3DGeomIntConstraint const* outputOf(unsigned int i) const {
    for (unsigned int k = 0; k < output_.getNbOfConstraints(); ++k)
      if (output_.getConstraint(k)->idxGlobal() == static_cast<int>(i)) return output_.getConstraintInt(k);
    return nullptr;
  }

  // The output's unsolved solution with its first rigid sets moved by the given motions.
  QNT3DSolution solvedOutput(std::vector<QNT3DTransformation> const& motions) const {
    QNT3DSolution solved;
    solved.Init(&output_);
    for (unsigned int r = 0; r < motions.size() && r < solved.getNbTransfo(); ++r) solved[r] = motions[r];
    return solved;
  }
  // What updateSolution makes of it for the input.
  QNT3DSolution mapBack(QNT3DSolution const& solved) {
    QNT3DSolution out;
    out.Init(&input_);
    EXPECT_EQ(simplifier_.updateSolution(out, solved), 0);
    return out;
  }

  static QNT3DTransformation translation(double x, double y, double z) {
    QNT3DTransformation t;
    t.setVector(x, y, z);
    return t;
  }
  // A turn about a slanted axis and a shift: a motion that no coincidence leaves unchanged.
  static QNT3DTransformation turnAndShift() {
    QNT3x3Matrix m;
    m.setRotation(Math3Vector(0.3, 0.4, 0.5), 0.7);
    return QNT3DTransformation(m, Math3Vector(1.0, -2.0, 3.0), QNTString());
  }

  QNT3DContextOptions options_;
  QNT3DTolerances tolerances_{1e-4, 1e-6};
  QNT3DGeometryCM input_{tolerances_, options_};
  QNT3DGeometryCM output_{tolerances_, options_};
  QNT3DSimplifier simplifier_;
};

#endif
