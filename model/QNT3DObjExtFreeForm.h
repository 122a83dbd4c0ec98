#ifndef QNT3DOBJEXTFREEFORM_H
#define QNT3DOBJEXTFREEFORM_H

#include <memory>

#include "model/QNT3DGeomExtObject.h"

// What the external curve and surface share: their black box, owned; they have no parameters.
class QNT3DObjExtFreeForm : public QNT3DGeomExtObject {
public:
  ~QNT3DObjExtFreeForm() override;

  bool supportsMeasureMode() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
  // Moves the box's placement; nothing without a box.
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  QNT3DBlackBox* blackBox() override;
  QNT3DBlackBox const* blackBox() const override;
  void setBlackBox(QNT3DBlackBox* box) override;

protected:
  explicit QNT3DObjExtFreeForm(QNT3DContextOptions const& options);
  // The copy holds its own copy of the box.
  QNT3DObjExtFreeForm(QNT3DObjExtFreeForm const& other);

  // A new internal object of the kind with its own copy of the box (none without a box); null,
  // and nothing half-made left, when the object or the copy cannot be made.
  QNT3DGeomIntObject* makeInternalObject(ObjectType internalType) const;

private:
  std::unique_ptr<QNT3DBlackBox> box_;
};

#endif
