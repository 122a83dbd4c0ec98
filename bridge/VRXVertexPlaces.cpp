#include "bridge/VRXVertexPlaces.h"

#include "bridge/VRXGeneral.h"
#include "bridge/VRXRuby.h"

VRXVertexPlaces::VRXVertexPlaces() {
  places_.set(VRXRuby::call(VRXRuby::call(VRXRuby::evaluate("Hash"), "new"), "compare_by_identity"));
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
  VALUE const places = VRXRuby::call(places_.get(), "to_a");
  long moved = 0;
  for (long i = 0; i < VRXRuby::arrayLength(places) && !VRXRuby::failed(); ++i) {
    VALUE const place = VRXRuby::arrayEntry(places, i);
    VALUE const vertex = VRXRuby::arrayEntry(place, 0);
    VALUE const old = VRXRuby::arrayEntry(place, 1);
    if (!VRXRuby::isTrue(VRXRuby::call(vertex, "valid?"))) continue;
    VALUE const now = VRXRuby::call(vertex, "position");
    double was[3];
    double is[3];
    VRXGeneral::readXYZ(old, was);
    VRXGeneral::readXYZ(now, is);
    // Exactly: the host's point equality allows its tolerance, and a small move is a move too.
    if (was[0] == is[0] && was[1] == is[1] && was[2] == is[2]) continue;
    VALUE const back =
        VRXRuby::call(VRXRuby::evaluate("Geom::Transformation"), "translation", VRXRuby::call(old, "-", now));
    VRXRuby::call(activeEntities, "transform_entities", back, vertex);
    ++moved;
  }
  return moved;
}
