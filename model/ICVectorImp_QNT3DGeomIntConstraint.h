#ifndef ICVECTORIMP_QNT3DGEOMINTCONSTRAINT_H
#define ICVECTORIMP_QNT3DGEOMINTCONSTRAINT_H

#include "foundation/ICVectorImp.h"
#include "model/QNT3DGeomIntConstraint.h"

extern template class ICVectorImp<QNT3DGeomIntConstraint>;

// Pointer vector of the internal constraints of an internal geometry; Find compares them with QNT3DGeomConstraint::operator==.
class ICVectorImp_QNT3DGeomIntConstraint : public ICVectorImp<QNT3DGeomIntConstraint> {
 public:
  using ICVectorImp<QNT3DGeomIntConstraint>::ICVectorImp;
};

#endif
