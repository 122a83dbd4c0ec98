#ifndef QNT3DOBJEXTAXISRADIUS_H
#define QNT3DOBJEXTAXISRADIUS_H

#include "model/QNT3DGeomExtObject.h"

// What the external circle and cylinder share: a point on an axis (the centre, the axis
// point), the axis (the normal, the axis direction), the radius (parameter 6) and whether the
// radius is a datum (1) or left to the solver (0).
class QNT3DObjExtAxisRadius : public QNT3DGeomExtObject {
public:
  ~QNT3DObjExtAxisRadius() override;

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

protected:
  explicit QNT3DObjExtAxisRadius(QNT3DContextOptions const& options);
  QNT3DObjExtAxisRadius(QNT3DObjExtAxisRadius const& other);

  // A new internal object of the kind with this geometry and radius state; null when the
  // factory makes none.
  QNT3DGeomIntObject* makeInternalObject(ObjectType internalType) const;

private:
  Math3Point point_;
  Math3Vector axis_;
  double radius_;
  unsigned char radiusFixed_;
};

#endif
