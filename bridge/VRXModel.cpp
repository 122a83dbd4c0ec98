/*
 * Carries one solve request from the active entities to the result array. The constructor checks
 * the request and sizes the entity table with the pre-pass; createQNT3DGeometry then fills the
 * table and makes the solver objects, and the coincidence and flag steps walk the same table in
 * slot order. Geometry has to come first and runs once, because it uses up the "Seen" marks that
 * the pre-pass left on the host objects. Timed steps append a name and a tick count behind the
 * status pair at the front of the result array.
 */
#include "bridge/VRXModel.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "bridge/VRXArc.h"
#include "bridge/VRXArcOfOneEdge.h"
#include "bridge/VRXCircle.h"
#include "bridge/VRXEdge.h"
#include "bridge/VRXFace.h"
#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"
#include "bridge/VRXVertex.h"

VRXModel::VRXModel(VALUE model, VALUE request)
    : model_(model),
      activeEntities_(VRXRuby::call(model, "active_entities")),
      context_(QNT3DCreateContext(1e-4, 1e-6)) {
  VALUE const mode = VRXRuby::arrayEntry(request, 0);
  dimensionStore_.set(VRXRuby::arrayEntry(request, 1));
  resultArray_.set(VRXRuby::newArray());
  // Entries 0 and 1 are reserved for the status code and its name before anything can refuse or
  // append; step pairs start at index 2.
  VRXRuby::push(resultArray_.get(), Qfalse);
  VRXRuby::push(resultArray_.get(), VRXRuby::newString("not defined"));
  radiusChangedCurves_.set(VRXRuby::newArray());
  // Under any other mode nothing holds a vertex on its faces: the solver would move vertices off
  // them and the write-back could not rebuild the faces.
  if (!RB_FIXNUM_P(mode) || FIX2LONG(mode) < 51 || FIX2LONG(mode) > 54) {
    refuse(QNT3D_OUT_OF_RANGE, "coincidence mode " + VRXRuby::inspect(mode));
    return;
  }
  coincidenceMode_ = static_cast<int>(FIX2LONG(mode));
  length_ = VRXGeneral::VRXgetLengthOfActiveEntities(activeEntities_.get());
  if (length_ < 0) {
    // Later walks over the elements then visit nothing.
    length_ = 0;
    refuse(QNT3D_OUT_OF_RANGE, "length of the active entities " +
                                   VRXRuby::inspect(VRXRuby::call(activeEntities_.get(), "length")));
    return;
  }
  // Looked for before the pre-pass marks anything, so that a refused request leaves no mark.
  long const missing = firstMissingElement();
  if (missing >= 0) {
    length_ = 0;
    refuse(QNT3D_INVALID_OBJECT, "element N= " + std::to_string(missing) + " of the active entities nil");
    return;
  }
  _VRXEntitiesArrayLength = VRXGeneral::VRXgetSizeOfVRXEntitiesArray(activeEntities_.get());
  // The slots start empty and the table does not grow afterwards.
  entities_.resize(_VRXEntitiesArrayLength);
  VRXOutput::VRXLogMessage("VRXModel object created \n _VRXEntitiesArrayLength = ", _VRXEntitiesArrayLength);
  VRXOutput::VRXLogMessage("\n");
}

VRXModel::~VRXModel() {
  // Members are destroyed only after this body, so the entities are cleared here to go before the
  // context they worked with.
  entities_.clear();
  QNT3DRemoveContext(context_);
}

// Unsigned subtraction survives one wrap of the 32-bit tick counter: from 4294967290 to 5 gives
// 11.
unsigned int VRXModel::ticksSince(long start) {
  return static_cast<std::uint32_t>(std::clock()) - static_cast<std::uint32_t>(start);
}

// The ticks go in as the text of a Float, so 15 becomes "15.0".
void VRXModel::appendStep(char const* name, unsigned int ticks) {
  VALUE const array = resultArray_.get();
  VRXRuby::push(array, VRXRuby::newString(name));
  VRXRuby::push(array, VRXRuby::call(VRXRuby::newFloat(static_cast<double>(ticks)), "to_s"));
}

// Overwrites the two reserved entries, so the last status set is the one the caller receives.
void VRXModel::setStatus(int code, char const* name) {
  VRXRuby::store(resultArray_.get(), 1, VRXRuby::newString(name));
  VRXRuby::store(resultArray_.get(), 0, VRXRuby::newInteger(code));
}

// Only records the refusal; the calling method must return by itself to stop the work.
int VRXModel::refuse(int status, std::string const& what) {
  VRXOutput::VRXLogMessage("\n\n Request refused: " + what + "\n");
  setStatus(status, VRXGeneral::VRXgetQNT3DReturnedName(status));
  refusal_ = status;
  return status;
}

// An erased element is not nil and passes here; the walks skip it later. A pending Ruby error also
// ends in -1, and is left for the caller to notice.
long VRXModel::firstMissingElement() {
  VALUE const active = activeEntities_.get();
  for (long i = 0; i < length_ && !VRXRuby::failed(); ++i) {
    if (NIL_P(VRXRuby::call(active, "[]", LONG2FIX(i)))) return i;
  }
  return -1;
}

void VRXModel::add(VRXEntity* entity, char const* logName) {
  // Ownership is taken at once, so an entity that finds the table full is freed on return.
  std::unique_ptr<VRXEntity> owned(entity);
  // A host that answers otherwise than it did to the pre-pass can bring more objects than were
  // counted; the table is never written beyond its size, and the request is refused.
  if (filled_ >= entities_.size()) {
    ++uncounted_;
    return;
  }
  VRXOutput::VRXLogMessage("\n N= ", filled_);
  VRXOutput::VRXLogMessage(logName);
  // Slots fill without gaps in order of creation; a slot number is not the element's index in the
  // active entities.
  entities_[filled_++] = std::move(owned);
}

void VRXModel::forEachValidElement(std::function<void(long, VALUE)> const& visit) {
  VALUE const active = activeEntities_.get();
  for (long i = 0; i < length_ && !VRXRuby::failed(); ++i) {
    VALUE const entity = VRXRuby::call(active, "[]", LONG2FIX(i));
    // The pre-pass skips the same elements, which keeps its count and the creation in step.
    if (VRXRuby::isTrue(VRXRuby::call(entity, "valid?"))) {
      visit(i, entity);
    }
  }
}

// Makes the edge and those of its ends that are still marked 1. An end marked 2 belongs to a
// circle or arc, whose entity covers it. Of two new edges sharing a vertex, the first makes 3
// entities and the second 2.
void VRXModel::createEdgeEntities(unsigned int index, VALUE edge) {
  if (VRXGeneral::VRXcheckIfEdgeOnCylinder(edge)) {
    return;
  }
  add(new VRXEdge(index, activeEntities_.get()), "  Edge  ");
  for (signed char side : {-1, 1}) {
    VALUE const vertex = VRXRuby::call(edge, side < 0 ? "start" : "end");
    VALUE const seen = VRXGeneral::getAttribute(vertex, "Seen", INT2FIX(0));
    if (RB_FIXNUM_P(seen) && FIX2LONG(seen) == 1) {
      // The next edge at this vertex reads 0: one vertex entity, owned by the first edge.
      VRXGeneral::deleteAttributes(vertex);
      add(new VRXVertex(index, activeEntities_.get(), side), "  Vertex  ");
    }
  }
}

void VRXModel::createCurveEntity(unsigned int index, VALUE curve) {
  // Clears the marks of all the curve's edges first, so that the walk passes over the others and
  // does not create the curve again.
  VRXGeneral::VRXremoveFlagsOnEdgesInsideCurve(curve);
  unsigned int const kind = VRXGeneral::VRXgetEntityType(curve);
  VALUE const active = activeEntities_.get();
  if (kind == VRXGeneral::CIRCLE) {
    add(new VRXCircle(index, active), "  Circle  ");
    // With its mark gone the vertex reads 0, so a plain edge met later makes no second entity for
    // it.
    VRXGeneral::VRXinitializeVertexOfCurve(VRXGeneral::VRXgetStartVertexOfCurve(curve));
    VRXGeneral::deleteAttributes(curve);
  } else if (kind == VRXGeneral::ARC) {
    // An arc of a single edge has no vertex between its ends and gets its own entity class.
    if (VRXRuby::toLong(VRXRuby::call(curve, "count_edges")) < 2) {
      add(new VRXArcOfOneEdge(index, active), "  ArcOfOneEdge  ");
    } else {
      add(new VRXArc(index, active), "  Arc  ");
    }
    VRXGeneral::VRXinitializeVertexOfCurve(VRXGeneral::VRXgetStartVertexOfCurve(curve));
    VRXGeneral::VRXinitializeVertexOfCurve(VRXGeneral::VRXgetEndVertexOfCurve(curve));
    VRXGeneral::deleteAttributes(curve);
  } else if (kind == VRXGeneral::CURVE) {
    // Not modelled, so nothing writes its vertices' handles again.
    VRXGeneral::VRXremoveHandlesOnVerticesOfCurve(curve);
  }
}

// Works in two stages: the whole table is filled before any solver object is made. Creating
// entities deletes attributes of edges, vertices and curves, which would wipe handles already
// stored on shared vertices if the stages were mixed.
int VRXModel::createQNT3DGeometry() {
  long const start = std::clock();
  VRXOutput::VRXLogMessage("\n\n start Creating Geometry \n\n");
  forEachValidElement([this](long i, VALUE entity) {
    unsigned int const index = static_cast<unsigned int>(i);
    unsigned int const kind = VRXGeneral::VRXgetEntityType(entity);
    if (kind == VRXGeneral::EDGE) {
      // The mark is missing when another edge of the same curve has already brought the curve in.
      if (!VRXRuby::isTrue(VRXGeneral::getAttribute(entity, "Seen", Qfalse))) {
        return;
      }
      VRXGeneral::deleteAttributes(entity);
      VALUE const curve = VRXRuby::call(entity, "curve");
      if (NIL_P(curve)) {
        createEdgeEntities(index, entity);
      } else {
        createCurveEntity(index, curve);
      }
    } else if (kind == VRXGeneral::FACE && !VRXGeneral::VRXcheckIfFaceOnCylinder(entity)) {
      // The pre-pass has already cleared this face's attributes.
      add(new VRXFace(index, activeEntities_.get()), "  Face  ");
    }
  });
  VRXOutput::VRXLogMessage("\n\n end Creating VRXObjects ");
  VRXOutput::VRXLogMessage("\n Count created objedts =  ", filled_);
  VRXOutput::VRXLogMessage(" \n\n");
  // Solved without them, the objects left out would stay where they are under a success.
  if (uncounted_ > 0) {
    return refuse(QNT3D_INVALID_OBJECT, std::to_string(uncounted_) + " objects more than the pre-pass counted");
  }
  if (VRXOutput::VRXDumpVar) {
    dumpFull("VRX_dump_full_inside");
  }
  for (unsigned int slot = 0; slot < entities_.size() && !VRXRuby::failed(); ++slot) {
    VRXOutput::VRXLogMessage("\n N=", slot);
    // Slots can be empty, for instance where the pre-pass counted an element of a kind that gets
    // no entity.
    if (entities_[slot]) {
      entities_[slot]->createQNT3DGeoObject(context_);
    }
  }
  VRXOutput::VRXLogMessage("\n\n end Creating Geometry ");
  appendStep(" Create Geometry ", ticksSince(start));
  return 0;
}

// A separate pass, so that the solver objects of all entities exist whatever their slot.
int VRXModel::createQNT3DCoincidences() {
  long const start = std::clock();
  VRXOutput::VRXLogMessage("\n\n Start creating coincidences \n\n");
  for (unsigned int slot = 0; slot < entities_.size() && !VRXRuby::failed(); ++slot) {
    VRXOutput::VRXLogMessage("\n N=", slot);
    if (entities_[slot]) {
      entities_[slot]->createQNT3DCoincidences(context_, coincidenceMode_);
    }
  }
  VRXOutput::VRXLogMessage("\n\n coincidences created \n\n");
  appendStep(" Create Coincidences ", ticksSince(start));
  return 0;
}

int VRXModel::applyChanges() {
  VRXOutput::VRXLogMessage("\n\n Apply chnges \n\n");
  long const start = std::clock();
  int const code = static_cast<int>(QNT3DApplyChanges(context_));
  // Taken before the logging, so the step shows the solver's time alone.
  unsigned int const ticks = ticksSince(start);
  char const* const name = VRXGeneral::VRXgetQNT3DReturnedName(code);
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage("\napplyChanges() returned ", code);
    VRXOutput::VRXLogMessage(std::string("\n") + name + "\n");
  }
  appendStep(" applyChanges ", ticks);
  // Replaces "not defined" with the solver's answer, whether it succeeded or not.
  setStatus(code, name);
  return code;
}

int VRXModel::checkFlags() {
  long const start = std::clock();
  VRXOutput::VRXLogMessage("\n\n Start Check flags \n\n");
  for (unsigned int slot = 0; slot < entities_.size() && !VRXRuby::failed(); ++slot) {
    VRXOutput::VRXLogMessage("\n\n N=", slot);
    if (!entities_[slot]) {
      continue;
    }
    // Each entity answers the kind to be counted as changed; other answers, EDGE among them, are
    // not counted. The counters are not reset here, so a second call would add to them.
    switch (entities_[slot]->checkFlags(context_)) {
      case VRXGeneral::VERTEX: ++changedVertices_; break;
      case VRXGeneral::FACE: ++changedFaces_; break;
      case VRXGeneral::ARC: ++changedArcs_; break;
      case VRXGeneral::CIRCLE: ++changedCircles_; break;
      default: break;
    }
  }
  VRXOutput::VRXLogMessage("\n\n End Check flags\n\n");
  appendStep(" Check Flags ", ticksSince(start));
  return 0;
}

// Appends the total on each call, so it belongs once at the end, after the other steps.
VALUE VRXModel::returnArray(unsigned int totalTicks) {
  appendStep("  Total: ", totalTicks);
  return resultArray_.get();
}

// Forwards to a method of the host's model object and ignores its answer; the 0 returned says
// nothing about success.
int VRXModel::removeEntityFromObserveErasing(VALUE entity) {
  VRXRuby::call(model_.get(), "removeEntityFromObserveErasing", entity);
  return 0;
}

int VRXModel::addEntityToObserveErasing(VALUE entity) {
  VRXRuby::call(model_.get(), "addEntityToObserveErasing", entity);
  return 0;
}
