#ifndef DECOMPOSERTESTSUPPORT_H
#define DECOMPOSERTESTSUPPORT_H

// Geometries for the decomposer tests: rigid sets of points, lines, planes and circles tied
// by a test constraint of any type code (the decomposers look only at type, arguments, axis,
// value and bound variables).

#include <vector>

#include "../model/GeometryTestConstraints.h"
#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"

// A TestIntDistance that answers the given type and number of arguments, and moves its help
// point (help values 0-2) with a part.
class DecomposerTestConstraint : public TestIntDistance {
public:
  DecomposerTestConstraint(QNT3DContextOptions const& options, ConstraintType type, double value, unsigned int arguments)
      : TestIntDistance(options, value), type_(type), arguments_(arguments) {}

  ConstraintType type() const override { return type_; }
  unsigned int getNbOfArguments() const override { return arguments_; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new DecomposerTestConstraint(*this); }
  void transformHelpAuxPoints(QNT3DHelpAuxValue& values, QNT3DTransformation const& motion) const override {
    Math3Point const moved = motion * Math3Point(values.first[0], values.first[1], values.first[2]);
    moved.getCoord(values.first);
  }

private:
  ConstraintType type_;
  unsigned int arguments_;
};

class DecomposerGeometry {
public:
  typedef QNT3DGeomConstraint::ConstraintType Type;

  int rigidSet(bool fixed = false) {
    QNT3DGeoRigidSet* r = geometry.addRigidSet();
    r->setIdx(static_cast<int>(geometry.getNbOfRigidSets()) - 1);
    r->setFixed(fixed ? 1 : 0);
    return r->idx();
  }
  int object(QNT3DGeomObject::ObjectType kind, int rigidSet, double x = 0.0) {
    double const parameters[7] = {x, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0};
    return geometry.addObject(kind, static_cast<unsigned int>(rigidSet), parameters, nullptr)->idx();
  }
  int point(int rigidSet, double x = 0.0) { return object(QNT3DGeomObject::OBJ_INT_POINT, rigidSet, x); }
  int line(int rigidSet) { return object(QNT3DGeomObject::OBJ_INT_LINE, rigidSet); }
  int plane(int rigidSet) { return object(QNT3DGeomObject::OBJ_INT_PLANE, rigidSet); }
  // A circle whose radius the solver may change: an object with free parameters.
  int freeCircle(int rigidSet) {
    int const circle = object(QNT3DGeomObject::OBJ_INT_CIRCLE, rigidSet);
    geometry.getObject(static_cast<unsigned int>(circle))->setRadius(1.0);
    geometry.getObject(static_cast<unsigned int>(circle))->fixRadius(0);
    return circle;
  }
  // Arguments a and b (b < 0 for a one-argument constraint), an axis when axis >= 0.
  DecomposerTestConstraint* constrain(Type type, int a, int b, double value = 0.0, int axis = -1) {
    DecomposerTestConstraint* c = new DecomposerTestConstraint(options, type, value, b < 0 ? 1 : 2);
    geometry.addConstraint(static_cast<QNT3DGeomIntConstraint*>(c));
    geometry.setConstraintArg(c, 0, static_cast<unsigned int>(a));
    if (b >= 0) geometry.setConstraintArg(c, 1, static_cast<unsigned int>(b));
    if (axis >= 0) geometry.setConstraintAxis(c, static_cast<unsigned int>(axis));
    return c;
  }
  DecomposerTestConstraint* distance(int a, int b, double value = 1.0) {
    return constrain(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, a, b, value);
  }

  QNT3DContextOptions options;
  QNT3DGeometryCM geometry{QNT3DTolerances(), options};
};

// The global indices of a part's rigid sets, objects or constraints, in order.
inline std::vector<int> rigidSetOrigins(QNT3DGeometryCM const& part) {
  std::vector<int> origins;
  for (unsigned int i = 0; i < part.getNbOfRigidSets(); ++i) origins.push_back(part.getRigidSet(i)->idxGlobal());
  return origins;
}
inline std::vector<int> objectOrigins(QNT3DGeometryCM const& part) {
  std::vector<int> origins;
  for (unsigned int i = 0; i < part.getNbOfObjects(); ++i) origins.push_back(part.getObjectInt(i)->idxGlobal());
  return origins;
}
inline std::vector<int> constraintOrigins(QNT3DGeometryCM const& part) {
  std::vector<int> origins;
  for (unsigned int i = 0; i < part.getNbOfConstraints(); ++i) origins.push_back(part.getConstraintInt(i)->idxGlobal());
  return origins;
}

// Every argument and axis of every constraint of the part is one of the part's own objects
// and is the copy of the source constraint's object.
inline bool boundToOwnCopies(QNT3DGeometryCM const& part, QNT3DGeometryCM const& source) {
  for (unsigned int i = 0; i < part.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const& copy = *part.getConstraintInt(i);
    QNT3DGeomIntConstraint const& original = *source.getConstraintInt(static_cast<unsigned int>(copy.idxGlobal()));
    for (unsigned int k = 0; k < copy.getNbOfArguments(); ++k) {
      int const local = copy.getArgIdx(k);
      if (local < 0 || part.getObjectInt(static_cast<unsigned int>(local)) != copy.getArgInt(k)) return false;
      if (part.getObjectInt(static_cast<unsigned int>(local))->idxGlobal() != original.getArgIdx(k)) return false;
    }
    if (original.idxAxis() < 0) continue;
    if (copy.idxAxis() < 0 || part.getObjectInt(static_cast<unsigned int>(copy.idxAxis())) != copy.axisInt())
      return false;
    if (part.getObjectInt(static_cast<unsigned int>(copy.idxAxis()))->idxGlobal() != original.idxAxis()) return false;
  }
  return true;
}

#endif
