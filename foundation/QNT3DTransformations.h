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
  // Room for n motions at least, taken exactly rather than rounded up to the step: an owner
  // that knows its count spares the copies and the large block of ten motions.
  void Reserve(unsigned int n);
};

#endif
