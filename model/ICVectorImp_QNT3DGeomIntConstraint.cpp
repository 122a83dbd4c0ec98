/*
 * Provides the internal constraint vector's code that the header declares extern.
 */
#include "model/ICVectorImp_QNT3DGeomIntConstraint.h"

template class ICVectorImp<QNT3DGeomIntConstraint>;
