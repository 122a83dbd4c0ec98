/*
 * Supplies the definitions behind the header's extern templates; without them, users may not link.
 */
#include "foundation/CMapImp_radiusMap.h"

template class CVectorImp<CPairImp_radiusMap>;
template class CMapImp<CPairImp_radiusMap, CVectorImp_CPairImp_radiusMap>;
