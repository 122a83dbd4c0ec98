#ifndef ICVECTORIMP_QNT3DGEOMEXTCONSTRAINT_H
#define ICVECTORIMP_QNT3DGEOMEXTCONSTRAINT_H

#include "foundation/ICVectorImp.h"
#include "model/QNT3DGeomExtConstraint.h"

extern template class ICVectorImp<QNT3DGeomExtConstraint>;

// Pointer vector of the caller's constraints of an external geometry; Find compares them with QNT3DGeomConstraint::operator==.
class ICVectorImp_QNT3DGeomExtConstraint : public ICVectorImp<QNT3DGeomExtConstraint> {
 public:
  using ICVectorImp<QNT3DGeomExtConstraint>::ICVectorImp;
};

#endif
