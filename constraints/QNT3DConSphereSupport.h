#ifndef QNT3DCONSPHERESUPPORT_H
#define QNT3DCONSPHERESUPPORT_H

class QNT3DEquationQuadratic;
class QNT3DGeomIntObject;

// What the sphere-sphere constraints share in the cartesian model: the two spheres taken with
// a free radius first, and a sphere's radius as a term of an equation.
namespace QNT3DConSphereSupport {

// The two spheres of a pair in the order (P, Q) in which P has a free radius whenever either
// has one: (a, b), swapped when a's radius is fixed and b's is not.
struct FreeFirst {
  FreeFirst(QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b);
  QNT3DGeomIntObject const& P;
  QNT3DGeomIntObject const& Q;
  bool swapped;
};

// The sphere's radius as c times its unknown (a free radius) or as the constant c r; false for
// a free radius without an unknown.
bool addRadius(QNT3DEquationQuadratic& equation, QNT3DGeomIntObject const& sphere, double c);

}  // namespace QNT3DConSphereSupport

#endif
