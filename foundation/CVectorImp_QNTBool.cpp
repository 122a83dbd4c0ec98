/*
 * Emits the byte vector's code once for all users of the header.
 */
#include "foundation/CVectorImp_QNTBool.h"

template class CVectorImp<unsigned char>;
