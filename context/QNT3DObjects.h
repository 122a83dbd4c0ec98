#ifndef QNT3DOBJECTS_H
#define QNT3DOBJECTS_H

#include <map>

#include "QNT3DPublicAPIExt.h"

// The handle table of a replay program: element h - 1 keeps the handle h that the original run
// got. Any index can be read or written; one never written reads 0, so the index that stands for
// handle 0 (4294967295) replays as handle 0.
class QNT3DObjects {
public:
  QNT3DObject& operator[](unsigned int index) { return handles_[index]; }

private:
  std::map<unsigned int, QNT3DObject> handles_;
};

#endif
