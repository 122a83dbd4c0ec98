/*
 * Turns a straight host edge into a solver line and ties it to the planes of its faces. The line's
 * handle is stored on the edge, where other entities look it up when they tie to it. After a
 * solve, the edge counts as changed if its line or either end vertex moved.
 */
#include "bridge/VRXEdge.h"

#include <sstream>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

VRXEdge::VRXEdge(unsigned int index, VALUE activeEntities) : VRXEntity(index, activeEntities) {}

void VRXEdge::readLine(VALUE edge, double point[3], double direction[3]) {
  // The host answers a pair: a point on the line, then its direction.
  VALUE const line = VRXRuby::call(edge, "line");
  VRXGeneral::readXYZ(VRXRuby::arrayEntry(line, 0), point);
  VRXGeneral::readXYZ(VRXRuby::arrayEntry(line, 1), direction);
}

int VRXEdge::createQNT3DGeoObject(QNT3DContext ctx) {
  VALUE const edge = getEntity();
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Creating QNT3D Line from Edge EntN= ", VRXRuby::toLong(VRXRuby::call(edge, "entityID")));
  }
  double point[3];
  double direction[3];
  readLine(edge, point, direction);
  storeHandle(edge, QNT3DCreateLine(ctx, point, direction));
  return 0;
}

int VRXEdge::createQNT3DCoincidences(QNT3DContext ctx, int mode) {
  VALUE const edge = getEntity();
  logCoincidencesStart("Edge", edge);
  // True for modes 51, 53 and 54; in mode 52 the edge makes no ties itself.
  if (tiesEdgeToFaces(mode)) {
    tieToFaces(ctx, VRXRuby::call(edge, "faces"));
  }
  return 0;
}

unsigned int VRXEdge::checkFlags(QNT3DContext ctx) {
  VALUE const edge = getEntity();
  bool changed = moved(ctx, getQNT3DId());
  for (char const* end : {"start", "end"}) {
    // The ends are looked up only while nothing has moved yet, so a moved line spares both lookups
    // and a moved start spares the end. An end can move along a line that stays put, which is why
    // the line's state is not enough.
    if (!changed) {
      changed = moved(ctx, VRXGeneral::getQNT3DId(VRXRuby::call(edge, end)));
    }
  }
  setChanged(changed);
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Check flags of Edge EntN= ", VRXRuby::toLong(VRXRuby::call(edge, "entityID")));
    VRXOutput::VRXLogMessage("  QNT_id = ", getQNT3DId());
    VRXOutput::VRXLogMessage(changed ? "\n     CHANGED" : "\n     NOT changed");
  }
  return 0;
}

void VRXEdge::print(std::string const& fileName, QNT3DContext ctx) {
  std::ostringstream out = VRXOutput::textStream();
  printCommon(out);
  double point[3];
  double direction[3];
  readLine(getEntity(), point, direction);
  printPlaces(out, ctx, point, direction, "  vector:");
  VRXOutput::VRXwriteFile(fileName, out.str(), false);
}
