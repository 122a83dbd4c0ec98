#ifndef VRXVERTEXPLACES_H
#define VRXVERTEXPLACES_H

#include <ruby.h>

#include "bridge/VRXKeptValue.h"

// The places of the vertices that a write-back may move, taken before it moves any, so that a
// write-back that fails halfway can put every vertex back where it was.
class VRXVertexPlaces {
public:
  VRXVertexPlaces();

  // Each vertex of the Array with its position now; a vertex taken before keeps its first place.
  void take(VALUE vertices);
  // Moves every unerased vertex that is not exactly at its place back there, one translation
  // each, in the order taken; stops at a Ruby error. Answers how many it moved.
  long putBack(VALUE activeEntities);

private:
  VRXKeptValue places_;  // vertex => position, by identity, in the order taken
};

#endif
