#include "model/QNT3DGeomIntObjectFactory.h"

#include "model/QNT3DObjIntCircle.h"
#include "model/QNT3DObjIntCurve.h"
#include "model/QNT3DObjIntCylinder.h"
#include "model/QNT3DObjIntLine.h"
#include "model/QNT3DObjIntPlane.h"
#include "model/QNT3DObjIntPoint.h"
#include "model/QNT3DObjIntSphere.h"
#include "model/QNT3DObjIntSurface.h"

namespace {

template <class Kind>
QNT3DGeomIntObject* made(QNT3DContextOptions const& options, QNTGeometryBytes* room) {
  return room != nullptr ? QNT3DGeomObject::makeIn<Kind>(*room, options) : new Kind(options);
}

QNT3DGeomIntObject* create(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options,
                           QNTGeometryBytes* room) {
  switch (type) {
    case QNT3DGeomObject::OBJ_INT_POINT:
      return made<QNT3DObjIntPoint>(options, room);
    case QNT3DGeomObject::OBJ_INT_LINE:
      return made<QNT3DObjIntLine>(options, room);
    case QNT3DGeomObject::OBJ_INT_PLANE:
      return made<QNT3DObjIntPlane>(options, room);
    case QNT3DGeomObject::OBJ_INT_CURVE:
      return made<QNT3DObjIntCurve>(options, room);
    case QNT3DGeomObject::OBJ_INT_SURFACE:
      return made<QNT3DObjIntSurface>(options, room);
    case QNT3DGeomObject::OBJ_INT_CIRCLE:
      return made<QNT3DObjIntCircle>(options, room);
    case QNT3DGeomObject::OBJ_INT_CYLINDER:
      return made<QNT3DObjIntCylinder>(options, room);
    case QNT3DGeomObject::OBJ_INT_SPHERE:
      return made<QNT3DObjIntSphere>(options, room);
    default:
      return nullptr;
  }
}

}  // namespace

QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options) {
  return create(type, options, nullptr);
}

QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options,
                                             QNTGeometryBytes& room) {
  return create(type, options, &room);
}

QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNTString const& name, QNT3DContextOptions const& options) {
  QNT3DGeomObject::ObjSType const* row = QNT3DGeomIntObject::findObjSType(name);
  return row ? QNT3DCreateGeomIntObject(row->type, options) : nullptr;
}
