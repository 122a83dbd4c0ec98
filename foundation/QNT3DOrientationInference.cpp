/*
 * Fills in undecided side and alignment codes for planes and directions, and reports whether the
 * codes agree. Code 0 means undecided; 2 stands for the positive side or for the same direction, 3
 * for the other side or the opposite direction. Codes already set take precedence, further ones
 * are derived from them where possible, and geometry decides the rest. The code arguments are read
 * and written in place, so the order of the steps determines which source wins.
 */
#include "foundation/QNT3DOrientationInference.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomObject.h"

namespace {

// Everything except 2 maps to 2, including 0, so callers pass a code that is already decided. It
// serves alignment codes as well, which use the same pair.
QNTOrientation opposite(QNTOrientation orientation) { return orientation == 2 ? 3 : 2; }

QNTAlignment alignmentOf(Math3Vector const& a, Math3Vector const& b) { return a * b > 0 ? 2 : 3; }

// There is no undecided answer here, so the callers first check that the planes are a real
// distance apart.
QNTOrientation sideOf(Math3Point const& p, Math3Point const& planePoint, Math3Vector const& normal,
                      QNT3DTolerances const& tolerances) {
  return QNT3DCalcPointPlaneDistance(p, planePoint, normal, tolerances) > 0 ? 2 : 3;
}

// An unset orientation copied from the other one through the alignment: facing planes share
// the side code when reversed, take opposite codes when aligned.
void orientationFromOther(QNTOrientation& unset, QNTOrientation other, QNTAlignment alignment) {
  if (unset != 0 || other == 0) return;
  if (alignment == 3)
    unset = other;
  else if (alignment == 2)
    unset = opposite(other);
}

}  // namespace

QNTOrientation QNT3DCalcOrientationForPointPlaneDistance(Math3Point const& p, Math3Point const& planePoint,
                                                         Math3Vector const& normal, double tolerance) {
  double const height = (p - planePoint) * normal;
  if (QNTFabs(height) < tolerance) return 0;
  return height > 0 ? 2 : 3;
}

bool QNT3DCalcAlignmentFromOrientationsForPlPlDistance(QNTAlignment& alignment, QNTOrientation orientation1,
                                                       QNTOrientation orientation2) {
  // With both normals (0, 0, 1), plane 1 at height 5 and plane 2 at 0, the first point is above
  // plane 2 (code 2) and the second below plane 1 (code 3): different codes mean aligned normals.
  if (alignment == 0 && orientation1 != 0 && orientation2 != 0) alignment = orientation1 != orientation2 ? 2 : 3;
  return alignment != 0;
}

bool QNT3DCalcIrrelevantOrientationsForPlPlDistance(QNT3DGeomObject const* plane1, QNT3DGeomObject const* plane2,
                                                    QNTOrientation& orientation1, QNTOrientation& orientation2,
                                                    QNTAlignment& alignment, double value,
                                                    QNT3DTolerances const& tolerances) {
  if (!plane1 || !plane2) return false;
  Math3Point const p1 = plane1->point();
  Math3Vector const n1 = plane1->vector();
  Math3Point const p2 = plane2->point();
  Math3Vector const n2 = plane2->vector();
  double const dot = n1 * n2;
  double const lin = tolerances.getLinearTolerance();

  QNT3DCalcAlignmentFromOrientationsForPlPlDistance(alignment, orientation1, orientation2);
  // Planes at a distance that stand nearly perpendicular keep their alignment undecided.
  double const perpendicularBand = QNTMin(tolerances.getAngularTolerance(), QNT3DTolerances::QNT3DSmallAngularLimit);
  if (alignment == 0 && (value < lin || QNTFabs(dot) > perpendicularBand)) alignment = alignmentOf(n1, n2);

  // Each side is first derived from the other and measured only if that fails, so a derived pair
  // agrees with the alignment by construction. When the distance is below the tolerance nothing is
  // measured, and two unset sides stay 0.
  orientationFromOther(orientation1, orientation2, alignment);
  if (orientation1 == 0 && value >= lin) orientation1 = sideOf(p1, p2, n2, tolerances);
  orientationFromOther(orientation2, orientation1, alignment);
  if (orientation2 == 0 && value >= lin) orientation2 = sideOf(p2, p1, n1, tolerances);
  // With both sides now known, this settles an alignment that the perpendicular band left open.
  QNT3DCalcAlignmentFromOrientationsForPlPlDistance(alignment, orientation1, orientation2);

  if (orientation1 == 0 || orientation2 == 0) return true;
  // Derived codes cannot clash, so these two tests fail only when the caller supplied all three
  // codes and they contradict each other.
  if (alignment == 3 && orientation1 != orientation2) return false;
  if (alignment == 2 && orientation1 == orientation2) return false;
  return true;
}

bool QNT3DCalcAlignmentsForTwoParallelisms(Math3Vector const& a1, Math3Vector const& b1, Math3Vector const& a2,
                                           Math3Vector const& b2, QNTAlignment& alignment1,
                                           QNTAlignment& alignment2, double tolerance, double& angle1,
                                           double& angle2, unsigned char& sameAngle,
                                           unsigned char& supplementaryAngle) {
  angle1 = QNT3DCalcAngle(a1, a2, tolerance);
  angle2 = QNT3DCalcAngle(b1, b2, tolerance);
  bool const same = QNTFabs(angle1 - angle2) < tolerance;
  bool const supplementary = QNTFabs(angle1 + angle2 - QNTPI) < tolerance;
  sameAngle = same ? 1 : 0;
  supplementaryAngle = supplementary ? 1 : 0;
  // The angles and both flags are already written at this point, while the alignments are still
  // untouched.
  if (!same && !supplementary) return false;

  // Code 1 is replaced by the measured alignment before the steps below, which may derive the
  // other alignment from it.
  if (alignment1 == 1) alignment1 = alignmentOf(a1, b1);
  if (alignment2 == 1) alignment2 = alignmentOf(a2, b2);
  bool const both = same && supplementary;
  // Where both relations hold (perpendicular pairs) the angles tell nothing: take the geometry.
  if (alignment1 == 0) {
    if (alignment2 == 0 || both)
      alignment1 = alignmentOf(a1, b1);
    else if (supplementary)
      alignment1 = opposite(alignment2);
    else
      alignment1 = alignment2 == 2 ? 2 : 3;
  }
  if (alignment2 == 0) {
    if (both)
      alignment2 = alignmentOf(a2, b2);
    else if (supplementary)
      alignment2 = opposite(alignment1);
    else
      alignment2 = alignment1 == 2 ? 2 : 3;
  }
  // At right angles reversing a direction leaves the angle unchanged, so no combination of
  // alignments can be ruled out.
  if (both) return true;
  if (same) return alignment1 == alignment2;
  return alignment1 != alignment2;
}
