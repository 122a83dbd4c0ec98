/*
 * Declares a sphere that carries its radius together with the choice of whether that radius may
 * change. The two are set independently: changing the radius does not fix or free it, and fixing
 * it does not alter its value.
 */
#ifndef QNT3DOBJEXTSPHERE_H
#define QNT3DOBJEXTSPHERE_H

#include "model/QNT3DGeomExtObject.h"

// A sphere as the caller gave it: centre, radius (parameter 3) and whether the radius is a
// datum (1) or left to the solver (0).
class QNT3DObjExtSphere : public QNT3DGeomExtObject {
public:
  explicit QNT3DObjExtSphere(QNT3DContextOptions const& options);
  QNT3DObjExtSphere(QNT3DObjExtSphere const& other);
  ~QNT3DObjExtSphere() override;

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
  // True for any nonzero byte, so a stored 2 counts as fixed as well.
  bool isRadiusFixed() const override;
  void fixRadius(unsigned char fixed) override;
  Math3Point point() const override;
  void setPoint(double x, double y, double z) override;
  void setPoint(Math3Point const& point) override;
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  double getParam(unsigned int i) const override;
  // Writing index 3 sets the radius even while it is marked as fixed; the mark does not block
  // setters.
  void setParam(unsigned int i, double value) override;
  QNT3DGeomExtObject* cloneExt() const override;

  static int _nSpheres;

private:
  Math3Point centre_;
  double radius_;
  unsigned char radiusFixed_;
};

#endif
