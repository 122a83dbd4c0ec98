#ifndef QNT3DOBJINTPLANE_H
#define QNT3DOBJINTPLANE_H

#include "model/QNT3DGeomIntObject.h"

// A plane of the cartesian model: a point and a normal, six own variables.
class QNT3DObjIntPlane : public QNT3DGeomIntObject {
public:
  explicit QNT3DObjIntPlane(QNT3DContextOptions const& options);
  QNT3DObjIntPlane(QNT3DObjIntPlane const& other);
  ~QNT3DObjIntPlane() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int typeAPI() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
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
  // Moved when the moved point leaves the plane or the normal turns (a reversal included);
  // a slide within the plane is no move.
  bool isObjectMoved(QNT3DTransformation const& transformation, QNT3DTolerances const& tolerances) const override;
  unsigned int getNbDOF(unsigned char sixVariables) const override;
  // The rotation about the normal, put along x, and the translations within the plane.
  bool getDOFVars(unsigned char sixVariables, QNT3DDOFRRVariables* variables) const override;
  QNT3DGeomIntObject* cloneInt() const override;
  unsigned int CMGetVarNum(bool translationOnly) const override;
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise) override;
  // Keeps the point in its present plane, also for a degenerate normal.
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;

  static int _nPlanes;

private:
  Math3Point point_;
  Math3Vector normal_;
};

#endif
