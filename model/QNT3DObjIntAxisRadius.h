#ifndef QNT3DOBJINTAXISRADIUS_H
#define QNT3DOBJINTAXISRADIUS_H

#include "model/QNT3DGeomIntObject.h"

// What the internal circle and cylinder share: a point on an axis (the centre, the axis point),
// the axis (the normal, the axis direction), six own variables, and a radius about the axis
// that is a datum or, while it is listed as free parameter 6, a pair of model variables. The
// two kinds differ in their fixation.
class QNT3DObjIntAxisRadius : public QNT3DGeomIntObject {
public:
  ~QNT3DObjIntAxisRadius() override;

  bool supportsMeasureMode() const override;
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
  unsigned int CMGetVarNum(bool translationOnly) const override;
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise) override;
  // A solved radius below 0 is kept as 0.0.
  bool updateParamsOfObject(CVectorImp_double const& values) override;
  unsigned int DOFRRGetVarNum() const override;
  bool DOFRRSetupVars(unsigned int* variables, double* bounds, double* values, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances) override;

protected:
  explicit QNT3DObjIntAxisRadius(QNT3DContextOptions const& options);
  QNT3DObjIntAxisRadius(QNT3DObjIntAxisRadius const& other);

private:
  Math3Point point_;
  Math3Vector axis_;
  double radius_;
};

#endif
