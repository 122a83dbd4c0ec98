#ifndef CMAPIMP_ORIENTMAP_H
#define CMAPIMP_ORIENTMAP_H

#include "foundation/CMapImp.h"
#include "foundation/CPairImp.h"
#include "foundation/CVectorImp.h"

// The solver context's table of supported orientation attribute codes: code -> 1 supported, 0 not.
// The context inserts code 0 with value 0 first, so that an unlisted code reads as unsupported.
class CPairImp_orientMap : public CPairImp<unsigned int, unsigned char> {
public:
  using CPairImp<unsigned int, unsigned char>::CPairImp;
};

extern template class CVectorImp<CPairImp_orientMap>;

class CVectorImp_CPairImp_orientMap : public CVectorImp<CPairImp_orientMap> {
public:
  using CVectorImp<CPairImp_orientMap>::CVectorImp;
};

extern template class CMapImp<CPairImp_orientMap, CVectorImp_CPairImp_orientMap>;

class CMapImp_orientMap : public CMapImp<CPairImp_orientMap, CVectorImp_CPairImp_orientMap> {
public:
  using CMapImp<CPairImp_orientMap, CVectorImp_CPairImp_orientMap>::CMapImp;
};

#endif
