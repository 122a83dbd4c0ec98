/*
 * Holds what arcs and circles share when a host curve becomes solver points. A subclass makes
 * points at chosen vertices, ties them to neighbouring geometry, and after the solve reports
 * through logCheckFlags whether it moved. The link between entities is the handle stored on each
 * host vertex: whoever comes second at a vertex finds the first one's point there and is joined to
 * it.
 */
#include "bridge/VRXArcCurve.h"

#include <sstream>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

namespace {

long entityId(VALUE entity) { return VRXRuby::toLong(VRXRuby::call(entity, "entityID")); }

}  // namespace

VRXArcCurve::VRXArcCurve(unsigned int index, VALUE activeEntities) : VRXEntity(index, activeEntities) {}

// The base lookup answers the edge at the index; the step to its curve makes log lines, handles
// and dumps refer to the whole curve.
VALUE VRXArcCurve::getEntity() { return VRXRuby::call(VRXEntity::getEntity(), "curve"); }

QNT3DObject VRXArcCurve::pointAtVertex(QNT3DContext ctx, VALUE vertex) {
  // Must be read before setQNT3DId below overwrites it, or the link to the other entity's point
  // would be lost.
  QNT3DObject const earlier = VRXGeneral::getQNT3DId(vertex);
  QNT3DObject const point = VRXGeneral::VRXcreateQNT3DPointFormPoint3d(ctx, VRXRuby::call(vertex, "position"));
  VRXGeneral::setQNT3DId(vertex, point);
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage("\n               Add point to rigid set from vertex EntN= ", entityId(vertex));
    VRXOutput::VRXLogMessage("  new QNT_id = ", point);
    VRXOutput::VRXLogMessage(" ||result get_QNT_id= ", VRXGeneral::getQNT3DId(vertex));
  }
  if (earlier == 0) {
    return point;
  }
  // If the vertex held 7 and the new point is 12, the vertex now stores 12, the caller gets 7, and
  // this coincidence keeps both in one place.
  QNT3DCreateCoincidence(ctx, point, earlier);
  VRXOutput::VRXLogMessage("   !!!!!!coincident created");
  return earlier;
}

void VRXArcCurve::tieToPlainEdges(QNT3DContext ctx, QNT3DObject point, VALUE vertex, char const* indent) {
  VALUE const edges = VRXRuby::call(vertex, "edges");
  for (long i = 0; i < VRXRuby::arrayLength(edges) && !VRXRuby::failed(); ++i) {
    VALUE const edge = VRXRuby::arrayEntry(edges, i);
    // Edges of a curve are modelled through that curve, so they have no line of their own to tie
    // to.
    if (!VRXGeneral::VRXcheckIfEdgeOnCylinder(edge) && NIL_P(VRXRuby::call(edge, "curve"))) {
      tie(ctx, point, edge, indent, true);
    }
  }
}

void VRXArcCurve::logCheckFlags(bool changed) {
  // Set outside the logging test, because getCountEntitiesToUpdate of a circle reads the flag
  // whether or not logging is on.
  setChanged(changed);
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Check flags of ArcCurve EntN= ", entityId(getEntity()));
    VRXOutput::VRXLogMessage("  QNT_id = ", getQNT3DId());
    VRXOutput::VRXLogMessage("\n");
    VRXOutput::VRXLogMessage(changed ? "     CHANGED" : "     NOT changed");
  }
}

void VRXArcCurve::logVertex(VALUE vertex, QNT3DObject point, char const* to) {
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage("\n      Vertex EntN= ", entityId(vertex));
    VRXOutput::VRXLogMessage("  QNT_id = ", point);
    VRXOutput::VRXLogMessage(to);
  }
}

void VRXArcCurve::print(std::string const& fileName, QNT3DContext) {
  std::ostringstream out = VRXOutput::textStream();
  printCommon(out);
  VALUE const curve = getEntity();
  out << "\n        number_edges: " << VRXRuby::toLong(VRXRuby::call(curve, "count_edges"))
      << "  radius= " << VRXRuby::toDouble(VRXRuby::call(curve, "radius"));
  double xyz[3];
  VRXGeneral::readXYZ(VRXRuby::call(curve, "center"), xyz);
  printPoint(out, "  point:", xyz);
  VRXGeneral::readXYZ(VRXRuby::call(curve, "normal"), xyz);
  printVector(out, "  vector:", xyz);
  VRXOutput::VRXwriteFile(fileName, out.str(), false);
}
