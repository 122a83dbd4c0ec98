#include "bridge/VRXEdge.h"

#include <sstream>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

VRXEdge::VRXEdge(unsigned int index, VALUE activeEntities) : VRXEntity(index, activeEntities) {}

int VRXEdge::createQNT3DGeoObject(QNT3DContext ctx) {
  VALUE const edge = getEntity();
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Creating QNT3D Line from Edge EntN= ", VRXRuby::toLong(VRXRuby::call(edge, "entityID")));
  }
  VALUE const line = VRXRuby::call(edge, "line");
  double point[3];
  double direction[3];
  VRXGeneral::readXYZ(VRXRuby::arrayEntry(line, 0), point);
  VRXGeneral::readXYZ(VRXRuby::arrayEntry(line, 1), direction);
  storeHandle(edge, QNT3DCreateLine(ctx, point, direction));
  return 0;
}

int VRXEdge::createQNT3DCoincidences(QNT3DContext ctx, int mode) {
  VALUE const edge = getEntity();
  logCoincidencesStart("Edge", edge);
  if (tiesEdgeToFaces(mode)) {
    tieToFaces(ctx, VRXRuby::call(edge, "faces"));
  }
  return 0;
}

unsigned int VRXEdge::checkFlags(QNT3DContext ctx) {
  VALUE const edge = getEntity();
  bool changed = moved(ctx, getQNT3DId());
  for (char const* end : {"start", "end"}) {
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
  VALUE const line = VRXRuby::call(getEntity(), "line");
  double xyz[3];
  VRXGeneral::readXYZ(VRXRuby::arrayEntry(line, 0), xyz);
  printPoint(out, "\n       old(SkUp):  point:", xyz);
  VRXGeneral::readXYZ(VRXRuby::arrayEntry(line, 1), xyz);
  printVector(out, "  vector:", xyz);
  readParams(ctx, getQNT3DId(), 0, xyz);
  printPoint(out, "\n       new(QNT3D): point:", xyz);
  readParams(ctx, getQNT3DId(), 3, xyz);
  printVector(out, "  vector:", xyz);
  VRXOutput::VRXwriteFile(fileName, out.str(), false);
}
