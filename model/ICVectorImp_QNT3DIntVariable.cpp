/*
 * Instantiates the scalar variable vector here, so files including the header need not.
 */
#include "model/ICVectorImp_QNT3DIntVariable.h"

template class ICVectorImp<QNT3DIntVariable>;
