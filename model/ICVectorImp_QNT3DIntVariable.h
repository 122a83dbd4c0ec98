#ifndef ICVECTORIMP_QNT3DINTVARIABLE_H
#define ICVECTORIMP_QNT3DINTVARIABLE_H

#include "foundation/ICVectorImp.h"
#include "model/QNT3DIntVariable.h"

extern template class ICVectorImp<QNT3DIntVariable>;

// Pointer vector of the scalar variables of a geometry; Find compares them with QNT3DIntVariable::operator==.
class ICVectorImp_QNT3DIntVariable : public ICVectorImp<QNT3DIntVariable> {
 public:
  using ICVectorImp<QNT3DIntVariable>::ICVectorImp;
};

#endif
