#ifndef CVECTORIMP_QNT3DTRANSFORMATION_H
#define CVECTORIMP_QNT3DTRANSFORMATION_H

#include "foundation/CVectorImp.h"
#include "foundation/QNT3DTransformation.h"

// Value vector of transformations, one rigid motion per rigid set; copied element by element.
class CVectorImp_QNT3DTransformation : public CVectorImp<QNT3DTransformation> {
public:
  using CVectorImp<QNT3DTransformation>::CVectorImp;
};

#endif
