#ifndef QNT3DHELPPOINTPAIR_H
#define QNT3DHELPPOINTPAIR_H

#include "foundation/Math3Point.h"

// The two help points of a constraint, one per argument, each with its use flag; the same in
// the external and the internal layer. Indices above 1 are refused.
class QNT3DHelpPointPair {
public:
  unsigned int count() const { return (used_[0] != 0 ? 1u : 0u) + (used_[1] != 0 ? 1u : 0u); }
  Math3Point point(unsigned int i) const { return i < 2 ? points_[i] : Math3Point(); }
  bool used(unsigned int i) const { return i < 2 && used_[i] != 0; }
  bool setPoint(unsigned int i, Math3Point const& point) {
    if (i > 1) return false;
    points_[i] = point;
    return true;
  }
  bool setUsed(unsigned int i, unsigned char flag) {
    if (i > 1) return false;
    used_[i] = flag;
    return true;
  }

private:
  unsigned char used_[2] = {0, 0};
  Math3Point points_[2];
};

#endif
