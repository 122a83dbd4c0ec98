#ifndef QNT3DHELPAUXVALUE_H
#define QNT3DHELPAUXVALUE_H

#include <utility>

// The help values (first) and auxiliary values (second) of one constraint as they travel
// between the constraint, the cartesian models and the solution: 6 doubles each when the
// solution allocates them; either pointer may be null.
typedef std::pair<double*, double*> QNT3DHelpAuxValue;

#endif
