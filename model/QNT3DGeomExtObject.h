#ifndef QNT3DGEOMEXTOBJECT_H
#define QNT3DGEOMEXTOBJECT_H

#include "model/QNT3DGeomObject.h"

class QNTString;

// An object as the caller of the solver gave it. It takes no part in equations; it stores and
// moves its geometry and makes the internal object that the models work on.
class QNT3DGeomExtObject : public QNT3DGeomObject {
public:
  explicit QNT3DGeomExtObject(QNT3DContextOptions const& options);
  QNT3DGeomExtObject(QNT3DGeomExtObject const& other);
  ~QNT3DGeomExtObject() override;

  QNT3DGeomObject* clone() const override;
  virtual QNT3DGeomExtObject* cloneExt() const = 0;

  // The index of the object's internal copy in the internal geometry; -1 before conversion.
  int idxInternal() const { return internalIndex_; }
  void setIdxInternal(int index) { internalIndex_ = index; }
  // A new internal object of the given internal kind with this object's options, index,
  // global index and name; null when the factory makes nothing of the code.
  QNT3DGeomIntObject* createInternalObject(ObjectType internalType) const;

  // The external layer's name table, in kind order, ending with {"None", OBJ_NONE}.
  static ObjSType const aObjSType[9];
  // The row whose name equals the given one exactly (case-sensitive); null when none does.
  static ObjSType const* findObjSType(QNTString const& name);

private:
  int internalIndex_;
};

#endif
