#ifndef QNT3DGEOMINTOBJECTFACTORY_H
#define QNT3DGEOMINTOBJECTFACTORY_H

#include "model/QNT3DGeomIntObject.h"

// A new internal object of kind 9-16, owned by the caller; null for any other code and for a
// kind whose class is not part of the build.
QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options);
// The same made in the room, for the geometry that owns the room.
QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNT3DGeomObject::ObjectType type, QNT3DContextOptions const& options,
                                             QNTGeometryBytes& room);
// The same by the internal layer's type name (case-sensitive); null for an unknown name.
QNT3DGeomIntObject* QNT3DCreateGeomIntObject(QNTString const& name, QNT3DContextOptions const& options);

#endif
