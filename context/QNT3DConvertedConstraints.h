#ifndef QNT3DCONVERTEDCONSTRAINTS_H
#define QNT3DCONVERTEDCONSTRAINTS_H

#include <vector>

class QNT3DGeometryExt;

// What the write-back reads of an external geometry's constraints once they are converted:
// each one's statuses and its internal index. Kept in place of the external geometry, so that
// an apply frees that geometry as soon as it is converted and the solve reuses its memory.
class QNT3DConvertedConstraints {
public:
  struct Constraint {
    unsigned int status;
    int internal;
    bool present;
  };

  explicit QNT3DConvertedConstraints(QNT3DGeometryExt const& external);

  // Null for a negative index or one that names no constraint.
  Constraint const* at(int index) const;

private:
  std::vector<Constraint> constraints_;
};

#endif
