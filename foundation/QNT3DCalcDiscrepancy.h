#ifndef QNT3DCALCDISCREPANCY_H
#define QNT3DCALCDISCREPANCY_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNTOrientation.h"

class CVectorImp_int;
class QNT3DGeomObject;
class QNT3DGeometryCM;
class QNT3DIntVariable;
class QNT3DSolution;
class QNT3DTransformation;
class QNT3DTransformations;

// How far the geometry is from satisfying a condition, in multiples of the linear tolerance
// (lengths) or the angular tolerance (angles): 1.0 is the limit of satisfaction everywhere.
// A condition without a scale (a side, an orientation or alignment code it cannot use) answers
// 0.0 when it holds and 2.0 when it does not. A variable, when given, supplies the target value
// in place of the constant d. Stateless; nothing here fails.
class QNT3DCalcDiscrepancy {
public:
  QNT3DCalcDiscrepancy() = delete;

  static double PointPointCoincidence(Math3Point const& p1, Math3Point const& p2, QNT3DTolerances const& tolerances);
  static double PointPointDistance(Math3Point const& p1, Math3Point const& p2, double d,
                                   QNT3DTolerances const& tolerances);
  static double PointPointDistanceWhiteBox(Math3Point const& p1, Math3Point const& p2,
                                           QNT3DIntVariable const* variable, double d,
                                           QNT3DTolerances const& tolerances);
  static double PointLineCoincidence(Math3Point const& p, Math3Point const& linePoint, Math3Vector const& direction,
                                     QNT3DTolerances const& tolerances);
  static double PointLineDistance(Math3Point const& p, Math3Point const& linePoint, Math3Vector const& direction,
                                  double d, QNT3DTolerances const& tolerances);
  // Orientation 0 accepts either side, 2 the normal's side, 3 the other; 1 is not decided here.
  static double PointPlaneDistance(Math3Point const& p, Math3Point const& planePoint, Math3Vector const& normal,
                                   QNTOrientation const& orientation, double d, QNT3DTolerances const& tolerances);
  // A point within the linear tolerance of the plane is on either side.
  static double PointPlaneOrientation(Math3Point const& p, Math3Point const& planePoint, Math3Vector const& normal,
                                      QNTOrientation orientation, QNT3DTolerances const& tolerances);
  // The gap to the sphere's surface from outside or from inside.
  static double PointSphereDistance(Math3Point const& p, Math3Point const& centre, double radius, double d,
                                    QNT3DIntVariable const* variable, QNT3DTolerances const& tolerances);
  // Code 2 wants the point outside, 3 inside; on the surface within tolerance either holds.
  static double PointSphereOrientation(Math3Point const& p, Math3Point const& centre, double radius,
                                       QNTOrientation orientation, QNT3DTolerances const& tolerances);
  static double PointCircleDistance(Math3Point const& p, Math3Point const& centre, Math3Vector const& normal,
                                    double radius, double d, QNT3DIntVariable const* variable,
                                    QNT3DTolerances const& tolerances);
  // Alignment 0 accepts both senses, 2 the same direction, 3 opposite ones; 1 is not decided here.
  static double Parallelism(Math3Vector const& u, Math3Vector const& w, QNTAlignment const& alignment,
                            QNT3DTolerances const& tolerances);
  static double Orthogonality(Math3Vector const& u, Math3Vector const& w, QNT3DTolerances const& tolerances);
  // Compares magnitudes: the lines' angle carries no sense.
  static double LineLineAngle(Math3Vector const& u, Math3Vector const& w, double angle,
                              QNT3DTolerances const& tolerances);
  // The angle from u to w about the axis, both lines perpendicular to it; a null axis falls
  // back to the unoriented angle.
  static double LineLinePlanarAngle(Math3Vector const& u, Math3Vector const& w, Math3Vector const& axis, double angle,
                                    QNT3DTolerances const& tolerances);
  // One point on the other's axis and the axes parallel.
  static double Concentricity(Math3Point const& p1, Math3Vector const& u, Math3Point const& p2, Math3Vector const& w,
                              QNTAlignment const& alignment, QNT3DTolerances const& tolerances);
  static double LineLineCoincidence(Math3Point const& p1, Math3Vector const& u, Math3Point const& p2,
                                    Math3Vector const& w, QNTAlignment const& alignment,
                                    QNT3DTolerances const& tolerances);
  // Signed: negative when the lines are closer than the target (the geometry takes the absolute value).
  static double LineLineDistance(Math3Point const& q1, Math3Vector const& u, Math3Point const& q2,
                                 Math3Vector const& w, double d, QNT3DIntVariable const* variable,
                                 QNT3DTolerances const& tolerances);
  // The help points must lie d apart, each the foot of the other on its circle.
  static double CircleCircleDistance(Math3Point const& centre1, Math3Vector const& normal1, double radius1,
                                     Math3Point const& centre2, Math3Vector const& normal2, double radius2,
                                     Math3Point const& helpPoint1, Math3Point const& helpPoint2, double d,
                                     QNT3DTolerances const& tolerances);
  // Whether each plane lies on its required side of the other; a point on the other plane
  // satisfies both sides. No tolerance.
  static bool PlanePlaneOrientation(Math3Point const& q1, Math3Vector const& normal1, Math3Point const& q2,
                                    Math3Vector const& normal2, QNTOrientation orientation1,
                                    QNTOrientation orientation2);

  // Validation of a move under constraints: the moved items name objects of the geometry
  // (k < number of objects) or rigid sets (k - number of objects), the targets hold one motion
  // per item and the solution one per rigid set. 0.0 means no objection, 2.0 rejects the
  // solution. Missing inputs raise no objection; an item that cannot be read, or counts that do
  // not cover the items, reject.
  static double MUCsolution(QNT3DGeometryCM const* geometry, CVectorImp_int const& items,
                            QNT3DTransformations const* targets, QNT3DSolution const& solution);
  // The second stage, which compares the motions themselves instead of object positions.
  static double MUCvalidatorCase2(QNT3DGeometryCM const* geometry, CVectorImp_int const& items,
                                  QNT3DTransformations const* targets, QNT3DSolution const& solution);

  // The object at (p, v) against the same object at (pOther, vOther): the distance by its kind
  // (across a line's or cylinder's axis, across a plane, else between the points) and the
  // angle of the vectors; both 0 when both are within tolerance.
  static void getObjectPositionDiscrepancies(Math3Point const& p, Math3Vector const& v, Math3Point const& pOther,
                                             Math3Vector const& vOther, double& angle, double& distance,
                                             int objectType, QNT3DTolerances const& tolerances);
  // Adds how far the target is from the current place (A) and from the solution's place (B)
  // of the object; a flag falls when its discrepancy exceeds a tolerance.
  static void getObjectMUCdiscrepancies(QNT3DGeomObject const& object, QNT3DTransformation const& solutionMotion,
                                        QNT3DTransformation const& target, QNT3DTolerances const& tolerances,
                                        double& sumA, double& sumB, bool& flagA, bool& flagB);
  // The same sums from the motions: the target's own size (A) and the solution's difference
  // from the target (B), with P a point of the moved item.
  static void getMUCdiscrepanciesCase2(QNT3DTransformation const& solutionMotion, QNT3DTransformation const& target,
                                       Math3Point const& point, QNT3DTolerances const& tolerances, double& sumA,
                                       double& sumB, bool& flagA, bool& flagB);
};

#endif
