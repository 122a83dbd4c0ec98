#ifndef QNT3DOBJEXTLINE_H
#define QNT3DOBJEXTLINE_H

#include "model/QNT3DGeomExtObject.h"

// A line as the caller gave it: a point and a direction. The radius is a plain value handed on
// to the internal line; it is not one of the line's parameters.
class QNT3DObjExtLine : public QNT3DGeomExtObject {
public:
  explicit QNT3DObjExtLine(QNT3DContextOptions const& options);
  QNT3DObjExtLine(QNT3DObjExtLine const& other);
  ~QNT3DObjExtLine() override;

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

  static int _nLines;

private:
  Math3Point point_;
  Math3Vector direction_;
  double radius_;
};

#endif
