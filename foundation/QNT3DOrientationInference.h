#ifndef QNT3DORIENTATIONINFERENCE_H
#define QNT3DORIENTATIONINFERENCE_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNTOrientation.h"

class QNT3DGeomObject;

// Orientations (which side of the other object an argument lies on) and alignments (whether two
// directions point the same way) that a caller left unset or asked to be decided, filled from
// the current geometry. Inconsistent choices are reported by a false result, never by a code.

// 2 when the point lies on the normal's side, 3 on the other, 0 within t of the plane; the
// height is (p - q)·n, so the normal's length scales it.
QNTOrientation QNT3DCalcOrientationForPointPlaneDistance(Math3Point const& p, Math3Point const& planePoint,
                                                         Math3Vector const& normal, double tolerance);
// An unset alignment follows from two set orientations: opposite sides face each other the
// same way. True when the alignment is set afterwards.
bool QNT3DCalcAlignmentFromOrientationsForPlPlDistance(QNTAlignment& alignment, QNTOrientation orientation1,
                                                       QNTOrientation orientation2);
// Completes the orientations and alignment of a distance between two planes (given as
// objects: a point and a normal each) from one another and from the geometry. False, with
// nothing changed, for a missing plane; false when the choices contradict each other.
bool QNT3DCalcIrrelevantOrientationsForPlPlDistance(QNT3DGeomObject const* plane1, QNT3DGeomObject const* plane2,
                                                    QNTOrientation& orientation1, QNTOrientation& orientation2,
                                                    QNTAlignment& alignment, double value,
                                                    QNT3DTolerances const& tolerances);
// Two parallelisms (a1 with b1, a2 with b2) that both hold make the angle of a1 and a2 equal to
// that of b1 and b2 when their alignments agree, supplementary when one is reversed. Writes the
// angles and which relation holds within t, completes unset or undecided alignments and answers
// whether they are consistent; neither relation leaves the alignments and answers false.
bool QNT3DCalcAlignmentsForTwoParallelisms(Math3Vector const& a1, Math3Vector const& b1, Math3Vector const& a2,
                                           Math3Vector const& b2, QNTAlignment& alignment1,
                                           QNTAlignment& alignment2, double tolerance, double& angle1,
                                           double& angle2, unsigned char& sameAngle,
                                           unsigned char& supplementaryAngle);

#endif
