#ifndef QNT3DCONSPHERESPHEREDISTANCE_H
#define QNT3DCONSPHERESPHEREDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

class QNT3DConGenEqObject;

// A distance between two spheres (arguments 0 and 1), each measured at its centre or at its
// surface (its measure mode); at a surface the orientations say on which side of each surface
// the measured segment lies. Help points on the spheres, when the caller gave them, carry the
// segment's end points.
class QNT3DConSphereSphereDistance : public QNT3DConDimensional<QNT3DGeomIntConstraintWithHelpPoints> {
public:
  QNT3DConSphereSphereDistance(QNT3DContextOptions const& options, double value);
  QNT3DConSphereSphereDistance(QNT3DConSphereSphereDistance const& other);
  ~QNT3DConSphereSphereDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing, an orientation is still undecided or the modes cannot be
  // measured.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // A fixed value that no configuration of two fixed spheres can reach.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  bool supportsMeasureMode() const override;
  bool whiteBoxVariableIsPositive() const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  // Both help points on the faces that look at each other, whether in use or not.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  // One centre distance, the one the full model's equations imply for the modes and sides.
  // Refused where the reduced model cannot say the same: a help point in use, a bound variable
  // with an argument at its surface, a hidden mode, or sides the full model refuses.
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // Help points first (three unknowns each), then what the centres' equations take.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;

  static char const* _stype;
  static int _nSphSphDistances;

private:
  // 1 done, 0 failed, -1 the help points leave the distance to the centres' equations.
  int helpPointEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                         bool normalise) const;
  bool centreEquations(QNT3DEquations& equations, unsigned int counter, QNT3DTolerances const& tolerances,
                       bool normalise) const;
  bool oneSurfaceEquations(QNT3DEquations& equations, unsigned int counter, unsigned int surface,
                           QNT3DTolerances const& tolerances, bool normalise) const;
  bool twoSurfacesEquations(QNT3DEquations& equations, unsigned int counter, QNT3DTolerances const& tolerances,
                            bool normalise) const;
  // From the help point's view H to the other sphere (index 0 or 1): its centre, or its surface
  // when that sphere is measured there.
  bool fromHelpPoint(QNT3DEquations& equations, QNT3DConGenEqObject const& H, unsigned int other,
                     QNT3DTolerances const& tolerances) const;
  // |P - Q| = v, or the coincidence for a zero fixed value; never normalised.
  bool pointsAtValue(QNT3DEquations& equations, QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& Q,
                     QNT3DTolerances const& tolerances) const;
  double centreDiscrepancy(QNT3DTolerances const& tolerances) const;
  unsigned int centreUnknowns() const;
};

#endif
