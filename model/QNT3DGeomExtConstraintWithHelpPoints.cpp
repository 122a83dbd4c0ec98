/*
 * Defines the constructors and destructor of the constraint class with help points; a copy takes
 * over the help points too.
 */
#include "model/QNT3DGeomExtConstraintWithHelpPoints.h"

QNT3DGeomExtConstraintWithHelpPoints::QNT3DGeomExtConstraintWithHelpPoints(QNT3DContextOptions const& options)
    : QNT3DGeomExtConstraint(options) {}

QNT3DGeomExtConstraintWithHelpPoints::QNT3DGeomExtConstraintWithHelpPoints(
    QNT3DGeomExtConstraintWithHelpPoints const& other) = default;

QNT3DGeomExtConstraintWithHelpPoints::~QNT3DGeomExtConstraintWithHelpPoints() = default;
