/*
 * Provides the external constraint vector's code that the header declares extern.
 */
#include "model/ICVectorImp_QNT3DGeomExtConstraint.h"

template class ICVectorImp<QNT3DGeomExtConstraint>;
