#ifndef QNT3DOBJEXTCIRCLE_H
#define QNT3DOBJEXTCIRCLE_H

#include "model/QNT3DGeomExtObject.h"

// A circle as the caller gave it: centre, normal, radius (parameter 6) and whether the radius
// is a datum (1) or left to the solver (0).
class QNT3DObjExtCircle : public QNT3DGeomExtObject {
public:
  explicit QNT3DObjExtCircle(QNT3DContextOptions const& options);
  QNT3DObjExtCircle(QNT3DObjExtCircle const& other);
  ~QNT3DObjExtCircle() override;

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

  static int _nCircles;

private:
  Math3Point centre_;
  Math3Vector normal_;
  double radius_;
  unsigned char radiusFixed_;
};

#endif
