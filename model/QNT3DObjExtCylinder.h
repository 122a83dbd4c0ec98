#ifndef QNT3DOBJEXTCYLINDER_H
#define QNT3DOBJEXTCYLINDER_H

#include "model/QNT3DGeomExtObject.h"

// A cylinder as the caller gave it: a point of the axis, the axis direction, radius
// (parameter 6) and whether the radius is a datum (1) or left to the solver (0).
class QNT3DObjExtCylinder : public QNT3DGeomExtObject {
public:
  explicit QNT3DObjExtCylinder(QNT3DContextOptions const& options);
  QNT3DObjExtCylinder(QNT3DObjExtCylinder const& other);
  ~QNT3DObjExtCylinder() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int typeAPI() const override;
  QNT3DGeomIntObject* getInternalObject() const override;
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
  QNT3DGeomExtObject* cloneExt() const override;

  static int _nCylinders;

private:
  Math3Point axisPoint_;
  Math3Vector axis_;
  double radius_;
  unsigned char radiusFixed_;
};

#endif
