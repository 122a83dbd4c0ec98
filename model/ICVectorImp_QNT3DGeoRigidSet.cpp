/*
 * Instantiates the rigid set vector once for every file that includes the header.
 */
#include "model/ICVectorImp_QNT3DGeoRigidSet.h"

template class ICVectorImp<QNT3DGeoRigidSet>;
