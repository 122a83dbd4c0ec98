#include "model/QNT3DGeomIntObjectFactory.h"

#include "model/QNT3DObjIntCircle.h"
#include "model/QNT3DObjIntCurve.h"
#include "model/QNT3DObjIntCylinder.h"
#include "model/QNT3DObjIntLine.h"
#include "model/QNT3DObjIntPlane.h"
#include "model/QNT3DObjIntPoint.h"
#include "model/QNT3DObjIntSphere.h"
#include "model/QNT3DObjIntSurface.h"

QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options) {
  switch (type) {
    case QNT3DGeomObject::OBJ_INT_POINT:
      return new QNT3DObjIntPoint(options);
    case QNT3DGeomObject::OBJ_INT_LINE:
      return new QNT3DObjIntLine(options);
    case QNT3DGeomObject::OBJ_INT_PLANE:
      return new QNT3DObjIntPlane(options);
    case QNT3DGeomObject::OBJ_INT_CURVE:
      return new QNT3DObjIntCurve(options);
    case QNT3DGeomObject::OBJ_INT_SURFACE:
      return new QNT3DObjIntSurface(options);
    case QNT3DGeomObject::OBJ_INT_CIRCLE:
      return new QNT3DObjIntCircle(options);
    case QNT3DGeomObject::OBJ_INT_CYLINDER:
      return new QNT3DObjIntCylinder(options);
    case QNT3DGeomObject::OBJ_INT_SPHERE:
      return new QNT3DObjIntSphere(options);
    default:
      return nullptr;
  }
}

QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNTString const& name, QNT3DContextOptions const& options) {
  QNT3DGeomObject::ObjSType const* row = QNT3DGeomIntObject::findObjSType(name);
  return row ? QNT3DCreateGeomIntObject(row->type, options) : nullptr;
}
