/*
 * Turns a flat host face into a solver plane and reports after a solve whether the face needs an
 * update. It makes no ties itself: edges and circles look up the plane's handle on the face and
 * tie to it. The check result goes both into the changed flag, which decides the answer, and onto
 * the face as an attribute.
 */
#include "bridge/VRXFace.h"

#include <sstream>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

VRXFace::VRXFace(unsigned int index, VALUE activeEntities) : VRXEntity(index, activeEntities) {}

void VRXFace::readPlane(VALUE face, double point[3], double normal[3]) {
  // Any point of a flat face fixes its plane together with the normal, so the first vertex will
  // do.
  VRXGeneral::readXYZ(VRXRuby::call(VRXRuby::arrayEntry(VRXRuby::call(face, "vertices"), 0), "position"), point);
  VRXGeneral::readXYZ(VRXRuby::call(face, "normal"), normal);
}

int VRXFace::createQNT3DGeoObject(QNT3DContext ctx) {
  VALUE const face = getEntity();
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Creating QNT3D Plane from Face EntN= ", VRXRuby::toLong(VRXRuby::call(face, "entityID")));
  }
  VRXGeneral::setAttribute(face, "N_face", INT2FIX(1));
  double point[3];
  double normal[3];
  readPlane(face, point, normal);
  storeHandle(face, QNT3DCreatePlane(ctx, point, normal));
  return 0;
}

// Edges and circles tie themselves to faces from their side; doing it here too would make those
// coincidences twice.
int VRXFace::createQNT3DCoincidences(QNT3DContext, int) { return 0; }

unsigned int VRXFace::checkFlags(QNT3DContext ctx) {
  VALUE const face = getEntity();
  bool changed = moved(ctx, getQNT3DId());
  long tested = 0;
  if (!changed) {
    VALUE const vertices = VRXRuby::call(face, "vertices");
    // Stops at the first moved vertex: if the third of four moved, tested ends at 3. It stays 0
    // when the plane itself moved.
    for (long i = 0; i < VRXRuby::arrayLength(vertices) && !changed; ++i) {
      ++tested;
      changed = moved(ctx, VRXGeneral::getQNT3DId(VRXRuby::arrayEntry(vertices, i)));
    }
  }
  setChanged(changed);
  // Written for both outcomes, so a true left by an earlier check does not survive.
  VRXGeneral::setAttribute(face, "ToUpdate", changed ? Qtrue : Qfalse);
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Check flags of Face EntN= ", VRXRuby::toLong(VRXRuby::call(face, "entityID")));
    VRXOutput::VRXLogMessage("  QNT_id = ", getQNT3DId());
    VRXOutput::VRXLogMessage(" Vertices Checked =  ", tested);
    VRXOutput::VRXLogMessage(changed ? "\n    CHANGED" : "\n    NOT changed");
  }
  // Reads the flag set above, so it answers FACE for a changed face and 0 otherwise.
  return getCountEntitiesToUpdate();
}

unsigned int VRXFace::getCountEntitiesToUpdate() { return getChanged() ? VRXGeneral::FACE : 0; }

void VRXFace::print(std::string const& fileName, QNT3DContext ctx) {
  std::ostringstream out = VRXOutput::textStream();
  printCommon(out);
  double point[3];
  double normal[3];
  readPlane(getEntity(), point, normal);
  printPlaces(out, ctx, point, normal, "  normal:");
  VRXOutput::VRXwriteFile(fileName, out.str(), false);
}
