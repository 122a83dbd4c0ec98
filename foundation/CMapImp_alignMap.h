#ifndef CMAPIMP_ALIGNMAP_H
#define CMAPIMP_ALIGNMAP_H

#include "foundation/CMapImp.h"
#include "foundation/CPairImp.h"
#include "foundation/CVectorImp.h"

// The solver context's table of supported alignment attribute codes: code -> 1 supported, 0 not.
// The context inserts code 0 with value 0 first, so that an unlisted code reads as unsupported.
class CPairImp_alignMap : public CPairImp<unsigned int, unsigned char> {
public:
  using CPairImp<unsigned int, unsigned char>::CPairImp;
};

extern template class CVectorImp<CPairImp_alignMap>;

class CVectorImp_CPairImp_alignMap : public CVectorImp<CPairImp_alignMap> {
public:
  using CVectorImp<CPairImp_alignMap>::CVectorImp;
};

extern template class CMapImp<CPairImp_alignMap, CVectorImp_CPairImp_alignMap>;

class CMapImp_alignMap : public CMapImp<CPairImp_alignMap, CVectorImp_CPairImp_alignMap> {
public:
  using CMapImp<CPairImp_alignMap, CVectorImp_CPairImp_alignMap>::CMapImp;
};

#endif
