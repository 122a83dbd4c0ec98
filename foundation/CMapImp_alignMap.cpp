/*
 * Emits the pair vector and map code that the header declares extern.
 */
#include "foundation/CMapImp_alignMap.h"

template class CVectorImp<CPairImp_alignMap>;
template class CMapImp<CPairImp_alignMap, CVectorImp_CPairImp_alignMap>;
