/*
 * Instantiates the equation vector here, so files including the header need not.
 */
#include "model/ICVectorImp_QNT3DEquation.h"

template class ICVectorImp<QNT3DEquation>;
