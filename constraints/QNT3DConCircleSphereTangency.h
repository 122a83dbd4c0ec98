/*
 * Declares the contact constraint between a circle and a sphere, which is solved in the cartesian
 * model either at its help points or, with none in use, through the sphere's section by the
 * circle's plane.
 */
#ifndef QNT3DCONCIRCLESPHERETANGENCY_H
#define QNT3DCONCIRCLESPHERETANGENCY_H

#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// A circle (argument 0) touching a sphere (argument 1) at one point without crossing it.
class QNT3DConCircleSphereTangency : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit QNT3DConCircleSphereTangency(QNT3DContextOptions const& options);
  QNT3DConCircleSphereTangency(QNT3DConCircleSphereTangency const& other);
  ~QNT3DConCircleSphereTangency() override;

  char const* stype() const override;
  int nObjects() const override;
  ConstraintType type() const override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  // 2.0 when an argument is missing or the geometry cannot be judged.
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  // Never true, whatever the radii.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  // Leaves the help points unchanged when an argument is missing.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  // Makes no move: returns false and leaves x and other untouched.
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  // Must be asked with the same help point flags as CMGenEquations, which fills exactly these
  // unknowns.
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;

  static char const* _stype;
  // Live objects, copies included; nObjects returns it.
  static int _nCirSphTangency;

private:
  // Needs at least one help point in use and both arguments present with valid first indices,
  // which CMGenEquations checks beforehand.
  bool helpPointEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                          bool normalise) const;
  // Relies on the same checks of arguments and indices.
  bool sectionEquations(bool translationOnly, QNT3DEquations& equations) const;
};

#endif
