#ifndef QNT3DRADIUSTEXT_H
#define QNT3DRADIUSTEXT_H

#include <istream>

// The text tail of a circle, cylinder or sphere in both layers: "(", optional white space, the
// radius, ")". False when no number stands there; the radius is then 0.0.
bool QNT3DReadRadiusText(std::istream& in, double& radius);

#endif
