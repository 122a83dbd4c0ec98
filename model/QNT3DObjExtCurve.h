#ifndef QNT3DOBJEXTCURVE_H
#define QNT3DOBJEXTCURVE_H

#include <memory>

#include "model/QNT3DGeomExtObject.h"

// A free-form curve as the caller gave it: its black box, owned; it has no parameters.
class QNT3DObjExtCurve : public QNT3DGeomExtObject {
public:
  explicit QNT3DObjExtCurve(QNT3DContextOptions const& options);
  // The copy holds its own copy of the box.
  QNT3DObjExtCurve(QNT3DObjExtCurve const& other);
  ~QNT3DObjExtCurve() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int typeAPI() const override;
  // Null when the box cannot be copied for it.
  QNT3DGeomIntObject* getInternalObject() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
  // Moves the box's placement; nothing without a box.
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  QNT3DBlackBox* blackBox() override;
  QNT3DBlackBox const* blackBox() const override;
  void setBlackBox(QNT3DBlackBox* box) override;
  QNT3DGeomExtObject* cloneExt() const override;

  static int _nCurves;

private:
  std::unique_ptr<QNT3DBlackBox> box_;
};

#endif
