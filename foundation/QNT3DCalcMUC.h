#ifndef QNT3DCALCMUC_H
#define QNT3DCALCMUC_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"

class QNT3DGeoRigidSet;

// Closed-form moves under constraints: when one object is dragged by a known motion (the drag),
// the motion of a neighbour (the adjusted object) that makes one constraint between them hold
// again. Names list the dragged kind first and the adjusted kind second. Geometry is given as it
// was before the drag; directions need not be unit. The output motion must enter as a fresh
// transformation (identity, null translation): moves that write only the translation rely on it.
// True when the output was written as a valid move; a null drag pointer is no move (false).
class QNT3DCalcMUC {
public:
  QNT3DCalcMUC() = delete;

  // The motion that turns the line (p1, d1) onto the direction of d2: mode 0 takes p1 onto p2,
  // any other mode onto the nearest place of the target line. Parallel directions turn about
  // (1, 0, 0).
  static bool OptimalTransformation(Math3Point const& p1, Math3Vector const& d1, Math3Point const& p2,
                                    Math3Vector const& d2, QNT3DTransformation& result, int mode,
                                    QNT3DTolerances const& tolerances);
  // As above (mode 0), then turned about the target line so that the reference point a1 comes
  // into the half-plane of a2. False, result unchanged, when exactly one reference lies on its line.
  static bool OptimalTransformation(Math3Point const& p1, Math3Vector const& d1, Math3Point const& a1,
                                    Math3Point const& p2, Math3Vector const& d2, Math3Point const& a2,
                                    QNT3DTransformation& result, QNT3DTolerances const& tolerances);
  // Dragged point p now at r, adjusted point q: q moves towards r to the distance |d|, or
  // follows the drag's displacement when r reaches it. A pure translation.
  static bool PointPoint(Math3Point const& p, Math3Point const& q, Math3Point const& r, double d,
                         QNT3DTransformation& result);
  // Dragged point p now at r, adjusted line (linePoint, direction): the line moves across
  // itself towards r; a point that lands on the line pushes it by the point's old offset.
  static bool PointLine(Math3Point const& p, Math3Point const& linePoint, Math3Vector const& direction,
                        Math3Point const& r, double d, QNT3DTransformation& result,
                        QNT3DTolerances const& tolerances);
  static bool LinePoint(Math3Point const& linePoint, Math3Vector const& direction, Math3Point const& p, double d,
                        QNT3DTransformation const* drag, QNT3DTransformation& result,
                        QNT3DTolerances const& tolerances);
  // The adjusted line (direction b through c) turns about c, about the given axis or else the
  // one across b and the dragged direction, until its angle to the dragged line is again the
  // angle before the drag. The value enters only through its sign.
  static bool LineLineAngle(Math3Vector const& a, Math3Vector const& b, Math3Point const& c, double value,
                            Math3Vector const* axis, QNT3DTransformation const* drag, QNT3DTransformation& result,
                            QNT3DTolerances const& tolerances);
  // The adjusted line follows the dragged one and slides along itself to its initial point's foot.
  static bool LineLineCoinc(Math3Point const& p1, Math3Vector const& d1, Math3Point const& p2, Math3Vector const& d2,
                            QNT3DTransformation const* drag, QNT3DTransformation& result,
                            QNT3DTolerances const& tolerances);
  static bool LineCircle(Math3Point const& linePoint, Math3Vector const& direction, Math3Point const& centre,
                         Math3Vector const& normal, double radius, QNT3DTransformation const* drag,
                         QNT3DTransformation& result, QNT3DTolerances const& tolerances);
  // The adjusted line turns and moves onto a tangent of the dragged circle.
  static bool CircleLine(Math3Point const& centre, Math3Vector const& normal, Math3Point const& linePoint,
                         Math3Vector const& direction, double radius, QNT3DTransformation const* drag,
                         QNT3DTransformation& result, QNT3DTolerances const& tolerances);
  static bool CirclePoint(Math3Point const& centre, Math3Vector const& normal, double radius, Math3Point const& p,
                          double d, QNT3DTransformation const& drag, QNT3DTransformation& result,
                          QNT3DTolerances const& tolerances);
  // The circle is pulled at its point nearest to the dragged point; when that cannot keep the
  // distance, it moves with the point (radius above d) or is placed around it (false for a
  // degenerate placement).
  static bool PointCircle(Math3Point const& p, double d, Math3Point const& centre, Math3Vector const& normal,
                          double radius, QNT3DTransformation const& drag, QNT3DTransformation& result,
                          QNT3DTolerances const& tolerances);
  // index 0 drags the line, 1 the plane; the distance before the drag is kept, not the value.
  static bool LinePlaneDistance(int index, Math3Point const& linePoint, Math3Vector const& direction,
                                Math3Point const& planePoint, Math3Vector const& normal, double value,
                                QNT3DTransformation const& drag, QNT3DTransformation& result,
                                QNT3DTolerances const& tolerances);
  // index 0 drags the first plane; the distance before the drag is kept, not the value.
  static bool PlanePlaneDistance(int index, Math3Point const& p1, Math3Vector const& n1, Math3Point const& p2,
                                 Math3Vector const& n2, double value, QNT3DTransformation const& drag,
                                 QNT3DTransformation& result, QNT3DTolerances const& tolerances);
  // index 0 drags the first line; the adjusted line moves along the common perpendicular to
  // the distance d.
  static bool LineLineDistance(int index, Math3Point const& p1, Math3Vector const& d1, Math3Point const& p2,
                               Math3Vector const& d2, double d, QNT3DTransformation const& drag,
                               QNT3DTransformation& result, QNT3DTolerances const& tolerances);
  // Corrects the motion of a rigid set pulled at point a like a rod through its centre b.
  static bool PointRS(Math3Point const& a, Math3Point const& b, QNT3DTransformation& motion,
                      QNT3DTolerances const& tolerances);
  // Corrects the motion of a rigid set pulled at a line: it turns about the moved line so that
  // its centre's mirror stays nearest to where it was.
  static bool LineRS(Math3Point const& linePoint, Math3Vector const& direction, Math3Point const& centre,
                     QNT3DTransformation& motion, QNT3DTolerances const& tolerances);
  // data: the adjusted object's point, then its vector. False without a rigid set or data.
  static bool CorrectRS(double const* data, QNT3DGeoRigidSet const* rigidSet, QNT3DTransformation& motion,
                        QNT3DTolerances const& tolerances);
};

#endif
