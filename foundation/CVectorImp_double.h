#ifndef CVECTORIMP_DOUBLE_H
#define CVECTORIMP_DOUBLE_H

#include "foundation/CVectorImp.h"

extern template class CVectorImp<double>;

// Value vector of double: parameter and value lists; a NaN equals nothing, so Find never finds one.
class CVectorImp_double : public CVectorImp<double> {
public:
  using CVectorImp<double>::CVectorImp;
};

#endif
