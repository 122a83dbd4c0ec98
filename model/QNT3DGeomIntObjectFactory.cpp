#include "model/QNT3DGeomIntObjectFactory.h"

#include "model/QNT3DObjIntLine.h"
#include "model/QNT3DObjIntPlane.h"
#include "model/QNT3DObjIntPoint.h"

QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options) {
  switch (type) {
    case QNT3DGeomObject::OBJ_INT_POINT:
      return new QNT3DObjIntPoint(options);
    case QNT3DGeomObject::OBJ_INT_LINE:
      return new QNT3DObjIntLine(options);
    case QNT3DGeomObject::OBJ_INT_PLANE:
      return new QNT3DObjIntPlane(options);
    // The classes of these kinds are not part of the build yet: they create nothing.
    case QNT3DGeomObject::OBJ_INT_CURVE:     // QNT3DObjIntCurve
    case QNT3DGeomObject::OBJ_INT_SURFACE:   // QNT3DObjIntSurface
    case QNT3DGeomObject::OBJ_INT_CIRCLE:    // QNT3DObjIntCircle
    case QNT3DGeomObject::OBJ_INT_CYLINDER:  // QNT3DObjIntCylinder
    case QNT3DGeomObject::OBJ_INT_SPHERE:    // QNT3DObjIntSphere
    default:
      return nullptr;
  }
}

QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNTString const& name, QNT3DContextOptions const& options) {
  QNT3DGeomObject::ObjSType const* row = QNT3DGeomIntObject::findObjSType(name);
  return row ? QNT3DCreateGeomIntObject(row->type, options) : nullptr;
}
