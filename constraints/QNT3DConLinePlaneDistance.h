#ifndef QNT3DCONLINEPLANEDISTANCE_H
#define QNT3DCONLINEPLANEDISTANCE_H

#include "constraints/QNT3DConDimensional.h"
#include "model/QNT3DGeomIntConstraint.h"

// A line (argument 0) parallel to a plane (argument 1) at a distance: on the normal's side for
// orientation '+', on the other for '-', on either for none. The value may be carried by a
// variable of the geometry.
class QNT3DConLinePlaneDistance : public QNT3DConDimensional<QNT3DGeomIntConstraint> {
public:
  QNT3DConLinePlaneDistance(QNT3DContextOptions const& options, double value);
  QNT3DConLinePlaneDistance(QNT3DConLinePlaneDistance const& other);
  ~QNT3DConLinePlaneDistance() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  // The larger of the line's deviation from parallel (over angTol) and its point's distance
  // error (over linTol); 2.0 when an argument is missing or the orientation is undecided.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Decides orientation 1 of the line from its side of the plane: none when it lies in the
  // plane or is not parallel to it.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override;
  // The orthogonality (unless the line is parallel by construction) and the distance.
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // The slack of a free side, unless the distance is a fixed zero.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  bool whiteBoxVariableIsPositive() const override;

  static char const* _stype;
  static int _nLnPlDistances;
};

#endif
