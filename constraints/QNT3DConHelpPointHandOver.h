#ifndef QNT3DCONHELPPOINTHANDOVER_H
#define QNT3DCONHELPPOINTHANDOVER_H

class QNT3DGeomExtConstraint;
class QNT3DGeomIntConstraint;

// Gives the internal form of a coincidence or tangency the caller's help points: for each
// internal argument the use flag of the external argument it came from, then the point where
// the internal constraint reports it in use. Nothing when the caller uses no help point.
// False when nothing was handed over.
bool QNT3DHandOverHelpPoints(QNT3DGeomExtConstraint const& source, QNT3DGeomIntConstraint& target);

#endif
