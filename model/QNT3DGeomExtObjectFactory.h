#ifndef QNT3DGEOMEXTOBJECTFACTORY_H
#define QNT3DGEOMEXTOBJECTFACTORY_H

#include "model/QNT3DGeomExtObject.h"

// A new external object of kind 1-8, owned by the caller; null for any other code and for a
// kind whose class is not part of the build.
QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options);
// The same made in the room, for the geometry that owns the room.
QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options,
                                             QNTGeometryBytes& room);
// The same by the external layer's type name (case-sensitive); null for an unknown name.
QNT3DGeomExtObject* QNT3DCreateGeomExtObject(QNTString const& name, QNT3DContextOptions const& options);

#endif
