/*
 * Compiles the template's members once, here, matching the header's extern declaration.
 */
#include "foundation/ICVectorImp_CVectorImp_int.h"

template class ICVectorImp<CVectorImp_int>;
