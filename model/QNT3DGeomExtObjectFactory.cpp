/*
 * Makes external objects from a kind code or a type name. All three public functions end in one
 * switch, so a kind is added in a single place; they differ in how the kind is found and in
 * whether a room is given. A name is first turned into a kind by the table of QNT3DGeomExtObject.
 */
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

// A null room means an object of its own for the caller; otherwise the object is placed in the
// room and belongs to the geometry that owns it.
QNT3DGeomExtObject* create(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options,
                           QNTGeometryBytes* room) {
  switch (type) {
    case QNT3DGeomObject::OBJ_EXT_POINT:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjExtPoint>(room, options);
    case QNT3DGeomObject::OBJ_EXT_LINE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjExtLine>(room, options);
    case QNT3DGeomObject::OBJ_EXT_PLANE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjExtPlane>(room, options);
    case QNT3DGeomObject::OBJ_EXT_CURVE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjExtCurve>(room, options);
    case QNT3DGeomObject::OBJ_EXT_SURFACE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjExtSurface>(room, options);
    case QNT3DGeomObject::OBJ_EXT_CIRCLE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjExtCircle>(room, options);
    case QNT3DGeomObject::OBJ_EXT_CYLINDER:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjExtCylinder>(room, options);
    case QNT3DGeomObject::OBJ_EXT_SPHERE:
      return QNT3DGeomObject::makeInOrNew<QNT3DObjExtSphere>(room, options);
    // OBJ_NONE ends here too, as do the codes of internal objects.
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
  // The row is tested before its type is read, since an unknown name has none. The name "None"
  // also gives null, because OBJ_NONE has no case in the switch.
  return row ? QNT3DCreateGeomExtObject(row->type, options) : nullptr;
}
