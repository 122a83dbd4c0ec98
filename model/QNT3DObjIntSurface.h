#ifndef QNT3DOBJINTSURFACE_H
#define QNT3DOBJINTSURFACE_H

#include <memory>

#include "model/QNT3DGeomIntObject.h"

// A free-form surface of the cartesian model: its whole geometry is its black box, which the
// constraints on the surface evaluate in their own equations. The surface owns no variables and
// stays out of the object equations, the fixation and the moving-under-constraints objective.
class QNT3DObjIntSurface : public QNT3DGeomIntObject {
public:
  explicit QNT3DObjIntSurface(QNT3DContextOptions const& options);
  // The copy holds its own copy of the box.
  QNT3DObjIntSurface(QNT3DObjIntSurface const& other);
  ~QNT3DObjIntSurface() override;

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
  // All bits set: no own variables, every caller skips the surface.
  unsigned int CMGetVarNum(bool translationOnly) const override;
  bool CMGenObjFunction(bool translationOnly, QNT3DEquationQuadratic* objective, double const* targets,
                        unsigned int first) override;
  // Adds nothing; false without a box, which the model cannot work with.
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise) override;
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  // False, first and last untouched: the surface has no fixation of its own.
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;

  static int _nSurfaces;

private:
  std::unique_ptr<QNT3DBlackBox> box_;
};

#endif
