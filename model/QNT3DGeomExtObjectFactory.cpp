#include "model/QNT3DGeomExtObjectFactory.h"

// Kinds 1 to 8 create nothing until their classes are part of the build.
QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const&) {
  switch (type) {
    default:
      return nullptr;
  }
}

QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNTString const& name, QNT3DContextOptions const& options) {
  QNT3DGeomObject::ObjSType const* row = QNT3DGeomExtObject::findObjSType(name);
  return row ? QNT3DCreateGeomExtObject(row->type, options) : nullptr;
}
