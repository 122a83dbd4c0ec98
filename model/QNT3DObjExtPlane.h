/*
 * Declares a plane whose whole geometry is six numbers, reachable either as a point and a vector
 * or one by one through an index. Both ways work on the same two fields, so a change made through
 * one shows at once through the other.
 */
#ifndef QNT3DOBJEXTPLANE_H
#define QNT3DOBJEXTPLANE_H

#include "model/QNT3DGeomExtObject.h"

// A plane as the caller gave it: a point and a normal.
class QNT3DObjExtPlane : public QNT3DGeomExtObject {
public:
  explicit QNT3DObjExtPlane(QNT3DContextOptions const& options);
  QNT3DObjExtPlane(QNT3DObjExtPlane const& other);
  ~QNT3DObjExtPlane() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int typeAPI() const override;
  // Makes a new object at each call, owned by the caller; null when it cannot be made.
  QNT3DGeomIntObject* getInternalObject() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
  Math3Point point() const override;
  Math3Vector vector() const override;
  void setPoint(double x, double y, double z) override;
  void setVector(double x, double y, double z) override;
  void setPoint(Math3Point const& point) override;
  void setVector(Math3Vector const& vector) override;
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  // Changes the stored normal itself, not a copy.
  bool normalizeVector(double tolerance) override;
  double getParam(unsigned int i) const override;
  void setParam(unsigned int i, double value) override;
  QNT3DGeomExtObject* cloneExt() const override;

  // Shared by all planes and public, so code outside can change it; nObjects reports it.
  static int _nPlanes;

private:
  Math3Point point_;
  Math3Vector normal_;
};

#endif
