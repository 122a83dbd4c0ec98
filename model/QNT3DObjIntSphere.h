#ifndef QNT3DOBJINTSPHERE_H
#define QNT3DOBJINTSPHERE_H

#include "model/QNT3DGeomIntObject.h"

// A sphere of the cartesian model: its centre, three own variables, and a radius (parameter 3)
// that is a datum or, while it is listed as free parameter 3, a pair of model variables.
class QNT3DObjIntSphere : public QNT3DGeomIntObject {
public:
  explicit QNT3DObjIntSphere(QNT3DContextOptions const& options);
  QNT3DObjIntSphere(QNT3DObjIntSphere const& other);
  ~QNT3DObjIntSphere() override;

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
  void setPoint(double x, double y, double z) override;
  void setPoint(Math3Point const& point) override;
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  double getParam(unsigned int i) const override;
  void setParam(unsigned int i, double value) override;
  QNT3DGeomIntObject* cloneInt() const override;
  unsigned int CMGetVarNum(bool translationOnly) const override;
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise) override;
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;
  // A solved radius below 0 is kept as 0.0.
  bool updateParamsOfObject(CVectorImp_double const& values) override;
  unsigned int DOFRRGetVarNum() const override;
  bool DOFRRSetupVars(unsigned int* variables, double* bounds, double* values, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances) override;

  static int _nSpheres;

private:
  Math3Point centre_;
  double radius_;
};

#endif
