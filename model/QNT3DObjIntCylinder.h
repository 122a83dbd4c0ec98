#ifndef QNT3DOBJINTCYLINDER_H
#define QNT3DOBJINTCYLINDER_H

#include "model/QNT3DGeomIntObject.h"

// A cylinder of the cartesian model: a point of the axis and the axis direction, six own
// variables, and a radius that is a datum or, while it is listed as free parameter 6, a pair
// of model variables.
class QNT3DObjIntCylinder : public QNT3DGeomIntObject {
public:
  explicit QNT3DObjIntCylinder(QNT3DContextOptions const& options);
  QNT3DObjIntCylinder(QNT3DObjIntCylinder const& other);
  ~QNT3DObjIntCylinder() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int typeAPI() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
  double radius() const override;
  void setRadius(double radius) override;
  bool isRadiusFixed() const override;
  void fixRadius(unsigned char fixed) override;
  Math3Point point() const override;
  Math3Vector vector() const override;
  void setPoint(double x, double y, double z) override;
  void setVector(double x, double y, double z) override;
  void setPoint(Math3Point const& point) override;
  void setVector(Math3Vector const& vector) override;
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  bool normalizeVector(double tolerance) override;
  double getParam(unsigned int i) const override;
  void setParam(unsigned int i, double value) override;
  QNT3DGeomIntObject* cloneInt() const override;
  unsigned int CMGetVarNum(bool translationOnly) const override;
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise) override;
  // Keeps the axis point on its present axis, as a fixed line does; nothing for a degenerate
  // axis, which is fixed whole instead.
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;
  // A solved radius below 0 is kept as 0.0.
  bool updateParamsOfObject(CVectorImp_double const& values) override;
  unsigned int DOFRRGetVarNum() const override;
  bool DOFRRSetupVars(unsigned int* variables, double* bounds, double* values, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances) override;

  static int _nCylinders;

private:
  Math3Point axisPoint_;
  Math3Vector axis_;
  double radius_;
};

#endif
