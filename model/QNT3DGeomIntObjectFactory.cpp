/*
 * Makes internal geometry objects from a kind code or from a type name. The three public functions
 * end in one switch: the two that take a code differ only in whether they hand it a room, and the
 * one that takes a name looks up the code first and then goes on like the call without a room.
 */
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

// A null room is passed on as it is, so the switch stays the same for both ways of making an
// object. A new kind needs a case here even when its name is already in the name table.
QNT3DGeomIntObject* create(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options,
                           QNTGeometryBytes* room) {
  switch (type) {
    case QNT3DGeomObject::OBJ_INT_POINT:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjIntPoint>(room, options);
    case QNT3DGeomObject::OBJ_INT_LINE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjIntLine>(room, options);
    case QNT3DGeomObject::OBJ_INT_PLANE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjIntPlane>(room, options);
    case QNT3DGeomObject::OBJ_INT_CURVE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjIntCurve>(room, options);
    case QNT3DGeomObject::OBJ_INT_SURFACE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjIntSurface>(room, options);
    case QNT3DGeomObject::OBJ_INT_CIRCLE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjIntCircle>(room, options);
    case QNT3DGeomObject::OBJ_INT_CYLINDER:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjIntCylinder>(room, options);
    case QNT3DGeomObject::OBJ_INT_SPHERE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjIntSphere>(room, options);
    // The external codes and OBJ_NONE end here: OBJ_EXT_SPHERE (8) gives null, while
    // OBJ_INT_SPHERE (16) is made.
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
