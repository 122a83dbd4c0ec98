#include "model/QNT3DGeomExtObjectFactory.h"

#include "model/QNT3DObjExtCircle.h"
#include "model/QNT3DObjExtCurve.h"
#include "model/QNT3DObjExtCylinder.h"
#include "model/QNT3DObjExtLine.h"
#include "model/QNT3DObjExtPlane.h"
#include "model/QNT3DObjExtPoint.h"
#include "model/QNT3DObjExtSphere.h"
#include "model/QNT3DObjExtSurface.h"

namespace {

template <class Kind>
QNT3DGeomExtObject* made(QNT3DContextOptions const& options, QNTGeometryBytes* room) {
  return room != nullptr ? QNT3DGeomObject::makeIn<Kind>(*room, options) : new Kind(options);
}

QNT3DGeomExtObject* create(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options,
                           QNTGeometryBytes* room) {
  switch (type) {
    case QNT3DGeomObject::OBJ_EXT_POINT:
      return made<QNT3DObjExtPoint>(options, room);
    case QNT3DGeomObject::OBJ_EXT_LINE:
      return made<QNT3DObjExtLine>(options, room);
    case QNT3DGeomObject::OBJ_EXT_PLANE:
      return made<QNT3DObjExtPlane>(options, room);
    case QNT3DGeomObject::OBJ_EXT_CURVE:
      return made<QNT3DObjExtCurve>(options, room);
    case QNT3DGeomObject::OBJ_EXT_SURFACE:
      return made<QNT3DObjExtSurface>(options, room);
    case QNT3DGeomObject::OBJ_EXT_CIRCLE:
      return made<QNT3DObjExtCircle>(options, room);
    case QNT3DGeomObject::OBJ_EXT_CYLINDER:
      return made<QNT3DObjExtCylinder>(options, room);
    case QNT3DGeomObject::OBJ_EXT_SPHERE:
      return made<QNT3DObjExtSphere>(options, room);
    default:
      return nullptr;
  }
}

}  // namespace

QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options) {
  return create(type, options, nullptr);
}

QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options,
                                             QNTGeometryBytes& room) {
  return create(type, options, &room);
}

QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNTString const& name, QNT3DContextOptions const& options) {
  QNT3DGeomObject::ObjSType const* row = QNT3DGeomExtObject::findObjSType(name);
  return row ? QNT3DCreateGeomExtObject(row->type, options) : nullptr;
}
