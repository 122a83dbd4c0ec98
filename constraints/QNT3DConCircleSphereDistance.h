#ifndef QNT3DCONCIRCLESPHEREDISTANCE_H
#define QNT3DCONCIRCLESPHEREDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "foundation/QNTProjectionMode.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

class QNT3DConGenEqObject;

// A circle (argument 0) at a distance from a sphere (argument 1): the stored value, or a
// variable of the geometry when one is bound. The circle is measured by itself ("S"), its axis
// line ("C" and 0) or its centre (3); the sphere by its surface ("S") or its centre. Between
// the circle and the surface the distance is a minimal one: the circle's point nearest to or
// farthest from the sphere's centre, with an inequality that keeps the opposite point from
// coming closer where that is needed. Help point 0 lies on the circle, 1 on the sphere. The
// cartesian model alone gives equations.
class QNT3DConCircleSphereDistance : public QNT3DConDimensional<QNT3DGeomIntConstraintWithHelpPoints> {
public:
  QNT3DConCircleSphereDistance(QNT3DContextOptions const& options, double value);
  QNT3DConCircleSphereDistance(QNT3DConCircleSphereDistance const& other);
  ~QNT3DConCircleSphereDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing, for an undecided side of the surface and for the pairs
  // without a measure.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // Only a fixed distance inside the surface can be out of reach.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  bool supportsMeasureMode() const override;
  bool whiteBoxVariableIsPositive() const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Decides the side of the surface (o0 '+' outside, '-' inside) when it is 0 or still "0";
  // false for a missing argument or a circle measured at its help point.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  // Help point 0 at the circle's point nearest to the sphere's centre, help point 1 on the
  // sphere's radius through it.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // No reduced form: the reduced model is not built.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // No move.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;

  // The circle's point that a fixed distance d to the surface can be measured at: a far point
  // is given up for the near one outside ('+') when d > r or r > R, inside ('-') when
  // d > R - r; a near point inside for the far one when d > min(R, r).
  static void ChangeProjModeIfInconsistent(double r, double R, double d, QNTOrientation orientation,
                                           QNTProjectionMode& mode);
  // Whether the opposite circle point needs the inequality that keeps it from coming closer:
  // not outside at the near point, not inside at the near point of a circle at least as large
  // as the sphere, not inside at the far point.
  static bool NeedInequalityForMinimalDistance(double r, double R, double d, QNTOrientation orientation,
                                               QNTProjectionMode mode);

  static char const* _stype;
  static int _nCircSphDistances;

private:
  // The circle's near or far point H at its distance from the surface, and the inequality on
  // the opposite point.
  bool curveSurfaceEquations(bool translationOnly, QNT3DEquations& equations, QNT3DConGenEqObject const& circle,
                             QNT3DConGenEqObject const& sphere, unsigned int k, QNT3DTolerances const& tolerances,
                             bool normalise) const;
  // |H2 - C|^2 - (s d + R)^2 + sigma^2 = 0 for the opposite point H2 = 2c - H.
  bool oppositePointInequality(QNT3DEquations& equations, QNT3DConGenEqObject const& circle,
                               QNT3DConGenEqObject const& sphere, unsigned int h, Math3Point const& start,
                               unsigned int k, QNT3DTolerances const& tolerances, bool normalise) const;
  // The pairs that only the help points or the centres measure; true also when nothing applies.
  bool helpPointEquations(bool translationOnly, QNT3DEquations& equations, QNT3DConGenEqObject const& circle,
                          QNT3DConGenEqObject const& sphere, QNT3DTolerances const& tolerances, bool normalise) const;
  // (s d + R) for the surface, d for the centre; s is -1 inside and +1 otherwise.
  double side() const;
};

#endif
