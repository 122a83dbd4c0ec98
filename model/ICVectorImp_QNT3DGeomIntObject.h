#ifndef ICVECTORIMP_QNT3DGEOMINTOBJECT_H
#define ICVECTORIMP_QNT3DGEOMINTOBJECT_H

#include "foundation/ICVectorImp.h"
#include "model/QNT3DGeomIntObject.h"

extern template class ICVectorImp<QNT3DGeomIntObject>;

// Pointer vector of the internal objects of an internal geometry; Find compares kind and rigid set.
class ICVectorImp_QNT3DGeomIntObject : public ICVectorImp<QNT3DGeomIntObject> {
 public:
  using ICVectorImp<QNT3DGeomIntObject>::ICVectorImp;
};

#endif
