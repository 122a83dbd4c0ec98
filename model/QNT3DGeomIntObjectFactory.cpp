#include "model/QNT3DGeomIntObjectFactory.h"

#include "model/QNT3DObjIntLine.h"
#include "model/QNT3DObjIntPlane.h"
#include "model/QNT3DObjIntPoint.h"

// Kinds 12 to 16 (curve, surface, circle, cylinder, sphere) create nothing until their classes
// are part of the build.
QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options) {
  switch (type) {
    case QNT3DGeomObject::OBJ_INT_POINT:
      return new QNT3DObjIntPoint(options);
    case QNT3DGeomObject::OBJ_INT_LINE:
      return new QNT3DObjIntLine(options);
    case QNT3DGeomObject::OBJ_INT_PLANE:
      return new QNT3DObjIntPlane(options);
    default:
      return nullptr;
  }
}

QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNTString const& name, QNT3DContextOptions const& options) {
  QNT3DGeomObject::ObjSType const* row = QNT3DGeomIntObject::findObjSType(name);
  return row ? QNT3DCreateGeomIntObject(row->type, options) : nullptr;
}
