/*
 * Provides the internal object vector's code that the header declares extern.
 */
#include "model/ICVectorImp_QNT3DGeomIntObject.h"

template class ICVectorImp<QNT3DGeomIntObject>;
