#ifndef VRXARCOFONEEDGE_H
#define VRXARCOFONEEDGE_H

#include "bridge/VRXArc.h"

// An open arc curve of a single edge. Modelled like any open arc; it has no middle vertex of
// its own to clear, and a radius dimension also holds its chord.
class VRXArcOfOneEdge : public VRXArc {
public:
  VRXArcOfOneEdge(unsigned int index, VALUE activeEntities);
};

#endif
