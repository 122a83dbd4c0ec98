// Diagnostics: which records are over-, well- or under-defined, cached until the model changes.
#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DGeometryExt.h"

namespace {

// Marks of records and of the internal items they became.
constexpr unsigned int OVERDEFINED = 1;
// Kept out of MARKS, so setMark leaves it in place when it swaps one definedness mark for another.
constexpr unsigned int INCONSISTENT = 2;
constexpr unsigned int FIXATION_SATISFIED = 4;
constexpr unsigned int UNDERDEFINED = 32;
constexpr unsigned int WELLDEFINED = 64;
constexpr unsigned int MARKS = OVERDEFINED | UNDERDEFINED | WELLDEFINED;

// Verdicts of the context.
constexpr unsigned int CONTEXT_OVERDEFINED = 4;
constexpr unsigned int CONTEXT_INCONSISTENT = 8;
constexpr unsigned int CONTEXT_UNDERDEFINED = 16;
// Context bits and record bits share numbers but not meanings: 32 is well-defined here and
// underdefined on a record, 4 is overdefined here and a satisfied fixation on a record. Never test
// one with the other's names.
constexpr unsigned int CONTEXT_WELLDEFINED = 32;
constexpr unsigned int CONTEXT_VERDICTS =
    CONTEXT_OVERDEFINED | CONTEXT_INCONSISTENT | CONTEXT_UNDERDEFINED | CONTEXT_WELLDEFINED;

// Clearing all three marks first leaves exactly one of them on the record. Other state bits are
// untouched.
void setMark(QNT3DIntObject& r, unsigned int mark) {
  r.resetState(MARKS);
  r.addState(mark);
}

// A body is as defined as its least defined member: over beats under beats well.
void markParentFrom(QNT3DIntObject& parent, unsigned int member) {
  // The order in which members arrive does not matter. Members well, under, well give 64, then 32,
  // and the third finds UNDERDEFINED already set and changes nothing.
  unsigned int const before = parent.state();
  if (member & OVERDEFINED)
    setMark(parent, OVERDEFINED);
  else if ((member & UNDERDEFINED) && !(before & OVERDEFINED))
    setMark(parent, UNDERDEFINED);
  else if ((member & WELLDEFINED) && !(before & (OVERDEFINED | UNDERDEFINED)))
    setMark(parent, WELLDEFINED);
}

}  // namespace

// The return value tells whether the diagnosis ran. The verdicts themselves are left in the
// context's state bits and in the states of the records.
unsigned int QNT3DExtContextImp::runDiagnostics() {
  journal_.manipulator0("QNT3DRunDiagnostics");
  if (!geometryChanged_) return lastDiagnostic_;
  geometryChanged_ = 0;
  // A failure below is also what later calls answer until the model changes.
  lastDiagnostic_ = QNT3D_ERROR;
  // diagnose() adds verdicts and weighs them against those already present, so bits left from an
  // earlier run would distort the ranking.
  resetState(CONTEXT_VERDICTS);
  lastDiagnostic_ = diagnose();
  return lastDiagnostic_;
}

// Records become external items, those become internal items, and the solver judges the internal
// ones. Results travel back by index: a record's id finds its external item, whose idxInternal
// finds the internal one.
unsigned int QNT3DExtContextImp::diagnose() {
  QNT3DGeometryExt external(tolerances_, options_);
  if (!createGeometry(external, 1, OVERDEFINED, MARKS)) return QNT3D_ERROR;
  QNT3DGeometryCM internal(tolerances_, options_);
  if (!external.getCMGeometry(internal, 0, 1)) return QNT3D_ERROR;
  internal.normalizeObjects();
  // Recorded before the solver runs, so this verdict remains even when the run below fails.
  if (internal.isInconsistent()) addState(CONTEXT_INCONSISTENT);
  if (!solver_.runDiagnostics(internal, nullptr)) return QNT3D_ERROR;
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject* r = record(h);
    if (r == nullptr) continue;
    unsigned int const type = r->getType();
    if (matches(type, QNT3D_MASK_GEOMETRIC)) {
      markDiagnosedObject(*r, external, internal);
    } else if (type == QNT3D_RIGID_SET) {
      // A nested set carries the index of its topmost set, so it is flagged along with it.
      if (r->getId() >= 0 && static_cast<unsigned int>(r->getId()) < external.getNbOfRigidSets())
        r->addState(QNT3D_STATE_CHANGED);
    } else if (type == QNT3D_FIXATION) {
      // buildFixation gives the fixation record no id, so there is no built item to read a status
      // from.
      r->addState(FIXATION_SATISFIED);
    } else if (matches(type, QNT3D_MASK_CONSTRAINT)) {
      markDiagnosedConstraint(*r, external, internal);
    }
  }
  // Has to follow the loop, because a body's mark is final only after its last member has been
  // seen.
  inheritBodyVerdicts();
  return QNT3D_OK;
}

void QNT3DExtContextImp::markDiagnosedObject(QNT3DIntObject& r, QNT3DGeometryExt const& external,
                                             QNT3DGeometryCM const& internal) {
  QNT3DGeomExtObject const* object = r.getId() >= 0 ? external.getObjectExt(r.getId()) : nullptr;
  if (object != nullptr) {
    QNT3DGeomIntObject const* converted = object->idxInternal() >= 0 ? internal.getObjectInt(object->idxInternal()) : nullptr;
    if (converted != nullptr) r.addState(converted->status() & MARKS);
    r.addState(QNT3D_STATE_CHANGED);
  }
  unsigned int const state = r.state();
  // The context ranks over, under, well, like a body. An underdefined object takes back a
  // well-defined verdict that an earlier object gave.
  if ((state & UNDERDEFINED) && !(state_ & CONTEXT_OVERDEFINED)) {
    resetState(CONTEXT_OVERDEFINED | CONTEXT_WELLDEFINED);
    addState(CONTEXT_UNDERDEFINED);
  }
  if ((state & WELLDEFINED) && !(state_ & (CONTEXT_OVERDEFINED | CONTEXT_UNDERDEFINED))) addState(CONTEXT_WELLDEFINED);
  // The mark goes to the set that directly holds the object and is not carried up through nested
  // sets.
  if (r.getRSetId() > 0) {
    QNT3DIntObject* parent = record(static_cast<QNT3DObject>(r.getRSetId()));
    if (parent != nullptr) markParentFrom(*parent, state);
  }
}

void QNT3DExtContextImp::markDiagnosedConstraint(QNT3DIntObject& r, QNT3DGeometryExt const& external,
                                                 QNT3DGeometryCM const& internal) {
  QNT3DGeomExtConstraint const* c = r.getId() >= 0 ? external.getConstraintExt(r.getId()) : nullptr;
  if (c != nullptr) {
    r.addState(c->status());
    if (c->status() & INCONSISTENT) addState(CONTEXT_INCONSISTENT);
    QNT3DGeomIntConstraint const* converted =
        c->idxInternal() >= 0 ? internal.getConstraintInt(c->idxInternal()) : nullptr;
    if (converted != nullptr) {
      r.addState(converted->status());
      if (converted->status() & INCONSISTENT) addState(CONTEXT_INCONSISTENT);
    }
  }
  // Tests the record after both statuses were merged, so either the external or the internal item
  // can make it overdefined. Once set, this verdict blocks the weaker ones in markDiagnosedObject.
  if (r.state() & OVERDEFINED) {
    resetState(CONTEXT_UNDERDEFINED | CONTEXT_WELLDEFINED);
    addState(CONTEXT_OVERDEFINED);
  }
}

void QNT3DExtContextImp::inheritBodyVerdicts() {
  // Objects that the diagnosis did not judge take their body's verdict.
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject* r = record(h);
    if (r == nullptr || !matches(r->getType(), QNT3D_MASK_GEOMETRIC) || (r->state() & MARKS) || r->getRSetId() <= 0)
      continue;
    QNT3DIntObject const* parent = record(static_cast<QNT3DObject>(r->getRSetId()));
    if (parent == nullptr) continue;
    // If the parent has no mark either, the object gains just the changed flag.
    r->addState(QNT3D_STATE_CHANGED | (parent->state() & MARKS));
  }
}
