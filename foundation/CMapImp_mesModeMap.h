#ifndef CMAPIMP_MESMODEMAP_H
#define CMAPIMP_MESMODEMAP_H

#include "foundation/CMapImp.h"
#include "foundation/CPairImp.h"
#include "foundation/CVectorImp.h"

// The solver context's table of supported measure-mode attribute codes: code -> 1 supported, 0 not.
// The context inserts code 0 with value 0 first, so that an unlisted code reads as unsupported.
class CPairImp_mesModeMap : public CPairImp<unsigned int, unsigned char> {
public:
  using CPairImp<unsigned int, unsigned char>::CPairImp;
};

extern template class CVectorImp<CPairImp_mesModeMap>;

class CVectorImp_CPairImp_mesModeMap : public CVectorImp<CPairImp_mesModeMap> {
public:
  using CVectorImp<CPairImp_mesModeMap>::CVectorImp;
};

extern template class CMapImp<CPairImp_mesModeMap, CVectorImp_CPairImp_mesModeMap>;

class CMapImp_mesModeMap : public CMapImp<CPairImp_mesModeMap, CVectorImp_CPairImp_mesModeMap> {
public:
  using CMapImp<CPairImp_mesModeMap, CVectorImp_CPairImp_mesModeMap>::CMapImp;
};

#endif
