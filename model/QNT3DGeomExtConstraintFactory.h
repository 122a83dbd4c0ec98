#ifndef QNT3DGEOMEXTCONSTRAINTFACTORY_H
#define QNT3DGEOMEXTCONSTRAINTFACTORY_H

#include "model/QNT3DGeomExtConstraint.h"

// A new caller-level constraint of code 1-7, owned by the caller (value classes start at 0.0);
// null for any other code and for a code whose class is not part of the build.
QNT3DGeomExtConstraint* QNT3DCreateGeomExtConstraint(QNT3DGeomConstraint::ConstraintType type,
                                                     QNT3DContextOptions const& options);
// The same made in the room, for the geometry that owns the room.
QNT3DGeomExtConstraint* QNT3DCreateGeomExtConstraint(QNT3DGeomConstraint::ConstraintType type,
                                                     QNT3DContextOptions const& options, QNTGeometryBytes& room);
// The same by the external layer's type name (case-sensitive); null for an unknown name.
QNT3DGeomExtConstraint* QNT3DCreateGeomExtConstraint(QNTString const& name, QNT3DContextOptions const& options);

#endif
