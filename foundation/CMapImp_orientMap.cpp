/*
 * Instantiates every vector member, so the pair must keep its operator== for Find.
 */
#include "foundation/CMapImp_orientMap.h"

template class CVectorImp<CPairImp_orientMap>;
template class CMapImp<CPairImp_orientMap, CVectorImp_CPairImp_orientMap>;
