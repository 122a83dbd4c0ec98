/*
 * Provides the external object vector's code that the header declares extern.
 */
#include "model/ICVectorImp_QNT3DGeomExtObject.h"

template class ICVectorImp<QNT3DGeomExtObject>;
