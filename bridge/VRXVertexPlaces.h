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
  // Moves every unerased vertex that is not exactly at its place back there, by translations,
  // in the order taken; the vertices of an open arc come last, arc by arc, so that the host's
  // refit of the arc ends on their places. Stops at a Ruby error. Answers how many it moved.
  long putBack(VALUE activeEntities);

private:
  // Whether the vertex was taken, is unerased and is not exactly at its place.
  bool away(VALUE vertex) const;
  // Translates a taken, unerased vertex to its place, by a null translation if it is there
  // already, and once more if the first lands next to it; answers 1 if it was away.
  long moveBack(VALUE activeEntities, VALUE vertex);
  // One translation of the vertex by place minus its position now.
  static void translateTo(VALUE activeEntities, VALUE vertex, VALUE place);
  // Adds to arcs (a Hash by identity, in the order met) the open arcs of two or more edges that
  // the vertex is on; answers whether it is on one.
  static bool addRefittedArcs(VALUE vertex, VALUE arcs);

  VRXKeptValue places_;  // vertex => position, by identity, in the order taken
};

#endif
