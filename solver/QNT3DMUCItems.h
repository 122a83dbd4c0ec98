#ifndef QNT3DMUCITEMS_H
#define QNT3DMUCITEMS_H

#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"

// One moved item as the pair of lists that the list form of SolveMUC takes, so that the one-item
// form of a heuristic can hand on to its list form.
class QNT3DMUCItems {
public:
  QNT3DMUCItems(unsigned int item, QNT3DTransformation const& motion) : indices(1, 10, 1), motions(10) {
    indices.Add(static_cast<int>(item));
    motions.Add(motion);
  }

  CVectorImp_int indices;
  QNT3DTransformations motions;
};

#endif
