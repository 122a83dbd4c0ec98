#ifndef QNT3DOBJINTCURVE_H
#define QNT3DOBJINTCURVE_H

#include <memory>

#include "model/QNT3DGeomIntObject.h"

// A free-form curve of the cartesian model: its whole geometry is its black box, which the
// constraints on the curve evaluate in their own equations. The curve owns no variables and
// stays out of the object equations, the fixation and the moving-under-constraints objective.
class QNT3DObjIntCurve : public QNT3DGeomIntObject {
public:
  explicit QNT3DObjIntCurve(QNT3DContextOptions const& options);
  // The copy holds its own copy of the box.
  QNT3DObjIntCurve(QNT3DObjIntCurve const& other);
  ~QNT3DObjIntCurve() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int typeAPI() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
  // Moves the box's placement; nothing without a box.
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  QNT3DBlackBox* blackBox() override;
  QNT3DBlackBox const* blackBox() const override;
  void setBlackBox(QNT3DBlackBox* box) override;
  QNT3DGeomIntObject* cloneInt() const override;
  // All bits set: no own variables, every caller skips the curve.
  unsigned int CMGetVarNum(bool translationOnly) const override;
  bool CMGenObjFunction(bool translationOnly, QNT3DEquationQuadratic* objective, double const* targets,
                        unsigned int first) override;
  // Adds nothing; false without a box, which the model cannot work with.
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise) override;
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  // False, first and last untouched: the curve has no fixation of its own.
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;

  static int _nCurves;

private:
  std::unique_ptr<QNT3DBlackBox> box_;
};

#endif
