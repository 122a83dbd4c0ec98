/*
 * Holds the one instantiation that the header's extern template declaration relies on.
 */
#include "context/ICVectorImp_QNT3DIntObject.h"

template class ICVectorImp<QNT3DIntObject>;
