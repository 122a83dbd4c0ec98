#include "bridge/VRXVertex.h"

#include <sstream>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

VRXVertex::VRXVertex(unsigned int edgeIndex, VALUE activeEntities, signed char side)
    : VRXEntity(edgeIndex, activeEntities), side_(side) {}

VALUE VRXVertex::getEntity() { return VRXRuby::call(VRXEntity::getEntity(), side_ < 0 ? "start" : "end"); }

int VRXVertex::createQNT3DGeoObject(QNT3DContext ctx) {
  VALUE const vertex = getEntity();
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Creating QNT3D point from Vertex EntN= ",
                             VRXRuby::toLong(VRXRuby::call(vertex, "entityID")));
  }
  // The vertex's dictionary was cleared when this entity was made, so a handle there now is a
  // point of a circle made earlier in this request at one of its chosen vertices: the two points
  // are held together, as the circle does when it comes second.
  QNT3DObject const earlier = VRXGeneral::getQNT3DId(vertex);
  QNT3DObject const point = VRXGeneral::VRXcreateQNT3DPointFormPoint3d(ctx, VRXRuby::call(vertex, "position"));
  storeHandle(vertex, point);
  if (earlier != 0) {
    QNT3DCreateCoincidence(ctx, point, earlier);
    VRXOutput::VRXLogMessage("   !!!!!!coincident created");
  }
  return 0;
}

int VRXVertex::createQNT3DCoincidences(QNT3DContext ctx, int mode) {
  VALUE const vertex = getEntity();
  logCoincidencesStart("Vertex", vertex);
  if (tiesVertexToEdges(mode)) {
    VALUE const edges = VRXRuby::call(vertex, "edges");
    for (long i = 0; i < VRXRuby::arrayLength(edges) && !VRXRuby::failed(); ++i) {
      VALUE const edge = VRXRuby::arrayEntry(edges, i);
      // An arc's end vertex belongs to the arc entity, not to its edges.
      if (NIL_P(VRXRuby::call(edge, "curve"))) {
        tieTo(ctx, edge);
      }
    }
  }
  if (tiesVertexToFaces(mode)) {
    tieToFaces(ctx, VRXRuby::call(vertex, "faces"));
  }
  return 0;
}

unsigned int VRXVertex::checkFlags(QNT3DContext ctx) {
  setChanged(moved(ctx, getQNT3DId()));
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Check flags of Vertex EntN= ", VRXRuby::toLong(VRXRuby::call(getEntity(), "entityID")));
    VRXOutput::VRXLogMessage("  QNT_id = ", getQNT3DId());
    VRXOutput::VRXLogMessage(getChanged() ? "\n    CHANGED" : "\n    NOT changed");
  }
  return getCountEntitiesToUpdate();
}

unsigned int VRXVertex::getCountEntitiesToUpdate() { return getChanged() ? VRXGeneral::VERTEX : 0; }

void VRXVertex::print(std::string const& fileName, QNT3DContext ctx) {
  std::ostringstream out = VRXOutput::textStream();
  printCommon(out);
  double xyz[3];
  VRXGeneral::readXYZ(VRXRuby::call(getEntity(), "position"), xyz);
  printPoint(out, "\n       old(SkUp):  point:", xyz);
  readParams(ctx, getQNT3DId(), 0, xyz);
  printPoint(out, "\n       new(QNT3D): point:", xyz);
  VRXOutput::VRXwriteFile(fileName, out.str(), false);
}
