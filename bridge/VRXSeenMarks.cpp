/*
 * Keeps "Seen" marks on host entities and, in an identity Hash, a record of those set through this
 * object. A lookup asks the Hash first and then the entity's attribute, where a value of the kind
 * that mark writes is replaced by the unseen one.
 */
#include "bridge/VRXSeenMarks.h"

#include "bridge/VRXGeneral.h"
#include "bridge/VRXRuby.h"

namespace {

bool edgeMark(VALUE value) { return value == Qtrue; }

// A value such as 3 is not taken for a leftover mark and is returned unchanged by read.
bool vertexMark(VALUE value) { return RB_FIXNUM_P(value) && (FIX2LONG(value) == 1 || FIX2LONG(value) == 2); }

}  // namespace

VRXSeenMarks::VRXSeenMarks() {
  marked_.set(VRXRuby::newIdentityHash());
}

VALUE VRXSeenMarks::edge(VALUE edge) { return read(edge, Qfalse, edgeMark); }

VALUE VRXSeenMarks::vertex(VALUE vertex) { return read(vertex, INT2FIX(0), vertexMark); }

void VRXSeenMarks::mark(VALUE entity, VALUE value) {
  VRXGeneral::setAttribute(entity, "Seen", value);
  VRXRuby::call(marked_.get(), "[]=", entity, value);
}

VALUE VRXSeenMarks::read(VALUE entity, VALUE unseen, bool (*written)(VALUE)) {
  VALUE const own = VRXRuby::call(marked_.get(), "[]", entity);
  if (!NIL_P(own)) return own;
  VALUE const value = VRXGeneral::getAttribute(entity, "Seen", unseen);
  return written(value) ? unseen : value;
}
