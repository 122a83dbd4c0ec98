/*
 * Computes rigid motions that move one object so that its constraint to another holds again after
 * that other has been dragged. Many of the methods reduce their geometry to a pair of points or a
 * pair of lines and hand it to PointPoint, which only translates, or to OptimalTransformation,
 * which turns one line onto another. The distance methods that involve planes turn the adjusted
 * object with LineLineAngle first and then shift it along a normal. The RS methods take a motion
 * that is already filled in and replace it with a corrected one. No state is kept between calls:
 * everything travels through the arguments and the output transformation.
 */
#include "foundation/QNT3DCalcMUC.h"

#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"

namespace {

// Below this separation two positions count as one: the adjusted object then follows the
// dragged point's displacement.
constexpr double kCoincident = 1e-12;
// Below this length a placement vector (circle contact offset, tangent) counts as null.
constexpr double kNullPlacement = 1e-14;

Math3Vector unit(Math3Vector v, double tolerance) {
  v.normalize(tolerance);
  return v;
}

// The foot of p on the line through q along the unit direction e.
Math3Point foot(Math3Point const& p, Math3Point const& q, Math3Vector const& e) { return q + ((p - q) * e) * e; }

QNT3x3Matrix rotation(Math3Vector const& axis, double angle) {
  QNT3x3Matrix m;
  m.setRotation(axis, angle);
  return m;
}

// Copies the motion into the output, which keeps its name.
void assignMotion(QNT3DTransformation& result, QNT3DTransformation const& motion) {
  result.setMatrix(motion.getMatrix(), 0);
  result.setVector(motion.getVector());
}

// Shifts the output along the direction by the signed length; a null direction gives no way
// to shift, so the output stays.
void shiftAlong(QNT3DTransformation& result, double length, Math3Vector const& direction) {
  // Dividing by the norm lets callers pass a direction of any length. Only the translation
  // changes, so a turn already stored in the output is kept.
  double const norm = direction.getNorm();
  if (norm == 0) return;
  result.setVector(result.getVector() + (length / norm) * direction);
}

// Opposite directions count as parallel too: with a tolerance of 0.001, an angle of 3.1410 passes
// because it is about 0.0006 short of pi.
bool parallelWithin(double angle, double tolerance) {
  return QNTFabs(angle) <= tolerance || QNTFabs(QNTFabs(angle) - QNTPI) <= tolerance;
}

}  // namespace

bool QNT3DCalcMUC::OptimalTransformation(Math3Point const& p1, Math3Vector const& d1, Math3Point const& p2,
                                         Math3Vector const& d2, QNT3DTransformation& result, int mode,
                                         QNT3DTolerances const& tolerances) {
  double const mlin = tolerances.getMUCLinearTolerance();
  Math3Vector const e1 = unit(d1, mlin);
  Math3Vector const e2 = unit(d2, mlin);
  // The cross product is perpendicular to both directions, so a turn about it by their angle takes
  // e1 onto e2 in their common plane. It vanishes for parallel directions, hence the fixed
  // substitute; when both point the same way the angle is zero and the choice of axis has no
  // effect.
  Math3Vector axis = e1 ^ e2;
  if (!axis.normalize(0)) axis.setCoord(1.0, 0.0, 0.0);
  // The translation must be null before the product with p1 below, which then gives the turned
  // point alone. An old translation left here would be mixed into the new one.
  result.makeVectorNull();
  result.setMatrix(rotation(axis, QNT3DCalcAngleAtan2(e1, e2)), 1);
  // With p1 = (3, 4, 0) and the x axis through the origin as target, mode 0 lands p1 on (0, 0, 0)
  // and any other mode on (3, 0, 0), which avoids a slide along the target.
  Math3Point const place =
      mode == 0 ? p2 : QNT3DGetPointProjectionToLine(p1, p2, e2, tolerances.getLinearTolerance());
  result.setVector(place - result * p1);
  return true;
}

bool QNT3DCalcMUC::OptimalTransformation(Math3Point const& p1, Math3Vector const& d1, Math3Point const& a1,
                                         Math3Point const& p2, Math3Vector const& d2, Math3Point const& a2,
                                         QNT3DTransformation& result, QNT3DTolerances const& tolerances) {
  double const mlin = tolerances.getMUCLinearTolerance();
  double const lin = tolerances.getLinearTolerance();
  Math3Vector const e1 = unit(d1, mlin);
  Math3Vector const e2 = unit(d2, mlin);
  // The first motion goes into a local, so the output is still untouched if the reference points
  // turn out not to match.
  QNT3DTransformation onLine;
  OptimalTransformation(p1, e1, p2, e2, onLine, 0, tolerances);
  Math3Point const b = onLine * a1;
  // Both offsets are taken at right angles to the target line, so only the direction around the
  // line counts. How far a1 and a2 lie along the line or away from it plays no part.
  Math3Vector wanted = a2 - QNT3DGetPointProjectionToLine(a2, p2, e2, lin);
  Math3Vector moved = b - QNT3DGetPointProjectionToLine(b, p2, e2, lin);
  bool const hasWanted = wanted.normalize(0);
  bool const hasMoved = moved.normalize(0);
  // With both references on the line there is no direction to match, and the first motion already
  // meets every demand.
  if (!hasWanted && !hasMoved) {
    assignMotion(result, onLine);
    return true;
  }
  if (hasWanted != hasMoved) return false;
  QNT3DTransformation turn;
  // The turn goes from where a1 has landed to where a2 lies, signed about e2. The translation set
  // next keeps p2 fixed, so the turn does not undo the placement of p1. In the product the
  // placement acts first and the turn second.
  turn.setMatrix(rotation(e2, QNT3DCalcAngleOriented(moved, wanted, e2)), 0);
  turn.setVector(p2 - turn * p2);
  assignMotion(result, turn * onLine);
  return true;
}

bool QNT3DCalcMUC::PointPoint(Math3Point const& p, Math3Point const& q, Math3Point const& r, double d,
                              QNT3DTransformation& result) {
  result.makeMatrixIdentical();
  // The shift runs along the line from q to r and leaves |d| between them. With r 10 away and d =
  // 4, q moves 6 towards r; with d = 12 the factor is negative and q backs away by 2. When q and r
  // coincide there is no direction to move along, so q takes the displacement r - p, which leaves
  // it as far from r as it was from p.
  Math3Vector const w = r - q;
  double const length = w.getNorm();
  if (length < kCoincident)
    result.setVector(r - p);
  else
    result.setVector(((length - QNTFabs(d)) / length) * w);
  return true;
}

bool QNT3DCalcMUC::PointLine(Math3Point const& p, Math3Point const& linePoint, Math3Vector const& direction,
                             Math3Point const& r, double d, QNT3DTransformation& result,
                             QNT3DTolerances const& tolerances) {
  double const mlin = tolerances.getMUCLinearTolerance();
  Math3Vector const e = unit(direction, mlin);
  Math3Point const footOfR = foot(r, linePoint, e);
  // Only the foot of r is moved, so the line shifts at right angles to itself. The landing case is
  // caught here because PointPoint would answer it with r - p, which may also contain a slide
  // along the line. For the x axis and a point that went from (0, 2, 0) to the origin, the line
  // moves to y = -2 and keeps its distance of 2.
  if ((footOfR - r).getNorm() >= mlin) return PointPoint(p, footOfR, r, d, result);
  // The point landed on the line: push the line by the point's old offset from it.
  result.setVector(foot(p, linePoint, e) - p);
  return true;
}

bool QNT3DCalcMUC::LinePoint(Math3Point const& linePoint, Math3Vector const& direction, Math3Point const& p,
                             double d, QNT3DTransformation const* drag, QNT3DTransformation& result,
                             QNT3DTolerances const& tolerances) {
  if (!drag) return false;
  Math3Vector const e = unit(direction, tolerances.getMUCLinearTolerance());
  // The dragged line is represented by the foot of p on it, before and after the drag. This
  // ignores any slide of the line along itself, which does not alter its distance to p.
  Math3Point const before = foot(p, linePoint, e);
  Math3Point const after = foot(p, *drag * linePoint, *drag * e);
  return PointPoint(before, p, after, d, result);
}

bool QNT3DCalcMUC::LineLineAngle(Math3Vector const& a, Math3Vector const& b, Math3Point const& c, double value,
                                 Math3Vector const* axis, QNT3DTransformation const* drag, QNT3DTransformation& result,
                                 QNT3DTolerances const& tolerances) {
  if (!drag) return false;
  double const mlin = tolerances.getMUCLinearTolerance();
  double const mang = tolerances.getMUCAngularTolerance();
  Math3Vector const ua = unit(a, mlin);
  Math3Vector const ub = unit(b, mlin);
  // The angle is measured twice against the same unmoved direction ub, once with the old and once
  // with the dragged direction. The difference is what the adjusted line has to make up.
  Math3Vector const dragged = *drag * ua;
  Math3Vector turnAxis = axis ? *axis : ub ^ dragged;
  double before = QNT3DCalcAngle(ua, ub, mang);
  double after = QNT3DCalcAngle(dragged, ub, mang);
  QNT3DRefineAngle(before, mang);
  QNT3DRefineAngle(after, mang);
  // This is only a first guess at the sense of the turn; the check below decides. If the angle was
  // 90 degrees and the drag made it 60, a turn of 30 in the common plane gives either 30 or 90,
  // and the guess is reversed when it does not give 90.
  double const sense = before * value < 0 ? -1.0 : 1.0;
  if (turnAxis.getNorm() > mlin) turnAxis.normalize(mlin);
  result.setMatrix(rotation(turnAxis, (before - after) * sense), 1);
  // The axis fixes the turn's plane but not its sense: take the sense that restores the angle.
  if (QNTFabs(QNT3DCalcAngle(dragged, result * ub, mang) - before) > mang)
    result.setMatrix(rotation(turnAxis, (before - after) * -sense), 1);
  // Choosing the translation as c minus the turned c keeps c fixed. The product reads the output
  // while its translation is still the null one it came in with.
  result.setVector(c - result * c);
  return true;
}

bool QNT3DCalcMUC::LineLineCoinc(Math3Point const& p1, Math3Vector const& d1, Math3Point const& p2,
                                 Math3Vector const& d2, QNT3DTransformation const* drag, QNT3DTransformation& result,
                                 QNT3DTolerances const& tolerances) {
  if (!drag) return false;
  bool const moved = OptimalTransformation(p1, d1, *drag * p1, *drag * d1, result, 0, tolerances);
  // Carrying p2 along with the dragged line may move it further than needed, so it is slid back
  // along the carried line. If the dragged line only moves 5 along itself, the slide of -5 cancels
  // the carry and the adjusted line stays where it is.
  Math3Point const follower = result * p2;
  Math3Point const slid =
      QNT3DGetPointProjectionToLine(p2, follower, result * d2, tolerances.getLinearTolerance());
  result.setVector(result.getVector() + (slid - follower));
  return moved;
}

bool QNT3DCalcMUC::LineCircle(Math3Point const& linePoint, Math3Vector const& direction, Math3Point const& centre,
                              Math3Vector const&, double, QNT3DTransformation const* drag,
                              QNT3DTransformation& result, QNT3DTolerances const& tolerances) {
  if (!drag) return false;
  double const lin = tolerances.getLinearTolerance();
  Math3Vector const e = unit(direction, tolerances.getMUCLinearTolerance());
  Math3Point const movedPoint = *drag * linePoint;
  Math3Vector const movedDirection = *drag * e;
  // The circle is carried rigidly with the line, which keeps the old distance between centre and
  // line, so neither normal nor radius is needed. Both projections lie on the moved line, so their
  // difference is a pure slide along it that brings the centre level with its old position.
  Math3Point const wanted = QNT3DGetPointProjectionToLine(centre, movedPoint, movedDirection, lin);
  if (!OptimalTransformation(linePoint, e, movedPoint, movedDirection, result, 0, tolerances)) return false;
  Math3Point const carried = QNT3DGetPointProjectionToLine(result * centre, movedPoint, movedDirection, lin);
  result.setVector(result.getVector() + (wanted - carried));
  return true;
}

bool QNT3DCalcMUC::CircleLine(Math3Point const& centre, Math3Vector const& normal, Math3Point const& linePoint,
                              Math3Vector const& direction, double radius, QNT3DTransformation const* drag,
                              QNT3DTransformation& result, QNT3DTolerances const& tolerances) {
  if (!drag) return false;
  double const lin = tolerances.getLinearTolerance();
  Math3Vector const m = unit(normal, lin);
  Math3Vector const e = unit(direction, lin);
  Math3Point const movedCentre = *drag * centre;
  Math3Vector const movedNormal = *drag * m;
  // The foot of the moved centre on the line is flattened into the circle's plane to find the side
  // on which the line touches. For centre (0, 0, 0), normal z, radius 5 and foot (0, 8, 3), the
  // offset is (0, 8, 0) and the contact (0, 5, 0).
  Math3Point const lineFoot = QNT3DGetPointProjectionToLine(movedCentre, linePoint, e, lin);
  Math3Vector const offset = QNT3DGetPointProjectionToPlane(lineFoot, movedCentre, movedNormal) - movedCentre;
  double const offsetLength = offset.getNorm();
  // When the line passes straight over the centre the offset gives no side, so the old nearest
  // place on the line is carried along with the circle instead.
  Math3Point const contact = offsetLength < kNullPlacement
                                 ? *drag * QNT3DGetPointProjectionToLine(centre, linePoint, e, lin)
                                 : movedCentre + (radius / offsetLength) * offset;
  // The tangent is perpendicular to both normal and contact radius, and its sign is chosen to
  // agree with the line's direction, so that the line is not turned by more than a right angle.
  // Its length does not matter, since OptimalTransformation normalizes it.
  Math3Vector tangent = movedNormal ^ (contact - movedCentre);
  if (tangent.getNorm() < kNullPlacement)
    tangent = e;
  else if (tangent * e < 0)
    tangent = -tangent;
  return OptimalTransformation(linePoint, e, contact, tangent, result, 1, tolerances);
}

bool QNT3DCalcMUC::CirclePoint(Math3Point const& centre, Math3Vector const& normal, double radius,
                               Math3Point const& p, double d, QNT3DTransformation const& drag,
                               QNT3DTransformation& result, QNT3DTolerances const& tolerances) {
  // The circle is replaced by its point nearest to p after the drag. That point is passed as both
  // the old and the new position, so a p that already lies on the circle gets a null displacement
  // and stays.
  Math3Point const nearest =
      QNT3DGetClosestPointOnCircle(drag * centre, drag * normal, p, radius, tolerances.getMUCLinearTolerance());
  return PointPoint(nearest, p, nearest, d, result);
}

bool QNT3DCalcMUC::PointCircle(Math3Point const& p, double d, Math3Point const& centre, Math3Vector const& normal,
                               double radius, QNT3DTransformation const& drag, QNT3DTransformation& result,
                               QNT3DTolerances const& tolerances) {
  double const mlin = tolerances.getMUCLinearTolerance();
  Math3Point const moved = drag * p;
  Math3Point const nearest = QNT3DGetClosestPointOnCircle(centre, normal, moved, radius, mlin);
  QNT3DTransformation pull;
  PointPoint(p, nearest, moved, d, pull);
  // The rod correction overwrites its motion, while the plain pull is needed again further down,
  // so it works on a copy.
  QNT3DTransformation rod(pull);
  PointRS(nearest, centre, rod, tolerances);
  // The pull sets the distance of a single point, but the turned circle may come closer elsewhere.
  // The distance to the whole circle therefore decides whether this motion is accepted.
  if (QNTFabs(QNT3DCalcPointCircleDistance(moved, rod * centre, rod * normal, radius, mlin) - d) <= mlin) {
    assignMotion(result, rod);
    return true;
  }
  // Moving the circle with the full drag keeps the old distance to the point. Taking this exit
  // also keeps the root further down from getting a negative argument.
  if (radius > d) {
    assignMotion(result, drag);
    return true;
  }
  // Placed around the point: on the new axis at sqrt(d^2 - r^2) from the new centre, every
  // point of the circle lies at d. A zero distance leaves no such placement.
  if (!(d > 0)) return false;
  Math3Point const pulled = pull * nearest;
  Math3Vector u = pulled - moved;
  if (!u.normalize(0)) return false;
  Math3Point const centreFoot = QNT3DGetPointProjectionToLine(centre, pulled, u, mlin);
  Math3Vector const across = centreFoot - centre;
  double const h = across.getNorm();
  // This is the height over the hypotenuse in a right triangle with hypotenuse d and legs radius
  // and sqrt(d^2 - r^2). For d = 5 and radius 3 it is 0.6 * 4 = 2.4: the distance the new centre
  // should have from the line through the point and the pulled place.
  double const wantedOffset = (radius / d) * QNTSqrt(d * d - radius * radius);
  Math3Vector shift;
  if (h > tolerances.getLinearTolerance()) shift = ((h - wantedOffset) / h) * across;
  double const e = (moved - centreFoot).getNorm();
  // The height meets the hypotenuse at r^2 / d from the pulled place, 1.8 in the same example. The
  // new centre then lies 3.2 along u and 2.4 beside it, so 4 from the point and 3 from the pulled
  // place.
  double const q = radius * radius / d;
  Math3Point const newCentre = centre + shift + (d - e - q) * u;
  Math3Vector newNormal = newCentre - moved;
  if (!newNormal.normalize(0)) return false;
  return OptimalTransformation(centre, normal, newCentre, newNormal, result, 0, tolerances);
}

bool QNT3DCalcMUC::LinePlaneDistance(int index, Math3Point const& linePoint, Math3Vector const& direction,
                                     Math3Point const& planePoint, Math3Vector const& normal, double,
                                     QNT3DTransformation const& drag, QNT3DTransformation& result,
                                     QNT3DTolerances const& tolerances) {
  double const lin = tolerances.getLinearTolerance();
  Math3Vector const e = unit(direction, lin);
  Math3Vector const n = unit(normal, lin);
  double const angle = QNT3DCalcAngle(e, n, tolerances.getAngularTolerance());
  // The distance is taken from the undragged geometry and serves as the target. The angle passed
  // on below matters only through its sign.
  double const before = QNT3DCalcPointPlaneDistance(linePoint, planePoint, normal, lin);
  if (index == 0) {
    // The plane turns about its point to keep its angle to the line, then moves across.
    if (!LineLineAngle(e, n, planePoint, angle, nullptr, &drag, result, tolerances)) return false;
    // The turn leaves planePoint fixed, so the turned plane can be measured from it directly. If
    // the distance was 3 and is now 7, the plane moves 4 along its normal and 3 remain.
    Math3Vector const turnedNormal = result * normal;
    double const after = QNT3DCalcPointPlaneDistance(drag * linePoint, planePoint, turnedNormal, lin);
    shiftAlong(result, after - before, turnedNormal);
    return true;
  }
  // The line turns about its point to keep its angle to the plane, then moves across it.
  if (!LineLineAngle(n, e, linePoint, angle, nullptr, &drag, result, tolerances)) return false;
  // Here the line moves and not the plane, so the difference is taken the other way round: from 7
  // back to 3 the line moves by -4 along the dragged normal.
  Math3Vector const movedNormal = drag * normal;
  double const after = QNT3DCalcPointPlaneDistance(linePoint, drag * planePoint, movedNormal, lin);
  shiftAlong(result, before - after, movedNormal);
  return true;
}

bool QNT3DCalcMUC::PlanePlaneDistance(int index, Math3Point const& p1, Math3Vector const& n1, Math3Point const& p2,
                                      Math3Vector const& n2, double, QNT3DTransformation const& drag,
                                      QNT3DTransformation& result, QNT3DTolerances const& tolerances) {
  double const lin = tolerances.getLinearTolerance();
  // From here on the code speaks only of a dragged and an adjusted plane, so both values of index
  // share one path. Points and normals must be swapped together.
  Math3Point const& draggedPoint = index == 0 ? p1 : p2;
  Math3Point const& adjustedPoint = index == 0 ? p2 : p1;
  double const angle = QNT3DCalcAngleAtan2(index == 0 ? n1 : n2, index == 0 ? n2 : n1);
  Math3Vector const a = unit(index == 0 ? n1 : n2, lin);
  Math3Vector const b = unit(index == 0 ? n2 : n1, lin);
  if (!LineLineAngle(a, b, adjustedPoint, angle, nullptr, &drag, result, tolerances)) return false;
  Math3Vector const movedNormal = drag * a;
  // The turn is about adjustedPoint, which therefore stays in place and can be measured against
  // the dragged plane before and after. Going from 2 to 5 gives a shift of -3 along the moved
  // normal.
  double const before = QNT3DCalcPointPlaneDistance(adjustedPoint, draggedPoint, a, lin);
  double const after = QNT3DCalcPointPlaneDistance(adjustedPoint, drag * draggedPoint, movedNormal, lin);
  shiftAlong(result, before - after, movedNormal);
  return true;
}

bool QNT3DCalcMUC::LineLineDistance(int index, Math3Point const& p1, Math3Vector const& d1, Math3Point const& p2,
                                    Math3Vector const& d2, double d, QNT3DTransformation const& drag,
                                    QNT3DTransformation& result, QNT3DTolerances const& tolerances) {
  double const lin = tolerances.getLinearTolerance();
  Math3Point const& draggedPoint = index == 0 ? p1 : p2;
  Math3Point const& adjustedPoint = index == 0 ? p2 : p1;
  Math3Vector const a = unit(index == 0 ? d1 : d2, lin);
  Math3Vector const b = unit(index == 0 ? d2 : d1, lin);
  Math3Point const movedPoint = drag * draggedPoint;
  Math3Vector const movedDirection = drag * a;
  // Unless the lines are parallel, this is the direction of their common perpendicular. The
  // condition below also normalizes it, so it has unit length once that test is passed.
  Math3Vector across = b ^ movedDirection;
  // Parallel after the drag, or too close to parallel for a common perpendicular.
  if (parallelWithin(QNT3DCalcAngleAtan2(b, movedDirection), tolerances.getAngularTolerance()) ||
      !across.normalize(lin))
    return PointLine(draggedPoint, adjustedPoint, b, movedPoint, d, result, tolerances);
  // The plane through the moved line with this normal is parallel to the adjusted line, so the
  // distance of one point to it is the gap between the lines.
  double const gap =
      QNT3DCalcLinePlaneDistance(adjustedPoint, b, movedPoint, across, QNT3DTolerances(lin, 1e-8));
  // The shift keeps the adjusted line on its side: a gap of -10 with d = 4 gives +6 and leaves -4,
  // while a gap of 1 gives +3 and leaves 4. A gap of zero moves the line by d along the
  // perpendicular.
  double const sense = gap < 0 ? 1.0 : -1.0;
  result.setVector(((QNTFabs(gap) - d) * sense / across.getNorm()) * across);
  return true;
}

bool QNT3DCalcMUC::PointRS(Math3Point const& a, Math3Point const& b, QNT3DTransformation& motion,
                           QNT3DTolerances const& tolerances) {
  // The rod runs from a through its centre b to the mirror point, which trails behind the pulled
  // end at fixed length. With a = (2, 0, 0), b at the origin and a pulled to (2, 3, 0), the mirror
  // goes from (-2, 0, 0) to (-1.2, 0.6, 0), still 4 from a. Only the place to which the incoming
  // motion takes a is used; its turn is replaced.
  Math3Point const mirror = b + (b - a);
  Math3Point const moved = motion * a;
  QNT3DTransformation follow;
  PointPoint(a, mirror, moved, (a - mirror).getNorm(), follow);
  Math3Point const movedMirror = follow * mirror;
  return OptimalTransformation(a, a - mirror, moved, moved - movedMirror, motion, 0, tolerances);
}

bool QNT3DCalcMUC::LineRS(Math3Point const& linePoint, Math3Vector const& direction, Math3Point const& centre,
                          QNT3DTransformation& motion, QNT3DTolerances const& tolerances) {
  // Without a direction the set is held at a point only and may turn freely about it, so the rod
  // rule applies.
  if (direction.isNull()) return PointRS(linePoint, centre, motion, tolerances);
  double const mlin = tolerances.getMUCLinearTolerance();
  Math3Point const mirror = centre + (centre - linePoint);
  Math3Vector const e = unit(direction, mlin);
  Math3Point const movedPoint = motion * linePoint;
  Math3Vector const movedDirection = motion * e;
  Math3Point const movedMirror = motion * mirror;
  double const offLine = QNT3DCalcPointLineDistance(movedMirror, movedPoint, movedDirection);
  // A mirror on the moved line would not be shifted by any turn about it, so the incoming motion
  // is kept as it is.
  if (offLine <= mlin) return true;
  // The mirror can only turn about the moved line: take the place on its circle nearest to
  // where the mirror was.
  Math3Point const axisFoot = QNT3DGetPointProjectionToLine(movedMirror, movedPoint, movedDirection, mlin);
  // The circle around the moved line with radius offLine holds every place the mirror can reach by
  // turning about that line. The call below reads only values computed beforehand, so motion can
  // serve as its output.
  Math3Point const place = QNT3DGetClosestPointOnCircle(axisFoot, movedDirection, mirror, offLine, mlin);
  return OptimalTransformation(linePoint, e, mirror, movedPoint, movedDirection, place, motion, tolerances);
}

bool QNT3DCalcMUC::CorrectRS(double const* data, QNT3DGeoRigidSet const* rigidSet, QNT3DTransformation& motion,
                             QNT3DTolerances const& tolerances) {
  // The data must hold at least six numbers, three for the point and three for the vector. A null
  // vector leads LineRS to treat the object as a point, and the shift of the rigid set serves as
  // its centre.
  if (!data || !rigidSet) return false;
  return LineRS(Math3Point(data), Math3Vector(data + 3), Math3Point(rigidSet->getShift()), motion, tolerances);
}
