#ifndef ICVECTORIMP_QNT3DINTOBJECT_H
#define ICVECTORIMP_QNT3DINTOBJECT_H

#include "context/QNT3DIntObject.h"
#include "foundation/ICVectorImp.h"

extern template class ICVectorImp<QNT3DIntObject>;

// The context's object table: slot h - 1 holds the record of handle h.
class ICVectorImp_QNT3DIntObject : public ICVectorImp<QNT3DIntObject> {
public:
  using ICVectorImp<QNT3DIntObject>::ICVectorImp;
};

#endif
