#ifndef ICVECTORIMP_CVECTORIMP_INT_H
#define ICVECTORIMP_CVECTORIMP_INT_H

#include "foundation/CVectorImp_int.h"
#include "foundation/ICVectorImp.h"

extern template class ICVectorImp<CVectorImp_int>;

// Pointer vector of index lists; Find compares the lists element by element. The default
// constructor starts without slots and grows by 10.
class ICVectorImp_CVectorImp_int : public ICVectorImp<CVectorImp_int> {
public:
  using ICVectorImp<CVectorImp_int>::ICVectorImp;
};

#endif
