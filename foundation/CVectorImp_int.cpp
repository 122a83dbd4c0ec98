/*
 * Compiles the int vector here, matching the header's extern declaration.
 */
#include "foundation/CVectorImp_int.h"

template class CVectorImp<int>;
