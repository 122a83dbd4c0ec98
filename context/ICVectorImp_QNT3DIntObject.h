#ifndef ICVECTORIMP_QNT3DINTOBJECT_H
#define ICVECTORIMP_QNT3DINTOBJECT_H

#include "context/QNT3DIntObject.h"
#include "foundation/ICVectorImp.h"

extern template class ICVectorImp<QNT3DIntObject>;

// The context's object table: slot h - 1 holds the record of handle h, or null for a free slot
// that no record has used yet. It grows by at least its step and at least doubles, so that
// creating n records copies O(n) slots, not O(n^2 / step).
class ICVectorImp_QNT3DIntObject : public ICVectorImp<QNT3DIntObject> {
public:
  using ICVectorImp<QNT3DIntObject>::ICVectorImp;
  unsigned int NextDelta(unsigned int n) override {
    unsigned int const stepped = ICVectorImp<QNT3DIntObject>::NextDelta(n);
    return stepped > Limit() ? stepped : Limit();
  }
};

#endif
