#ifndef CVECTORIMP_INT_H
#define CVECTORIMP_INT_H

#include "foundation/CVectorImp.h"

extern template class CVectorImp<int>;

// Value vector of int: index lists (of objects, constraints, rigid sets, variables, equations).
class CVectorImp_int : public CVectorImp<int> {
public:
  using CVectorImp<int>::CVectorImp;
};

#endif
