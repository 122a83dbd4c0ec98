/*
 * Declares a point with a single position as its geometry, set as a whole, by three coordinates or
 * by index. It overrides no vector or radius methods, so those keep the behaviour of the base
 * class.
 */
#ifndef QNT3DOBJEXTPOINT_H
#define QNT3DOBJEXTPOINT_H

#include "model/QNT3DGeomExtObject.h"

// A point as the caller gave it.
class QNT3DObjExtPoint : public QNT3DGeomExtObject {
public:
  explicit QNT3DObjExtPoint(QNT3DContextOptions const& options);
  QNT3DObjExtPoint(QNT3DObjExtPoint const& other);
  ~QNT3DObjExtPoint() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int typeAPI() const override;
  // The new object takes the position held now and does not follow later changes; the caller owns
  // it.
  QNT3DGeomIntObject* getInternalObject() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
  Math3Point point() const override;
  void setPoint(double x, double y, double z) override;
  void setPoint(Math3Point const& point) override;
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  double getParam(unsigned int i) const override;
  void setParam(unsigned int i, double value) override;
  // Returns a new point that the caller must delete.
  QNT3DGeomExtObject* cloneExt() const override;

  static int _nPoints;

private:
  Math3Point point_;
};

#endif
