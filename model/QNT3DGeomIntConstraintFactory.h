#ifndef QNT3DGEOMINTCONSTRAINTFACTORY_H
#define QNT3DGEOMINTCONSTRAINTFACTORY_H

#include "model/QNT3DGeomIntConstraint.h"

// A new internal constraint of code 8-79, owned by the caller (value classes start at 0.0);
// null for 73, for any code outside 8-79 and for a code whose class is not part of the build.
QNT3DGeomIntConstraint* QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::ConstraintType type,
                                                     QNT3DContextOptions const& options);
// The same made in the room, for the geometry that owns the room.
QNT3DGeomIntConstraint* QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::ConstraintType type,
                                                     QNT3DContextOptions const& options, QNTGeometryBytes& room);
// The same by the internal layer's type name, aliases included (case-sensitive); null for an
// unknown name.
QNT3DGeomIntConstraint* QNT3DCreateGeomIntConstraint(QNTString const& name, QNT3DContextOptions const& options);

#endif
