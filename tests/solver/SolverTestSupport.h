/*
 * Builds a geometry in steps: a rigid set first, then points and lines placed in it, then
 * constraints between those objects. The int indices returned by the earlier calls are the
 * arguments of the later ones, which fixes the order of use. The constraints made here and the
 * geometry share one options object.
 */
#ifndef SOLVERTESTSUPPORT_H
#define SOLVERTESTSUPPORT_H

// Internal geometries of real points, lines and constraints for the solver's tests.

#include "constraints/QNT3DConLineLineAngle.h"
#include "constraints/QNT3DConPointPointDistance.h"
#include "context/QNT3DContextOptions.h"
#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"

class SolverGeometry {
public:
  int rigidSet(bool fixed = false) {
    QNT3DGeoRigidSet* r = geometry.addRigidSet();
    r->setFixed(fixed ? 1 : 0);
    // The new set is taken to be the last one, so a count of 3 after the call gives index 2.
    return static_cast<int>(geometry.getNbOfRigidSets()) - 1;
  }
  int object(QNT3DGeomObject::ObjectType kind, int rigidSet, Math3Point const& p, Math3Vector const& v) {
    // Position fills slots 0 to 2 and direction slots 3 to 5.
    double const parameters[6] = {p.getCoord(0), p.getCoord(1), p.getCoord(2), v.getCoord(0), v.getCoord(1), v.getCoord(2)};
    return geometry.addObject(kind, static_cast<unsigned int>(rigidSet), parameters, nullptr)->idx();
  }
  int point(int rigidSet, double x, double y = 0.0, double z = 0.0) {
    return object(QNT3DGeomObject::OBJ_INT_POINT, rigidSet, Math3Point(x, y, z), Math3Vector(0.0, 0.0, 1.0));
  }
  int line(int rigidSet, Math3Point const& p, Math3Vector const& direction) {
    return object(QNT3DGeomObject::OBJ_INT_LINE, rigidSet, p, direction);
  }
  QNT3DGeomIntConstraint* bind(QNT3DGeomIntConstraint* c, int a, int b) {
    geometry.addConstraint(c);
    geometry.setConstraintArg(c, 0, static_cast<unsigned int>(a));
    geometry.setConstraintArg(c, 1, static_cast<unsigned int>(b));
    return c;
  }
  QNT3DGeomIntConstraint* distance(int a, int b, double d) { return bind(new QNT3DConPointPointDistance(options, d), a, b); }
  QNT3DGeomIntConstraint* angle(int a, int b, double radians) { return bind(new QNT3DConLineLineAngle(options, radians), a, b); }
  // The geometry is a parameter, so indices obtained here can also be measured in another geometry
  // that numbers its objects alike.
  double distanceBetween(QNTGeometry const& g, int a, int b) const {
    return (g.getObject(static_cast<unsigned int>(a))->point() - g.getObject(static_cast<unsigned int>(b))->point()).getNorm();
  }

  // Must stay declared before geometry: members are initialized in declaration order, and
  // geometry's initializer uses options.
  QNT3DContextOptions options;
  QNT3DGeometryCM geometry{QNT3DTolerances(), options};
};

#endif
