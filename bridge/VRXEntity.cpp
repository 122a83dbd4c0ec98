/*
 * Supplies the steps the entity kinds share: finding the host object, storing its solver handle,
 * tying it to partners and dumping its state. A handle is kept twice, in the entity for its own
 * calls and on the host object for others, and tie finds a partner through the latter. Partners
 * must therefore have their solver objects before coincidences are made. After a solve, moved
 * reads a handle's state and the print helpers set old and new places side by side.
 */
#include "bridge/VRXEntity.h"

#include <ostream>
#include <string>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

VRXEntity::VRXEntity(unsigned int index, VALUE activeEntities) : activeEntities_(activeEntities), index_(index) {}

VRXEntity::~VRXEntity() = default;

unsigned int VRXEntity::getCountEntitiesToUpdate() { return 0; }

// The index must keep naming the same object while the entity lives, so nothing may reorder the
// collection between calls.
VALUE VRXEntity::getEntity() { return VRXRuby::call(activeEntities_, "[]", LONG2FIX(index_)); }

// Uses the main handle, so storeHandle must have run first.
void VRXEntity::tieTo(QNT3DContext ctx, VALUE partner) { tie(ctx, qntId_, partner, "\n        ", true); }

void VRXEntity::tie(QNT3DContext ctx, QNT3DObject own, VALUE partner, char const* indent, bool announce) {
  QNT3DObject const other = VRXGeneral::getQNT3DId(partner);
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(std::string(indent) + VRXGeneral::VRXgetEntityTypeName(partner));
    VRXOutput::VRXLogMessage("   EntN= ", VRXRuby::toLong(VRXRuby::call(partner, "entityID")));
    VRXOutput::VRXLogMessage("   QNT_id = ", other);
  }
  // Made whether or not logging is on; announce affects only the log.
  QNT3DCreateCoincidence(ctx, own, other);
  if (announce) {
    VRXOutput::VRXLogMessage("   !!!!!!coincident created");
  }
}

void VRXEntity::tieToFaces(QNT3DContext ctx, VALUE faces) {
  // A Ruby error ends the loop, leaving the ties already made in place.
  for (long i = 0; i < VRXRuby::arrayLength(faces) && !VRXRuby::failed(); ++i) {
    VALUE const face = VRXRuby::arrayEntry(faces, i);
    if (!VRXGeneral::VRXcheckIfFaceOnCylinder(face)) {
      tieTo(ctx, face);
    }
  }
}

void VRXEntity::storeHandle(VALUE host, QNT3DObject handle) {
  qntId_ = handle;
  // Written to the host as well because tie, called from another entity, can reach this handle
  // only through the host object.
  VRXGeneral::setQNT3DId(host, handle);
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage("  new QNT_id = ", handle);
    VRXOutput::VRXLogMessage(" ||result get_QNT_id= ", VRXGeneral::getQNT3DId(host));
  }
}

// An equality test, not a bit test: a state of 17 would not count as moved.
bool VRXEntity::moved(QNT3DContext ctx, QNT3DObject handle) { return QNT3DGetObjectState(ctx, handle) == 16; }

void VRXEntity::logCoincidencesStart(char const* what, VALUE host) {
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(std::string(" Creating QNT3D coincidences from ") + what + " EntN= ",
                             VRXRuby::toLong(VRXRuby::call(host, "entityID")));
    VRXOutput::VRXLogMessage("  QNT_id = ", qntId_);
    VRXOutput::VRXLogMessage("\n      to:");
  }
}

void VRXEntity::printCommon(std::ostream& out) {
  // getEntity is virtual, so for an arc or circle this is the curve and not the edge at the index.
  VALUE const host = getEntity();
  out << VRXGeneral::VRXgetEntityTypeName(host) << "  ent_id=  "
      << static_cast<int>(VRXRuby::toLong(VRXRuby::call(host, "entityID"))) << "  QNT_id= " << qntId_ << "  "
      << (changed_ ? "Changed = TRUE" : "Changed = FALSE");
}

void VRXEntity::printPoint(std::ostream& out, char const* title, double const xyz[3]) {
  out << title << "  x= " << xyz[0] << "  y= " << xyz[1] << "  z= " << xyz[2];
}

void VRXEntity::printVector(std::ostream& out, char const* title, double const xyz[3]) {
  out << title << " vx= " << xyz[0] << "  vy= " << xyz[1] << "  vz = " << xyz[2];
}

void VRXEntity::printPlaces(std::ostream& out, QNT3DContext ctx, double const point[3], double const vector[3],
                            char const* vectorTitle) {
  printPoint(out, "\n       old(SkUp):  point:", point);
  printVector(out, vectorTitle, vector);
  double solved[3];
  // Parameters 0 to 2 are the point and 3 to 5 the direction or normal, so a line and a plane can
  // share this code.
  readParams(ctx, qntId_, 0, solved);
  printPoint(out, "\n       new(QNT3D): point:", solved);
  readParams(ctx, qntId_, 3, solved);
  printVector(out, vectorTitle, solved);
}

void VRXEntity::readParams(QNT3DContext ctx, QNT3DObject handle, unsigned int first, double xyz[3]) {
  for (unsigned int i = 0; i < 3; ++i) {
    // Set before the call because its status is not checked; a failed read then prints 0 instead
    // of an undefined value.
    xyz[i] = 0.0;
    QNT3DGetObjectParamValue(ctx, handle, first + i, &xyz[i]);
  }
}
