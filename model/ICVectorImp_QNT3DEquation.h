#ifndef ICVECTORIMP_QNT3DEQUATION_H
#define ICVECTORIMP_QNT3DEQUATION_H

#include "foundation/ICVectorImp.h"
#include "model/QNT3DEquation.h"

extern template class ICVectorImp<QNT3DEquation>;

// Pointer vector of the geometric solver's equations; Find compares them with
// QNT3DEquation::operator==.
class ICVectorImp_QNT3DEquation : public ICVectorImp<QNT3DEquation> {
public:
  using ICVectorImp<QNT3DEquation>::ICVectorImp;
};

#endif
