#include "model/QNT3DGeomExtObjectFactory.h"

#include "model/QNT3DObjExtCircle.h"
#include "model/QNT3DObjExtCurve.h"
#include "model/QNT3DObjExtCylinder.h"
#include "model/QNT3DObjExtLine.h"
#include "model/QNT3DObjExtPlane.h"
#include "model/QNT3DObjExtPoint.h"
#include "model/QNT3DObjExtSphere.h"
#include "model/QNT3DObjExtSurface.h"

QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options) {
  switch (type) {
    case QNT3DGeomObject::OBJ_EXT_POINT:
      return new QNT3DObjExtPoint(options);
    case QNT3DGeomObject::OBJ_EXT_LINE:
      return new QNT3DObjExtLine(options);
    case QNT3DGeomObject::OBJ_EXT_PLANE:
      return new QNT3DObjExtPlane(options);
    case QNT3DGeomObject::OBJ_EXT_CURVE:
      return new QNT3DObjExtCurve(options);
    case QNT3DGeomObject::OBJ_EXT_SURFACE:
      return new QNT3DObjExtSurface(options);
    case QNT3DGeomObject::OBJ_EXT_CIRCLE:
      return new QNT3DObjExtCircle(options);
    case QNT3DGeomObject::OBJ_EXT_CYLINDER:
      return new QNT3DObjExtCylinder(options);
    case QNT3DGeomObject::OBJ_EXT_SPHERE:
      return new QNT3DObjExtSphere(options);
    default:
      return nullptr;
  }
}

QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNTString const& name, QNT3DContextOptions const& options) {
  QNT3DGeomObject::ObjSType const* row = QNT3DGeomExtObject::findObjSType(name);
  return row ? QNT3DCreateGeomExtObject(row->type, options) : nullptr;
}
