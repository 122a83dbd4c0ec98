#ifndef ICVECTORIMP_QNT3DGEOMEXTOBJECT_H
#define ICVECTORIMP_QNT3DGEOMEXTOBJECT_H

#include "foundation/ICVectorImp.h"
#include "model/QNT3DGeomExtObject.h"

extern template class ICVectorImp<QNT3DGeomExtObject>;

// Pointer vector of the caller's objects of an external geometry; Find compares kind and rigid set.
class ICVectorImp_QNT3DGeomExtObject : public ICVectorImp<QNT3DGeomExtObject> {
 public:
  using ICVectorImp<QNT3DGeomExtObject>::ICVectorImp;
};

#endif
