#ifndef QNT3DTRANSFORMATIONS_H
#define QNT3DTRANSFORMATIONS_H

#include "foundation/CVectorImp_QNT3DTransformation.h"
#include "foundation/QNT3DTransformation.h"

// The motions of a solution, one per rigid set: a value vector of transformations copied element
// by element, growing by steps of 10.
class QNT3DTransformations : public CVectorImp_QNT3DTransformation {
public:
  // Room for n + 1 motions, none yet.
  explicit QNT3DTransformations(unsigned int n);
  QNT3DTransformations(QNT3DTransformations const& other) = default;
  QNT3DTransformations& operator=(QNT3DTransformations const& other) = default;
  ~QNT3DTransformations() override;

  // Every element e becomes t * e: t applied after it.
  void multiplyAll(QNT3DTransformation const& t);
  // Exactly n elements, all identity motions; those kept keep their flags and names.
  void Init(unsigned int n);
  // Init(n), each motion handed to name(index, motion) as soon as it is set: one pass over the
  // motions where naming them afterwards would read a large solution's motions a second time.
  template <class Name>
  void Init(unsigned int n, Name name);
  // Room for n motions at least, taken exactly rather than rounded up to the step: an owner
  // that knows its count spares the copies and the large block of ten motions.
  void Reserve(unsigned int n);
};

template <class Name>
void QNT3DTransformations::Init(unsigned int n, Name name) {
  if (Count() > n) DetachAt(n, Count() - n);
  for (unsigned int i = 0; i < Count(); ++i) {
    (*this)[i].makeMatrixIdentical();
    (*this)[i].makeVectorNull();
    name(i, (*this)[i]);
  }
  // One growth to the capacity that appending by steps would reach, rather than a copy of the
  // whole list at every step.
  if (Count() < n) Resize(n);
  QNT3DTransformation const identity;
  while (Count() < n) {
    if (!Add(identity)) return;
    name(Count() - 1, (*this)[Count() - 1]);
  }
}

#endif
