#include "model/QNT3DGeomExtObjectFactory.h"

QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const&) {
  switch (type) {
    // The classes of these kinds are not part of the build yet: they create nothing.
    case QNT3DGeomObject::OBJ_EXT_POINT:     // QNT3DObjExtPoint
    case QNT3DGeomObject::OBJ_EXT_LINE:      // QNT3DObjExtLine
    case QNT3DGeomObject::OBJ_EXT_PLANE:     // QNT3DObjExtPlane
    case QNT3DGeomObject::OBJ_EXT_CURVE:     // QNT3DObjExtCurve
    case QNT3DGeomObject::OBJ_EXT_SURFACE:   // QNT3DObjExtSurface
    case QNT3DGeomObject::OBJ_EXT_CIRCLE:    // QNT3DObjExtCircle
    case QNT3DGeomObject::OBJ_EXT_CYLINDER:  // QNT3DObjExtCylinder
    case QNT3DGeomObject::OBJ_EXT_SPHERE:    // QNT3DObjExtSphere
    default:
      return nullptr;
  }
}

QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNTString const& name, QNT3DContextOptions const& options) {
  QNT3DGeomObject::ObjSType const* row = QNT3DGeomExtObject::findObjSType(name);
  return row ? QNT3DCreateGeomExtObject(row->type, options) : nullptr;
}
