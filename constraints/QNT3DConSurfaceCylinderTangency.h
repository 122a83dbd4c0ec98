/*
 * Configures the shared free-form tangency for a surface and a cylinder: the row looked up for
 * this type goes to the base, and only the name, cloning and instance counting are added here.
 */
#ifndef QNT3DCONSURFACECYLINDERTANGENCY_H
#define QNT3DCONSURFACECYLINDERTANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A surface (argument 0) touching a cylinder: on it, the normals parallel.
class QNT3DConSurfaceCylinderTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConSurfaceCylinderTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_SURFACE_CYLINDER_TANGENCY)) {
    ++_nCySuTangency;
  }
  // Clones are made through this constructor, so it increments to balance the destructor's
  // decrement.
  QNT3DConSurfaceCylinderTangency(QNT3DConSurfaceCylinderTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nCySuTangency; }
  ~QNT3DConSurfaceCylinderTangency() override { --_nCySuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nCySuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConSurfaceCylinderTangency(*this); }

  inline static char const* _stype = "SurfaceCylinderTangency";
  inline static int _nCySuTangency = 0;
};

#endif
