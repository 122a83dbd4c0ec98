#ifndef QNT3DGEOMETRYCONSTANTS_H
#define QNT3DGEOMETRYCONSTANTS_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"

// The origin, the null vector and the x axis shared by the models. Constant-initialised, so
// they are valid before any dynamic initialisation runs, whatever the order of translation units.
inline constexpr Math3Point zeroPoint(0.0, 0.0, 0.0);
inline constexpr Math3Vector zeroVector(0.0, 0.0, 0.0);
inline constexpr Math3Vector xUnitVector(1.0, 0.0, 0.0);

#endif
