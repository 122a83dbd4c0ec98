#ifndef QNT3DOBJINTFREEFORM_H
#define QNT3DOBJINTFREEFORM_H

#include <memory>

#include "model/QNT3DGeomIntObject.h"

// What the internal curve and surface share: their whole geometry is their black box, which
// the constraints on them evaluate in their own equations. They own no variables and stay out
// of the object equations, the fixation and the moving-under-constraints objective.
class QNT3DObjIntFreeForm : public QNT3DGeomIntObject {
public:
  ~QNT3DObjIntFreeForm() override;

  bool supportsMeasureMode() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
  // Moves the box's placement; nothing without a box.
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  QNT3DBlackBox* blackBox() override;
  QNT3DBlackBox const* blackBox() const override;
  void setBlackBox(QNT3DBlackBox* box) override;
  // All bits set: no own variables, every caller skips the object.
  unsigned int CMGetVarNum(bool translationOnly) const override;
  bool CMGenObjFunction(bool translationOnly, QNT3DEquationQuadratic* objective, double const* targets,
                        unsigned int first) override;
  // Adds nothing; false without a box, which the model cannot work with.
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise) override;
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  // False, first and last untouched: the object has no fixation of its own.
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;

protected:
  explicit QNT3DObjIntFreeForm(QNT3DContextOptions const& options);
  // The copy holds its own copy of the box.
  QNT3DObjIntFreeForm(QNT3DObjIntFreeForm const& other);

private:
  std::unique_ptr<QNT3DBlackBox> box_;
};

#endif
