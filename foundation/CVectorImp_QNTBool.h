#ifndef CVECTORIMP_QNTBOOL_H
#define CVECTORIMP_QNTBOOL_H

#include "foundation/CVectorImp.h"

extern template class CVectorImp<unsigned char>;

// Value vector of unsigned char: flag lists, one byte per flag.
class CVectorImp_QNTBool : public CVectorImp<unsigned char> {
public:
  using CVectorImp<unsigned char>::CVectorImp;
};

#endif
