#include "foundation/QNT3DTransformations.h"

QNT3DTransformations::QNT3DTransformations(unsigned int n) : CVectorImp_QNT3DTransformation(n, 10, 0) {}

QNT3DTransformations::~QNT3DTransformations() = default;

void QNT3DTransformations::multiplyAll(QNT3DTransformation const& t) {
  // A copy, so that t may be one of the elements without changing along the way.
  QNT3DTransformation const by(t);
  for (unsigned int i = 0; i < Count(); ++i) (*this)[i] *= by;
}

void QNT3DTransformations::Init(unsigned int n) {
  Init(n, [](unsigned int, QNT3DTransformation&) {});
}

void QNT3DTransformations::Reserve(unsigned int n) {
  if (n <= capacity_) return;
  QNT3DTransformation* fresh = nullptr;
  if (!Storage::obtain(n, fresh)) return;
  Storage::copy(fresh, storage_, capacity_, raw_);
  delete[] storage_;
  storage_ = fresh;
  capacity_ = n;
}
