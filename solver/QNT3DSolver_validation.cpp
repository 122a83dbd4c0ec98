// The services of the solver that do not solve: validation against the discrepancy limit and
// the diagnostics run over the biconnected parts.

#include <cmath>
#include <memory>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DBiconDecomposer.h"
#include "solver/QNT3DDiagnosisParts.h"
#include "solver/QNT3DDiagnostic.h"
#include "solver/QNT3DLocalFrame.h"
#include "solver/QNT3DSimplifier.h"
#include "solver/QNT3DSolver.h"

namespace {

constexpr unsigned int OVERDEFINED = 1;
constexpr unsigned int SATISFIED = 4;
constexpr unsigned int UNDERDEFINED = 32;
constexpr unsigned int WELLDEFINED = 64;
// The bits that carry a verdict, 97 together. SATISFIED is not among them, so resetting them keeps
// the mark that validateGeometry sets.
constexpr unsigned int DIAGNOSTIC_BITS = OVERDEFINED | UNDERDEFINED | WELLDEFINED;
// Leaves out OVERDEFINED, so a reset with this mask keeps that verdict.
constexpr unsigned int DEFINITION_BITS = UNDERDEFINED | WELLDEFINED;

// Null for an object that belongs to no rigid set, so callers have to test the result.
QNT3DGeoRigidSet* rigidSetOf(QNT3DGeometryCM& g, QNT3DGeomObject const& object) {
  int const r = object.idxRigidSet();
  return r < 0 ? nullptr : g.getRigidSet(static_cast<unsigned int>(r));
}

// An object in no part is held by nothing: it moves with its body unless that is fixed.
void markUnjudgedObjects(QNT3DGeometryCM& g) {
  for (unsigned int i = 0; i < g.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject* object = g.getObjectInt(i);
    QNT3DGeoRigidSet const* r = object == nullptr ? nullptr : rigidSetOf(g, *object);
    // Objects that already carry a verdict keep it; only those that no part has judged go on.
    if (r == nullptr || (object->status() & DIAGNOSTIC_BITS)) continue;
    object->addStatus(r->isFixed() ? WELLDEFINED : UNDERDEFINED);
  }
}

}  // namespace

// Goes through all constraints even after one has failed, so that the status marks and the out
// values are complete.
bool QNT3DSolver::validateGeometry(QNT3DGeometryCM& g, double limit, double* out) const {
  bool valid = true;
  bool const disabled = options_.getValidateDisable();
  for (unsigned int i = 0; i < g.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint* c = g.getConstraintInt(i);
    double value = 0.0;
    if (c != nullptr) {
      // The sign is dropped, so with limit 1.0 a discrepancy of -1.4 fails, while exactly 1.0
      // passes. With validation disabled each value is 0.
      value = disabled ? 0.0 : std::fabs(c->calcDiscrepancy(g.getTolerances()));
      if (value > limit)
        valid = false;
      else
        c->addStatus(SATISFIED);
    }
    // The caller's array needs room for every constraint; a null constraint gets 0.
    if (out != nullptr) out[i] = value;
  }
  return valid;
}

// Accepts a solution only if it gives the items their requested motions and also meets every
// constraint once it is applied.
bool QNT3DSolver::validateMUCsolution(QNT3DGeometryCM const* g, CVectorImp_int const& items,
                                      QNT3DTransformations const& motions, QNT3DSolution const& solution) const {
  if (g == nullptr) return false;
  if (QNT3DCalcDiscrepancy::MUCsolution(g, items, &motions, solution) > 1.0) return false;
  // The solution is applied to a copy, so the caller's geometry keeps its positions and statuses.
  QNT3DGeometryCM copy(*g);
  if (!updateGeometry(&copy, solution)) return false;
  return validateGeometry(copy, 1.0, nullptr);
}

// Judges the biconnected parts one after another, writes the verdicts onto g's objects, then puts
// the over-defined marks over them and derives the rigid sets' verdicts from their objects.
bool QNT3DSolver::runDiagnostics(QNT3DGeometryCM& g, StateNumber* counters) const {
  StateNumber counts;
  // With nothing to judge this succeeds with zero counters and leaves the statuses alone.
  if (g.getNbOfRigidSets() == 0 || g.getNbOfConstraints() == 0) {
    if (counters != nullptr) counters->setZero();
    return true;
  }
  QNT3DGeometryCM simplified(g.getTolerances(), g.getContextOptions());
  QNT3DSimplifier simplifier;
  simplifier.setMethods(QNT3DSimplifier::MERGE_FIXED_RIGID_SETS);
  int const simplifiedResult = simplifier.simplify(g, simplified, nullptr, nullptr);
  if ((simplifiedResult != QNT3DSimplifier::SIMPLIFIED && simplifiedResult != QNT3DSimplifier::PLAIN_COPY) ||
      simplified.getNbOfConstraints() == 0)
    return false;
  QNT3DBiconDecomposer bicon;
  bicon.setGeometry(&simplified);
  std::vector<QNT3DGeometryCM*> parts;
  bool const decomposed = bicon.decompose() == 0;
  // When the decomposition fails, the simplified geometry is judged as a single part.
  if (decomposed)
    parts.assign(bicon.getGeometries(), bicon.getGeometries() + bicon.getNbOfGeometries());
  else
    parts.push_back(&simplified);
  if (parts.empty()) return false;
  std::unique_ptr<QNT3DDiagnostic> diagnostic(QNT3DCreateDiagnostic(options_));
  if (!diagnostic) return false;
  QNT3DDiagnosisParts diagnosis(decomposed ? &bicon : nullptr, parts, simplified);
  // Over-defined constraints of every part in the order judged, each part ended by -1.
  std::vector<int> overdefined;
  for (unsigned int p : diagnosis.order()) {
    QNT3DGeometryCM* part = parts[p];
    // prepare() comes before a part is judged and judged() after it, in the order that diagnosis
    // gives, because later parts ask what was judged before them.
    if (!diagnosis.prepare(p)) return false;
    // Judged near its own objects, as it is solved: far from the origin the expanded squares'
    // rounding would pass for motions the constraints leave open.
    QNT3DLocalFrame const frame(part);
    diagnostic->SetGeometry(frame.geometry());
    if (diagnostic->run() != 0) return false;
    std::vector<unsigned int> states(part->getNbOfObjects(), 0);
    unsigned int const nbStates = states.empty() ? 0u : diagnostic->GetObjectStates(states.data());
    for (unsigned int i = 0; i < nbStates && i < part->getNbOfObjects(); ++i) {
      // A rigid set can lie in several parts; the verdict from the part judged first stands for
      // its objects.
      if (diagnosis.judgedBefore(p, part->getObjectInt(i)->idxRigidSet())) continue;
      int const global = part->getObjectInt(i)->idxGlobal();
      // An object without a global index is taken to have the same index in g as in the part.
      QNT3DGeomIntObject* target = g.getObjectInt(global < 0 ? i : static_cast<unsigned int>(global));
      if (target != nullptr) target->addStatus(states[i]);
    }
    int const found = diagnostic->GetNumberOverdefinedConstraints();
    if (found > 0) {
      CVectorImp_int indices(100, 100, 1);
      diagnostic->GetIndexesOverdefinedConstraints(indices);
      for (unsigned int k = 0; k < indices.Count(); ++k) overdefined.push_back(indices[k]);
      counts.overdefinedConstraints += static_cast<unsigned int>(found);
    }
    // Added for a part without findings too, since the pass below finds the part by counting these
    // marks.
    overdefined.push_back(-1);
    diagnosis.judged(p, states);
  }
  // Comes after all parts, when a missing verdict means that no part judged the object, and before
  // the over-defined marks replace verdicts.
  markUnjudgedObjects(g);
  // Position in the judging order. For the list 3, -1, -1, 0, -1 constraint 3 belongs to the first
  // part judged, the second has none, and constraint 0 belongs to the third.
  std::size_t cursor = 0;
  for (int index : overdefined) {
    if (index < 0) {
      ++cursor;
      continue;
    }
    QNT3DGeometryCM const* part = parts[diagnosis.order()[cursor]];
    QNT3DGeomIntConstraint const* local = part->getConstraintInt(static_cast<unsigned int>(index));
    if (local == nullptr) continue;
    int const global = local->idxGlobal() < 0 ? index : local->idxGlobal();
    QNT3DGeomIntConstraint* c = g.getConstraintInt(static_cast<unsigned int>(global));
    if (c == nullptr) continue;
    c->addStatus(OVERDEFINED);
    for (unsigned int k = 0; k < 2; ++k) {
      QNT3DGeomIntObject* object = k < c->getNbOfArguments() ? c->getArgInt(k) : nullptr;
      if (object == nullptr) continue;
      // Over-defined replaces an earlier under- or well-defined verdict, so the counting below
      // sees one verdict for this object.
      object->resetStatus(DIAGNOSTIC_BITS);
      object->addStatus(OVERDEFINED);
      ++counts.overdefinedObjects;
      QNT3DGeoRigidSet* r = rigidSetOf(g, *object);
      if (r == nullptr) continue;
      r->addStatus(OVERDEFINED);
      ++counts.overdefinedRigidSets;
    }
  }
  // Clears what the sets carried so that the loop below derives it anew from the objects;
  // over-defined marks stay.
  for (unsigned int k = 0; k < g.getNbOfRigidSets(); ++k) g.getRigidSet(k)->resetStatus(DEFINITION_BITS);
  for (unsigned int i = 0; i < g.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* object = g.getObjectInt(i);
    QNT3DGeoRigidSet* r = rigidSetOf(g, *object);
    unsigned int const status = object->status();
    // Over-defined outranks under-defined, which outranks well-defined, so a set's verdict does
    // not depend on the order of its objects.
    if (status & OVERDEFINED) {
      if (r == nullptr) continue;
      r->resetStatus(DIAGNOSTIC_BITS);
      r->addStatus(OVERDEFINED);
    } else if (status & UNDERDEFINED) {
      ++counts.underdefinedObjects;
      if (r == nullptr || (r->status() & (OVERDEFINED | UNDERDEFINED))) continue;
      // A set counted as well-defined through an earlier object changes sides: with one
      // well-defined object and then an under-defined one, the well-defined count goes from 1 back
      // to 0 and the under-defined count to 1.
      if ((r->status() & WELLDEFINED) && counts.welldefinedRigidSets > 0) --counts.welldefinedRigidSets;
      r->resetStatus(WELLDEFINED);
      r->addStatus(UNDERDEFINED);
      ++counts.underdefinedRigidSets;
    } else if (status & WELLDEFINED) {
      ++counts.welldefinedObjects;
      // Only a set without any verdict becomes well-defined, which also counts it just once.
      if (r == nullptr || (r->status() & DIAGNOSTIC_BITS)) continue;
      r->addStatus(WELLDEFINED);
      ++counts.welldefinedRigidSets;
    }
  }
  // The counters are written only on success; a return of false leaves the caller's values as they
  // were.
  if (counters != nullptr) *counters = counts;
  return true;
}
