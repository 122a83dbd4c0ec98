#ifndef CMAPIMP_RADIUSMAP_H
#define CMAPIMP_RADIUSMAP_H

#include "foundation/CMapImp.h"
#include "foundation/CPairImp.h"
#include "foundation/CVectorImp.h"

// The solver context's table of supported radius attribute codes: code -> 1 supported, 0 not.
// The context inserts code 0 with value 0 first, so that an unlisted code reads as unsupported.
class CPairImp_radiusMap : public CPairImp<unsigned int, unsigned char> {
public:
  using CPairImp<unsigned int, unsigned char>::CPairImp;
};

extern template class CVectorImp<CPairImp_radiusMap>;

class CVectorImp_CPairImp_radiusMap : public CVectorImp<CPairImp_radiusMap> {
public:
  using CVectorImp<CPairImp_radiusMap>::CVectorImp;
};

extern template class CMapImp<CPairImp_radiusMap, CVectorImp_CPairImp_radiusMap>;

class CMapImp_radiusMap : public CMapImp<CPairImp_radiusMap, CVectorImp_CPairImp_radiusMap> {
public:
  using CMapImp<CPairImp_radiusMap, CVectorImp_CPairImp_radiusMap>::CMapImp;
};

#endif
