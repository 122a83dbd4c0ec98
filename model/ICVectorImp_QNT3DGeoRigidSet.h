#ifndef ICVECTORIMP_QNT3DGEORIGIDSET_H
#define ICVECTORIMP_QNT3DGEORIGIDSET_H

#include "foundation/ICVectorImp.h"
#include "model/QNT3DGeoRigidSet.h"

extern template class ICVectorImp<QNT3DGeoRigidSet>;

// Pointer vector of the rigid sets of a geometry; Find compares them with QNT3DGeoRigidSet::operator==.
class ICVectorImp_QNT3DGeoRigidSet : public ICVectorImp<QNT3DGeoRigidSet> {
 public:
  using ICVectorImp<QNT3DGeoRigidSet>::ICVectorImp;
};

#endif
