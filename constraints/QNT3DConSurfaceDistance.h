#ifndef QNT3DCONSURFACEDISTANCE_H
#define QNT3DCONSURFACEDISTANCE_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNTOrientation.h"

class QNT3DConDimension;
class QNT3DDOFRREqData;
class QNT3DEquations;
class QNT3DGeomIntObject;

// What the constraints between a point, line or plane and a cylinder or sphere share: the
// equations of a distance to a surface whose radius is an unknown, a help point carried by the
// surface's rigid set, and the reduced model's distance equations.
class QNT3DConSurfaceDistance {
public:
  QNT3DConSurfaceDistance() = delete;

  // The free-radius distance to the surface through the distance w to the centre or axis:
  // w takes the counter's unknown (started at w0); a bound variable is kept non-negative by
  // -v + a^2/lt = 0; then by the orientation: 0 (either side) d^2 - s^2 = 0 and r + s - w = 0,
  // 2 (outside) r + d - w = 0, 3 (inside) w - t^2/lt = 0 and r - d - w = 0. d is the
  // dimension's value or its variable's unknown. The counter advances past every unknown taken
  // (at most 3); w gets w's index. False for another orientation, for a radius or variable
  // without an unknown, or when an equation or start value cannot be had. Not normalised.
  static bool FreeRadiusEquations(QNT3DEquations& equations, QNT3DGeomIntObject const& surface,
                                  QNT3DConDimension const& dimension, QNTOrientation orientation, double w0,
                                  unsigned int& counter, unsigned int& w, QNT3DTolerances const& tolerances);
  // x - t^2/lt = 0 for the unknown t, which keeps x non-negative; t starts at sqrt(|x0|/lt).
  // False when the equation or the start value cannot be had.
  static bool NonNegative(QNT3DEquations& equations, unsigned int x, unsigned int t, double x0,
                          QNT3DTolerances const& tolerances);
  // The help point's three unknowns from first, carried to the local point H0 by the surface's
  // rigid set and started there; false without a rigid set or when an equation or start value
  // cannot be had.
  static bool PlaceHelpPoint(QNT3DEquations& equations, QNT3DGeomIntObject const& surface, long first,
                             bool translationOnly, Math3Point const& H0, QNT3DTolerances const& tolerances,
                             bool normalise);
  // |P - line|^2 = dist2 for the point (p, v) placed with a's rigid set and the line with b's.
  static bool PointLineDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                                Math3Point const& p, Math3Vector const& v, Math3Point const& linePoint,
                                Math3Vector const& direction, double dist2);
  // The squared distance of the two lines equals dist2.
  static bool LineLineDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                               Math3Point const& p1, Math3Vector const& d1, Math3Point const& p2, Math3Vector const& d2,
                               double dist2);
  // The signed distance of the line's point from the plane equals dist.
  static bool LinePlaneDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                                Math3Point const& linePoint, Math3Vector const& direction, Math3Point const& planePoint,
                                Math3Vector const& normal, double dist);
  // The signed distance of the point from the plane equals dist.
  static bool PointPlaneDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b,
                                 Math3Point const& p, Math3Vector const& v, Math3Point const& planePoint,
                                 Math3Vector const& normal, double dist);
  // The unit vector along v, or the fallback when v is shorter than the tolerance.
  static Math3Vector directionOr(Math3Vector v, Math3Vector const& fallback, double tolerance);
  // The cylinder's point on the radius through p: F + R v with F the foot of p on the axis and
  // v the unit vector from F to p, (1, 0, 0) when p lies on the axis.
  static Math3Point cylinderPointTowards(Math3Point const& p, Math3Point const& axisPoint,
                                         Math3Vector const& axisDirection, double radius, double tolerance);
  // The sphere's point on the radius through p; along (1, 0, 0) from a point at the centre.
  static Math3Point spherePointTowards(Math3Point const& p, Math3Point const& centre, double radius, double tolerance);
};

#endif
