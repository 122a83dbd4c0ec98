/*
 * Carries the identity of a caller's object over to its internal counterpart and keeps the table
 * of external type names.
 */
#include "model/QNT3DGeomExtObject.h"

#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeomIntObjectFactory.h"

QNT3DGeomObject::ObjSType const QNT3DGeomExtObject::aObjSType[9] = {
    {"Point", OBJ_EXT_POINT},   {"Line", OBJ_EXT_LINE},       {"Plane", OBJ_EXT_PLANE},
    {"Curve", OBJ_EXT_CURVE},   {"Surface", OBJ_EXT_SURFACE}, {"Circle", OBJ_EXT_CIRCLE},
    {"Cylinder", OBJ_EXT_CYLINDER}, {"Sphere", OBJ_EXT_SPHERE}, {"None", OBJ_NONE},
};

QNT3DGeomExtObject::QNT3DGeomExtObject(QNT3DContextOptions const& options)
    : QNT3DGeomObject(options), internalIndex_(-1) {}

// The copy keeps the internal index as well, so a clone of a converted object still points to the
// source's internal copy until setIdxInternal is called.
QNT3DGeomExtObject::QNT3DGeomExtObject(QNT3DGeomExtObject const& other)
    : QNT3DGeomObject(other), internalIndex_(other.internalIndex_) {}

QNT3DGeomExtObject::~QNT3DGeomExtObject() {}

QNT3DGeomObject* QNT3DGeomExtObject::clone() const { return cloneExt(); }

QNT3DGeomIntObject* QNT3DGeomExtObject::createInternalObject(ObjectType internalType) const {
  QNT3DGeomIntObject* internal = QNT3DCreateGeomIntObject(internalType, getContextOptions());
  // Only identity is handed on below, no geometry values. The method is const, so recording the
  // new object's index is left to setIdxInternal.
  if (!internal) return nullptr;
  internal->setIdx(idx());
  internal->setIdxGlobal(idxGlobal());
  internal->takeNameOf(*this);
  return internal;
}

QNT3DGeomObject::ObjSType const* QNT3DGeomExtObject::findObjSType(QNTString const& name) {
  return findObjSTypeIn(aObjSType, name);
}
