/*
 * Compiles both templates here once; files including the header only link to them.
 */
#include "foundation/CMapImp_mesModeMap.h"

template class CVectorImp<CPairImp_mesModeMap>;
template class CMapImp<CPairImp_mesModeMap, CVectorImp_CPairImp_mesModeMap>;
