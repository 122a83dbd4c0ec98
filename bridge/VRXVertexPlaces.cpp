#include "bridge/VRXVertexPlaces.h"

#include "bridge/VRXGeneral.h"
#include "bridge/VRXRuby.h"

VRXVertexPlaces::VRXVertexPlaces() {
  places_.set(VRXRuby::newIdentityHash());
}

void VRXVertexPlaces::take(VALUE vertices) {
  VALUE const places = places_.get();
  for (long i = 0; i < VRXRuby::arrayLength(vertices) && !VRXRuby::failed(); ++i) {
    VALUE const vertex = VRXRuby::arrayEntry(vertices, i);
    if (NIL_P(vertex) || VRXRuby::isTrue(VRXRuby::call(places, "key?", vertex))) continue;
    VRXRuby::call(places, "[]=", vertex, VRXRuby::call(vertex, "position"));
  }
}

long VRXVertexPlaces::putBack(VALUE activeEntities) {
  VALUE const vertices = VRXRuby::call(places_.get(), "keys");
  // The host refits an open arc of two or more edges through its start, middle and end vertices
  // whenever only some of its vertices move, and spreads the inner ones along it again: those
  // vertices wait for their arc.
  VRXKeptValue arcs(VRXRuby::newIdentityHash());
  long moved = 0;
  for (long i = 0; i < VRXRuby::arrayLength(vertices) && !VRXRuby::failed(); ++i) {
    VALUE const vertex = VRXRuby::arrayEntry(vertices, i);
    if (!away(vertex) || addRefittedArcs(vertex, arcs.get())) continue;
    moved += moveBack(activeEntities, vertex);
  }
  VALUE const refitted = VRXRuby::call(arcs.get(), "keys");
  for (long i = 0; i < VRXRuby::arrayLength(refitted) && !VRXRuby::failed(); ++i) {
    VALUE const arc = VRXRuby::arrayEntry(refitted, i);
    for (VALUE const end : {VRXGeneral::VRXgetStartVertexOfCurve(arc), VRXGeneral::VRXgetEndVertexOfCurve(arc)}) {
      if (away(end)) moved += moveBack(activeEntities, end);
    }
    // Moved last, even where it is already: the refit then passes through the three places,
    // which gives the arc its definition again and its inner vertices their places.
    moved += moveBack(activeEntities, VRXGeneral::VRXgetMidVertexOfCurve(arc));
  }
  return moved;
}

bool VRXVertexPlaces::away(VALUE vertex) const {
  VALUE const old = VRXRuby::call(places_.get(), "[]", vertex);
  if (NIL_P(old) || !VRXRuby::isTrue(VRXRuby::call(vertex, "valid?"))) return false;
  double was[3];
  double is[3];
  VRXGeneral::readXYZ(old, was);
  VRXGeneral::readXYZ(VRXRuby::call(vertex, "position"), is);
  // Exactly: the host's point equality allows its tolerance, and a small move is a move too.
  return was[0] != is[0] || was[1] != is[1] || was[2] != is[2];
}

long VRXVertexPlaces::moveBack(VALUE activeEntities, VALUE vertex) {
  VALUE const old = VRXRuby::call(places_.get(), "[]", vertex);
  if (NIL_P(old) || !VRXRuby::isTrue(VRXRuby::call(vertex, "valid?"))) return 0;
  long const moved = away(vertex) ? 1 : 0;
  translateTo(activeEntities, vertex, old);
  // now + (old - now) rounds: it may land a unit in the last place off. What is left is then
  // exact, and a second translation by it lands on the place.
  if (moved != 0 && !VRXRuby::failed() && away(vertex)) translateTo(activeEntities, vertex, old);
  return moved;
}

void VRXVertexPlaces::translateTo(VALUE activeEntities, VALUE vertex, VALUE place) {
  VALUE const back = VRXRuby::call(VRXRuby::evaluate("Geom::Transformation"), "translation",
                                   VRXRuby::call(place, "-", VRXRuby::call(vertex, "position")));
  VRXRuby::call(activeEntities, "transform_entities", back, vertex);
}

bool VRXVertexPlaces::addRefittedArcs(VALUE vertex, VALUE arcs) {
  VALUE const edges = VRXRuby::call(vertex, "edges");
  bool found = false;
  for (long i = 0; i < VRXRuby::arrayLength(edges) && !VRXRuby::failed(); ++i) {
    VALUE const curve = VRXRuby::call(VRXRuby::arrayEntry(edges, i), "curve");
    if (NIL_P(curve) || VRXGeneral::VRXgetEntityType(curve) != VRXGeneral::ARC ||
        VRXRuby::toLong(VRXRuby::call(curve, "count_edges")) < 2) {
      continue;
    }
    found = true;
    VRXRuby::call(arcs, "[]=", curve, Qtrue);
  }
  return found;
}
