// The reduced model's equation system: variables laid out over the placed forest, start values,
// bounds and weights, the check of the absorbed constraints, the black-box equations of the
// others; then solving, the solution and the services of moving under constraints.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/CVectorImp_QNTBool.h"
#include "foundation/CVectorImp_double.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DEquation.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DCMDOFRR.h"
#include "modelisation/QNT3DCMRigidSets.h"
#include "modelisation/QNT3DDOFRRContexts.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DEqSystemPreprocessor.h"
#include "solver/QNT3DSolution.h"

namespace {

// For this one constraint type allowedVariables also admits the rigid set of the axis object, on
// top of the sets of the two arguments.
int const kLineLineAngleType = 8;
unsigned int const kSlots = QNT3DCMRigidSet::nbSlots;
unsigned int const kWeightsRoom = 100;

// Where a build puts its variables, and what it keeps per variable while building.
struct Layout {
  // Running total while layOut hands out indices, then the size of the system. With 2 object
  // parameters, 6 set parameters, 1 help parameter and 3 geometry variables, hStart is 8, nh is 1,
  // vStart is 9 and n ends at 12.
  unsigned int n = 0;
  unsigned int hStart = 0;
  unsigned int nh = 0;
  unsigned int vStart = 0;
  std::vector<unsigned char> absorbed;  // per constraint
  std::vector<unsigned int> index;
  // Two entries per variable: the lower bound of variable v at 2v, its upper bound at 2v + 1.
  std::vector<double> bounds;
  std::vector<double> periods;
};

// Slots repeat in groups of nine: three translations, then three cosine and sine pairs, so each
// sine directly follows its cosine. Slot 12 gives 3 and is a cosine whose sine is slot 13; slot 4
// gives 4 and is not a cosine.
bool isCosineSlot(unsigned int slot) {
  unsigned int const p = slot % 9;
  return p == 3 || p == 5 || p == 7;
}

}  // namespace

// Steps of generateDOFRR, kept out of the header: the class's interface is what callers see.
namespace {

// Carries one build through its steps, which depend on each other in this order: layOut fixes
// every index and sizes the arrays, setUp writes the start values, checkAbsorbed reads those start
// values, constraintEquations adds the equations, and fixGeometryVariables goes over all the
// equations that exist by then. The last two also need the context and index tables that
// generateDOFRR allocates in between. The results per variable live in the shared Layout, which
// must outlive the builder because it is held by reference.
class DOFRRBuilder {
public:
  DOFRRBuilder(QNT3DCMDOFRR& model, QNT3DGeometryCM& g, QNT3DCMRigidSets& table, Layout& layout)
      : model_(model), g_(g), table_(table), layout_(layout), tol_(g.getTolerances()) {}

  bool layOut();
  bool setUp(QNT3DEquations& system, unsigned char& anyRotational);
  int checkAbsorbed(QNT3DEquations const& system) const;
  bool constraintEquations(QNT3DEquations& system, QNT3DDOFRREqData& data);
  bool fixGeometryVariables(QNT3DEquations& system) const;

private:
  bool setUpRigidSet(QNT3DEquations& system, QNT3DCMRigidSet& entry, double rotationalWeight,
                     CVectorImp_double& weights, unsigned char& anyRotational);
  bool allowedVariables(QNT3DGeomIntConstraint const& constraint, std::vector<unsigned int>& allowed) const;
  bool addSetVariables(int rigidSet, std::vector<unsigned int>& allowed) const;
  bool blackBoxEquations(QNT3DEquations& system, QNT3DDOFRREqData& data, unsigned int i,
                         QNT3DGeomIntConstraint const& constraint);

  QNT3DCMDOFRR& model_;
  QNT3DGeometryCM& g_;
  QNT3DCMRigidSets& table_;
  Layout& layout_;
  QNT3DTolerances const& tol_;
  // Scratch flags, one per variable, used by blackBoxEquations. They are all zero between calls,
  // and each call has to leave them that way or the next constraint would keep variables it cannot
  // depend on.
  std::vector<unsigned char> mark_;

public:
  // Null until setUp succeeds. From then on the array belongs to whoever reads this pointer: the
  // builder never deletes it.
  CVectorImp_double* weights = nullptr;
};

bool DOFRRBuilder::layOut() {
  Layout& l = layout_;
  for (unsigned int i = 0; i < g_.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject* object = g_.getObjectInt(i);
    if (object == nullptr) return false;
    unsigned int const k = object->DOFRRGetVarNum();
    // An index of -1 marks an object without free parameters; allowedVariables tests for it before
    // it lists any.
    object->setEquationFirstParIdx(QNT3DEquationVariable(k > 0 ? static_cast<long>(l.n) : -1L));
    l.n += k;
  }
  for (unsigned int r = 0; r < table_.size(); ++r) {
    QNT3DCMRigidSet& entry = table_[r];
    unsigned int const k = entry.GetNbOfParameters();
    // Shifted by the count so far, the set's variable numbers become indices into the whole
    // system, and setUpRigidSet uses them as such.
    entry.AddShift(l.n);
    QNT3DGeoRigidSet* rigidSet = g_.getRigidSet(r);
    if (rigidSet != nullptr) rigidSet->setEquationFirstVarIdx(QNT3DEquationVariable(k > 0 ? static_cast<long>(l.n) : -1L));
    l.n += k;
  }
  l.hStart = l.n;
  for (unsigned int i = 0; i < g_.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint* constraint = g_.getConstraintInt(i);
    if (constraint == nullptr) return false;
    // White-box constraints get no range of help parameters. The loop over help parameters in
    // setUp skips the same constraints in the same order, and the two must stay in step.
    if (constraint->isWhiteBoxConstraint()) continue;
    // A constraint with no help parameters still gets an index, the one where the next range
    // begins, so a non-negative index alone does not mean that it owns a variable.
    constraint->setEquationFirstVarIdx(QNT3DEquationVariable(static_cast<long>(l.n)));
    l.n += constraint->getNbHelpParameters();
  }
  l.nh = l.n - l.hStart;
  l.vStart = l.n;
  l.n += g_.getNbOfVariables();

  // A link's constraints that its placement keeps hold by construction; white-box ones never do.
  std::unordered_map<QNT3DGeomIntConstraint const*, unsigned int> position;
  // The rigid sets know their constraints by pointer while the absorbed flags go by index; the map
  // turns one into the other without a search of all constraints for each link.
  for (unsigned int i = 0; i < g_.getNbOfConstraints(); ++i) position.emplace(g_.getConstraintInt(i), i);
  l.absorbed.assign(g_.getNbOfConstraints(), 0);
  for (unsigned int r = 0; r < table_.size(); ++r) {
    QNT3DCMRigidSet const& entry = table_[r];
    // A root hangs on no link, so no constraint is absorbed by its placement.
    if (entry.GetParent() == nullptr) continue;
    for (unsigned int k = 0; k < entry.GetNbConstraints(); ++k) {
      QNT3DGeomIntConstraint const* constraint = entry.GetConstraint(k);
      auto const found = position.find(constraint);
      if (found != position.end() && !constraint->isWhiteBoxConstraint()) l.absorbed[found->second] = 1;
    }
  }
  // The arrays can only be sized here, once the last range has been counted. The index table is
  // the identity, since the objects and the equation data take their variables through such a
  // table.
  l.index.resize(l.n);
  for (unsigned int v = 0; v < l.n; ++v) l.index[v] = v;
  l.bounds.assign(2 * static_cast<std::size_t>(l.n), 0.0);
  l.periods.assign(l.n, 0.0);
  mark_.assign(l.n, 0);
  return true;
}

// Gives the free slots of one set their weight, bounds and start value. Everything starts at zero
// except a cosine, which starts at 1 with its sine at 0, so each angle starts at zero and the
// circle equation already holds: 1 + 0 - 1 = 0. A set without free slots changes nothing.
bool DOFRRBuilder::setUpRigidSet(QNT3DEquations& system, QNT3DCMRigidSet& entry, double rotationalWeight,
                                 CVectorImp_double& w, unsigned char& anyRotational) {
  int variables[kSlots];
  entry.GetVariables(variables);
  for (unsigned int k = 0; k < kSlots; ++k) {
    int const v = variables[k];
    // A negative entry is a slot with no variable of its own in the system.
    if (v < 0) continue;
    unsigned int const u = static_cast<unsigned int>(v);
    int const type = entry.parameterType(k);
    if (type == 2 && !isCosineSlot(k)) continue;  // a sine goes with its cosine
    double start = 0.0;
    // Types 1 and 2 are the rotational parameters: a plain angle, and a cosine with its sine. Only
    // these leave the weight of 1 that setUp gave every variable.
    if (type == 1 || type == 2) {
      w[u] = rotationalWeight;
      anyRotational = 1;
    }
    if (type == 2) start = 1.0;
    layout_.bounds[2 * u] = QNT3DTolerances::QNTMinDoubleValueNegative;
    layout_.bounds[2 * u + 1] = QNT3DTolerances::QNTMaxDoubleValue;
    if (!system.setStartPoint(u, start)) return false;
    if (type != 2) continue;
    // The sine is handled together with its cosine because both belong to one circle equation, c*c
    // + s*s - 1 = 0. Without it the solver could take the two to values that are no cosine and
    // sine of one angle.
    int const sv = k + 1 < kSlots ? variables[k + 1] : -1;
    if (sv < 0) continue;
    unsigned int const s = static_cast<unsigned int>(sv);
    w[s] = rotationalWeight;
    layout_.bounds[2 * s] = QNT3DTolerances::QNTMinDoubleValueNegative;
    layout_.bounds[2 * s + 1] = QNT3DTolerances::QNTMaxDoubleValue;
    if (!system.setStartPoint(s, 0.0)) return false;
    // The pair stays on the unit circle.
    QNT3DEquationQuadratic* circle = system.getNewQuadraticEquation();
    if (circle == nullptr) return false;
    circle->addQuadratic(1.0, u, u);
    circle->addQuadratic(1.0, s, s);
    circle->addConstant(-1.0);
  }
  return true;
}

// Fills the system's start point range by range in the order that layOut allocated. The weights
// are handed over through the member only at the very end, so a false return frees them and leaves
// the member null.
bool DOFRRBuilder::setUp(QNT3DEquations& system, unsigned char& anyRotational) {
  Layout& l = layout_;
  std::unique_ptr<CVectorImp_double> w(new CVectorImp_double(std::max(l.n, kWeightsRoom), kWeightsRoom, 1));
  for (unsigned int v = 0; v < l.n; ++v)
    if (!w->Add(1.0)) return false;
  for (unsigned int i = 0; i < g_.getNbOfObjects(); ++i)
    if (!g_.getObjectInt(i)->DOFRRSetupVars(l.index.data(), l.bounds.data(), l.periods.data(), system, tol_))
      return false;
  // A turn by the angular tolerance moves a point a linear tolerance away at this lever.
  double const rotationalWeight = std::max(1.0, tol_.getLinearTolerance() / tol_.getAngularTolerance());
  for (unsigned int r = 0; r < table_.size(); ++r)
    if (!setUpRigidSet(system, table_[r], rotationalWeight, *w, anyRotational)) return false;
  // The cursor starts at the first help parameter and moves one step for each parameter, which
  // reproduces the indices that layOut gave the constraints.
  unsigned int p = l.hStart;
  for (unsigned int i = 0; i < g_.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* constraint = g_.getConstraintInt(i);
    if (constraint->isWhiteBoxConstraint()) continue;
    for (unsigned int j = 0; j < constraint->getNbHelpParameters(); ++j, ++p) {
      double period = 0.0;
      constraint->getHelpParameterBoundAndPeriod(l.bounds[2 * p], l.bounds[2 * p + 1], period, j);
      if (!system.setStartPoint(p, constraint->getHelpParameter(j))) return false;
    }
  }
  for (unsigned int i = 0; i < g_.getNbOfVariables(); ++i) {
    QNT3DIntVariable const* variable = g_.getVariable(i);
    if (variable == nullptr) return false;
    unsigned int const v = l.vStart + i;
    // The variable gets the address of its pair of bounds, the lower one first. Its present value
    // becomes the start value.
    variable->getBounds(&l.bounds[2 * v]);
    if (!system.setStartPoint(v, variable->value())) return false;
  }
  weights = w.release();
  return true;
}

// Moved as the start values place them, every absorbed constraint must already hold.
int DOFRRBuilder::checkAbsorbed(QNT3DEquations const& system) const {
  if (std::find(layout_.absorbed.begin(), layout_.absorbed.end(), 1) == layout_.absorbed.end()) return 0;
  // The sets are moved in a copy, so the model's own geometry keeps its places. The return above
  // spares this copy when no constraint is absorbed.
  QNT3DGeometryCM moved(g_);
  double const* x = system.getStartPointsArray();
  // A child's motion builds on its parent's, so the whole table is brought to x before any single
  // motion is read.
  if (!table_.recalculateRStransformations(x)) return 1;
  for (unsigned int r = 0; r < table_.size(); ++r)
    if (moved.applyTransfoToRigidSet(r, table_[r].GetTransformation(x, 0)) == 0) return 1;
  for (unsigned int i = 0; i < layout_.absorbed.size(); ++i) {
    if (layout_.absorbed[i] == 0) continue;
    QNT3DGeomIntConstraint const* constraint = moved.getConstraintInt(i);
    if (constraint == nullptr) return 1;
    // The discrepancy is judged against 1 whatever its sign: 0.4 or -0.4 passes, exactly 1.0 is
    // already a violation.
    if (std::fabs(constraint->calcDiscrepancy(tol_)) >= 1.0) return 9;
  }
  return 0;
}

// Appends the variables that move one set. An index outside the table adds nothing and still
// counts as success, so an object without a rigid set is no error.
bool DOFRRBuilder::addSetVariables(int rigidSet, std::vector<unsigned int>& allowed) const {
  if (rigidSet < 0 || static_cast<unsigned int>(rigidSet) >= table_.size()) return true;
  QNT3DCMRigidSet const& entry = table_[static_cast<unsigned int>(rigidSet)];
  std::size_t const at = allowed.size();
  allowed.resize(at + entry.GetNbOfAllVariables());
  // One element more than needed, so that there is storage to point at even for a set with no
  // variables.
  std::vector<int> variables(entry.GetNbOfAllVariables() + 1);
  entry.GetAllPresentVariablesIdx(variables.data());
  for (std::size_t k = 0; k < allowed.size() - at; ++k) {
    // Any negative index makes the whole call fail. The list then holds unusable entries, and the
    // caller has to drop it.
    if (variables[k] < 0) return false;
    allowed[at + k] = static_cast<unsigned int>(variables[k]);
  }
  return true;
}

// What the constraint's equations may depend on: its objects' free parameters and sets (with
// their ancestors), every help parameter and every geometry variable.
bool DOFRRBuilder::allowedVariables(QNT3DGeomIntConstraint const& constraint, std::vector<unsigned int>& allowed) const {
  allowed.clear();
  for (unsigned int a = 0; a < 2; ++a) {
    QNT3DGeomIntObject const* object = g_.getObjectInt(static_cast<unsigned int>(constraint.getArgIdx(a)));
    if (object == nullptr) return false;
    long const first = object->getEquationFirstParIdx();
    for (unsigned int k = 0; first >= 0 && k < object->DOFRRGetVarNum(); ++k)
      allowed.push_back(static_cast<unsigned int>(first) + k);
    if (!addSetVariables(object->idxRigidSet(), allowed)) return false;
  }
  if (constraint.type() == kLineLineAngleType && constraint.axisInt() != nullptr &&
      !addSetVariables(constraint.axisInt()->idxRigidSet(), allowed))
    return false;
  for (unsigned int v = layout_.hStart; v < layout_.n; ++v) allowed.push_back(v);
  return true;
}

// Lets the constraint append its equations, then fixes in each of them every variable it cannot
// depend on. Without that, each equation would count as depending on all unknowns of the model. A
// false return ends the build.
bool DOFRRBuilder::blackBoxEquations(QNT3DEquations& system, QNT3DDOFRREqData& data, unsigned int i,
                                     QNT3DGeomIntConstraint const& constraint) {
  std::vector<unsigned int> allowed;
  if (!allowedVariables(constraint, allowed)) return false;
  data.setConIdx(static_cast<int>(i));
  int const wb = constraint.getVariableIdx(0);
  // The constraint numbers its variable among the geometry's own. Adding vStart makes it a system
  // index, so variable 2 with vStart 9 becomes 11, while -1, no variable, is passed on unchanged.
  data.setWBvar(wb == -1 ? -1 : wb + static_cast<int>(layout_.vStart));
  if (!constraint.DOFRRGenEquations(data)) return false;
  // Has to equal the number of equations just appended, since the loop below counts back from the
  // end by it.
  int const ne = static_cast<int>(constraint.DOFRREqsNumber(tol_, model_.isForDiffMUC()));
  QNT3DDOFRRContexts* contexts = data.contexts();
  for (unsigned int v : allowed) mark_[v] = 1;
  bool fixed = true;
  for (int e = 0; e < ne && fixed; ++e) {
    // The generator has already moved both counters past its new equations. With two new ones, an
    // equation counter of 7 and a context counter of 5, the loop visits equations 5 and 6 with
    // contexts 3 and 4. The counters differ because equations that come from no black box take up
    // an equation index but no context.
    int const c = data.eqShift() - ne + e, q = data.eqIndex() - ne + e;
    if (c < 0 || q < 0 || static_cast<unsigned int>(c) >= contexts->count()) {
      fixed = false;
      break;
    }
    (*contexts)[static_cast<unsigned int>(c)].setDomainDim(layout_.n);
    (*contexts)[static_cast<unsigned int>(c)].setCodomainDim(1);
    for (unsigned int v = 0; v < layout_.n && fixed; ++v)
      if (mark_[v] == 0) fixed = system.fixEquationVariable(static_cast<unsigned int>(q), v);
  }
  // Lowers just the flags raised above instead of clearing the whole array. It also runs when the
  // fixing failed.
  for (unsigned int v : allowed) mark_[v] = 0;
  return fixed;
}

// Absorbed constraints are passed over. One that lacks an argument gives an equation only if it is
// white-box; one with both arguments goes through blackBoxEquations, whatever its kind.
bool DOFRRBuilder::constraintEquations(QNT3DEquations& system, QNT3DDOFRREqData& data) {
  bool const normalise = model_.getContextOptions().getNormEquations();
  int count = 0;
  int* table = model_.getIndexesConstraintForEquations(count);
  for (unsigned int i = 0; i < g_.getNbOfConstraints(); ++i) {
    if (layout_.absorbed[i] != 0) continue;
    QNT3DGeomIntConstraint* constraint = g_.getConstraintInt(i);
    if (constraint == nullptr) continue;
    if (constraint->getArgIdx(0) == -1 || constraint->getArgIdx(1) == -1) {
      if (!constraint->isWhiteBoxConstraint()) continue;
      if (!constraint->CMGenEquations(false, system, tol_, normalise)) return false;
      // The white-box path does not go through the equation data, so the link from equation to
      // constraint is written here, within the bounds of the table.
      int const last = system.getNumberOfEqs() - 1;
      if (last >= 0 && last < count) table[last] = static_cast<int>(i);
      // This equation was added past the counter in the equation data. Without catching up, the
      // next black-box constraint would work with indices that are one too low.
      data.setEqIndex(system.getNumberOfEqs());
      continue;
    }
    if (!blackBoxEquations(system, data, i, *constraint)) return false;
  }
  return true;
}

// A fixed geometry variable keeps its place among the unknowns and is fixed in each equation
// separately. This has to come after the last equation is added, or later ones would still see the
// variable as free.
bool DOFRRBuilder::fixGeometryVariables(QNT3DEquations& system) const {
  int const equations = system.getNumberOfEqs();
  for (unsigned int i = 0; i < g_.getNbOfVariables(); ++i) {
    QNT3DIntVariable const* variable = g_.getVariable(i);
    if (variable == nullptr || !variable->isFixed()) continue;
    for (int e = 0; e < equations; ++e)
      if (system.getEquation(static_cast<unsigned int>(e)) != nullptr &&
          !system.fixEquationVariable(static_cast<unsigned int>(e), layout_.vStart + i))
        return false;
  }
  return true;
}

}  // namespace

// Replaces the model's equations with a new system built from the placed forest. Every step can
// end the build, and a nonzero result means that the system must not be solved even if one is
// present.
int QNT3DCMDOFRR::generateDOFRR() {
  QNT3DGeometryCM* g = getGeometry();
  if (g == nullptr || rigidSets_ == nullptr) return 1;
  clear_equations();
  try {
    Layout layout;
    DOFRRBuilder builder(*this, *g, *rigidSets_, layout);
    if (!builder.layOut()) return 1;
    // A reference to the model's own pointer: the new system belongs to the model as soon as it is
    // created, also when a later step returns early.
    QNT3DEquations*& system = getSystemOfEquations();
    system = QNT3DCreateEquationSystem(layout.n, g->getContextOptions());
    if (system == nullptr) return 1;
    // With no unknowns there is nothing to set up: the build succeeds with an empty system,
    // without contexts and without a preprocessor.
    if (layout.n == 0) return 0;
    unsigned char anyRotational = 0;
    if (!builder.setUp(*system, anyRotational)) return clear_equations();
    // Takes over the array that setUp left in the builder, so it is freed at the end unless the
    // system receives it below.
    std::unique_ptr<CVectorImp_double> weights(builder.weights);
    // The processor weighs each kernel vector of its minimum-norm correction alone: with unequal
    // weights that correction is not the smallest step, and under-defined sets drift. A build
    // to solve keeps the processor's equal weights.
    if (anyRotational != 0 && solveForm_ == 0) system->setVarWeightsArray(weights.release());

    // Needs the start values from setUp and comes before any constraint equation is made, so a
    // start that breaks a link ends the build early.
    int const absorbed = builder.checkAbsorbed(*system);
    if (absorbed != 0) return absorbed;

    // Room for every equation the constraints can add, with either differential flag.
    unsigned int contexts = 0, eqs = 0;
    for (unsigned int i = 0; i < g->getNbOfConstraints(); ++i) {
      QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(i);
      if (constraint == nullptr) return 1;
      if (layout.absorbed[i] != 0) continue;
      unsigned int const plain = constraint->DOFRREqsNumber(g->getTolerances(), 0);
      contexts += plain;
      eqs += std::max(plain, constraint->DOFRREqsNumber(g->getTolerances(), isForDiffMUC()));
      if (constraint->isWhiteBoxConstraint()) ++eqs;
    }
    // Both pointers are nulled as soon as their data is deleted, so that an exception from an
    // allocation below leaves no dangling pointer behind.
    delete contexts_;
    contexts_ = nullptr;
    delete[] conForEquations_;
    conForEquations_ = nullptr;
    // The system already holds the circle equations, and each geometry variable may add one of its
    // own. With 3 for the constraints, 1 circle and 4 variables the count is 8, and one spare
    // entry is allocated beyond it.
    nbConForEquations_ = eqs + static_cast<unsigned int>(system->getNumberOfEqs()) + g->getNbOfVariables();
    conForEquations_ = new int[nbConForEquations_ + 1];
    // Entries stay at -1 for equations that come from no constraint, such as the circles.
    std::fill(conForEquations_, conForEquations_ + nbConForEquations_ + 1, -1);
    contexts_ = new QNT3DDOFRRContexts(contexts);

    for (unsigned int i = 0; i < g->getNbOfVariables(); ++i)
      if (!g->getVariable(i)->DOFRRGenEquations(*system, layout.vStart + i)) return 1;

    QNT3DDOFRREqData data(*system, *rigidSets_);
    data.setContexts(contexts_);
    data.setBounds(layout.bounds.data());
    data.setPeriod(layout.periods.data());
    data.setVars(layout.index.data(), static_cast<int>(layout.n));
    // Scales each kind of discrepancy so that one exactly at its geometric tolerance becomes
    // exactly the solver's tolerance. A single threshold then serves lengths and angles alike.
    data.setCoefLin(QNT3DTolerances::QNTEPTolerance / g->getTolerances().getLinearTolerance());
    data.setCoefAng(QNT3DTolerances::QNTEPTolerance / g->getTolerances().getAngularTolerance());
    data.setCoord(0);
    data.setDomainDim(layout.n);
    data.setCodomainDim(1);
    data.setConForEquationArray(conForEquations_);
    // Constraint equations are numbered after the circles and the variables' own equations, so
    // this must follow the loop over the variables. The context counter starts at 0, as contexts
    // belong to black-box equations only.
    data.setEqIndex(system->getNumberOfEqs());
    data.setEqShift(0);
    data.setForDiffMUC(isForDiffMUC() != 0 ? 1 : 0);
    data.setIdxBBparams(layout.hStart);
    data.setNbBBparams(layout.nh);
    if (!builder.constraintEquations(*system, data)) return 1;
    if (!builder.fixGeometryVariables(*system)) return 1;

    if (!rigidSets_->calcVarsToRScorrespondence(static_cast<int>(layout.n))) return 1;
    QNT3DEqSystemPreprocessor* preprocessor = new QNT3DEqSystemPreprocessor(rigidSets_);
    // The preprocessor is handed over together with the function that works on it, and no pointer
    // to it is kept here. The build counts as successful only if the system then reports that it
    // has one.
    system->setPreprocessor(preprocessor, &QNT3DDOFRREvalProc::PreprocessSystemOfEquations);
    return system->PreprocessorExists() ? 0 : 1;
  } catch (std::exception const&) {
    // A failed allocation anywhere in the build ends here as an ordinary failure instead of
    // reaching the caller.
    return 1;
  }
}

// Hands out the model's own array, not a copy: it must not be deleted and is replaced by the next
// generateDOFRR. The count is the room allocated, which can exceed the number of equations.
int* QNT3DCMDOFRR::getIndexesConstraintForEquations(int& count) {
  count = static_cast<int>(nbConForEquations_);
  return conForEquations_;
}

// Does not bring the parents up to date. For a set in a tree the table has to be recalculated at
// the same x first, as firstOrderMotions does.
QNT3DTransformation const& QNT3DCMDOFRR::getTransformation(unsigned int i, double const* x) const {
  if (rigidSets_ == nullptr || i >= rigidSets_->size()) return identityTransformation();
  return (*rigidSets_)[i].GetTransformation(x, 0);
}

// Evaluates the sets a small step ahead and a small step back along d and takes the difference
// quotient, with the start at zero for all unknowns. Fixed sets keep the identity, as do all sets
// when d is null or zero.
void QNT3DCMDOFRR::firstOrderMotions(double const* d, std::vector<unsigned char> const& wanted,
                                     std::vector<QNT3DTransformation>& motions) const {
  QNT3DEquations const* system = getSystemOfEquations();
  unsigned int const n = system == nullptr ? 0u : system->getNumberOfVars();
  unsigned int const sets = rigidSets_ == nullptr ? 0u : rigidSets_->size();
  motions.resize(sets);
  for (QNT3DTransformation& motion : motions) {
    motion.makeMatrixIdentical();
    motion.makeVectorNull();
  }
  if (d == nullptr || n == 0) return;
  double largest = 0.0;
  for (unsigned int k = 0; k < n; ++k) largest = std::max(largest, std::fabs(d[k]));
  if (largest == 0.0) return;
  // Central differences with a step small against every entry: the error goes as its square.
  double const h = 1e-6 / largest;
  std::vector<double> x(n);
  std::vector<QNT3DTransformation> ahead(sets);
  for (unsigned int k = 0; k < n; ++k) x[k] = h * d[k];
  rigidSets_->recalculateRStransformations(x.data());  // sets in a tree read their parents' motions
  for (unsigned int i = 0; i < sets; ++i) {
    if (i >= wanted.size() || !wanted[i] || (*rigidSets_)[i].IsFixed()) continue;
    QNT3DTransformation const& t = getTransformation(i, x.data());
    // Copied out, because t refers to a result held by the rigid set and the recalculation for the
    // step back can replace it.
    ahead[i].setMatrix(t.getMatrix(), 0);
    ahead[i].setVector(t.getVector());
  }
  for (unsigned int k = 0; k < n; ++k) x[k] = -h * d[k];
  rigidSets_->recalculateRStransformations(x.data());
  for (unsigned int i = 0; i < sets; ++i) {
    if (i >= wanted.size() || !wanted[i] || (*rigidSets_)[i].IsFixed()) continue;
    QNT3DTransformation const& t = getTransformation(i, x.data());
    double a[3][3], b[3][3], w[3], v[3], m[3][3], u[3];
    ahead[i].getMatrix(a);
    ahead[i].getVector(w);
    t.getMatrix(b);
    t.getVector(v);
    for (unsigned int r = 0; r < 3; ++r) {
      // For a set turning about z at unit rate, the entry in row 1, column 0 is sin(h) ahead and
      // -sin(h) back, which gives a slope of about 1. The cosines on the diagonal cancel and leave
      // exactly 1.
      for (unsigned int c = 0; c < 3; ++c) m[r][c] = (r == c ? 1.0 : 0.0) + (a[r][c] - b[r][c]) / (2.0 * h);
      u[r] = (w[r] - v[r]) / (2.0 * h);
    }
    // Not made a rotation again: I + dT/dt is the linear map that it is.
    motions[i].getMatrix().setCoef(m);
    motions[i].setVector(u[0], u[1], u[2]);
  }
}

int QNT3DCMDOFRR::solveSystemOfEquations(QNT3DEquations::Tuner* tuner, double* x, double* discrepancy,
                                         InterruptFunction interrupt, void* data) {
  QNT3DEquations* system = getSystemOfEquations();
  if (system == nullptr || x == nullptr) return 1;
  int const limit = getContextOptions().getBigDOFRReqSystem();
  // A negative limit switches the test off. With a limit of 200 a system of 200 equations is still
  // solved, while one of 201 is only checked; the discrepancy is then left unwritten.
  if (limit >= 0 && system->getNumberOfEqs() > limit) {
    // Too large to solve here: only whether the start point already holds.
    unsigned int const n = std::min(system->getNumberOfVars(), system->getStartPointsCount());
    if (n > 0) std::copy(system->getStartPointsArray(), system->getStartPointsArray() + n, x);
    return system->checkSolution(x, QNT3DTolerances::QNTEPTolerance) ? 0 : 5;
  }
  int const result = system->solveSystemOfEquations(tuner, x, discrepancy, interrupt, data);
  // The second pass is for the solving build alone, and only after a result of 0 or 5. Other
  // results go straight back to the caller.
  if (solveForm_ == 0 || (result != 0 && result != 5)) return result;
  return solveAgainFromPresentPlaces(tuner, x, discrepancy, interrupt, data, result);
}

// A set held by directions only keeps its translations relative to its parent, so every move of
// the parent carries it along, and a turn of the parent moves it by the lever: once solved, its
// translations are put back where its reference point starts and the system is solved again
// from there. The second solution is kept when it converges.
int QNT3DCMDOFRR::solveAgainFromPresentPlaces(QNT3DEquations::Tuner* tuner, double* x, double* discrepancy,
                                              InterruptFunction interrupt, void* data, int first) {
  QNT3DEquations* system = getSystemOfEquations();
  unsigned int const n = system->getNumberOfVars();
  // The restart overwrites the start point, so this needs a start value for every unknown, to put
  // them all back later. The sets must also stand where x places them before they are asked for
  // their way back.
  if (rigidSets_ == nullptr || system->getStartPointsCount() < n || !rigidSets_->recalculateRStransformations(x))
    return first;
  std::vector<double> restart(x, x + n);
  bool carried = false;
  for (unsigned int r = 0; r < rigidSets_->size(); ++r) {
    QNT3DCMRigidSet const& entry = (*rigidSets_)[r];
    int variables[kSlots];
    double back[3];
    entry.GetVariables(variables);
    if (!entry.TranslationsBackAtReference(back)) continue;
    for (unsigned int k = 0; k < 3; ++k) {
      if (variables[k] < 0) continue;
      double& value = restart[static_cast<unsigned int>(variables[k])];
      // One translation off by more than the linear tolerance is enough for a second solve. With a
      // tolerance of 1e-3, a change from 5.0 to 4.9995 alone does not bring one about, though the
      // value is replaced all the same.
      carried = carried || std::fabs(value - back[k]) > getGeometry()->getTolerances().getLinearTolerance();
      value = back[k];
    }
  }
  if (!carried) return first;
  std::vector<double> const start(system->getStartPointsArray(), system->getStartPointsArray() + n);
  for (unsigned int i = 0; i < n; ++i) system->setStartPoint(i, restart[i]);
  std::vector<double> again(n, 0.0);
  double againDiscrepancy = 0.0;
  int const second = system->solveSystemOfEquations(tuner, again.data(), &againDiscrepancy, interrupt, data);
  // Restored whatever the second solve returned, so that the system keeps the start point of its
  // build.
  for (unsigned int i = 0; i < n; ++i) system->setStartPoint(i, start[i]);
  // A result of 2 is passed on as it is, and any other failure falls back to the first result. In
  // both cases x still holds the first solution.
  if (second != 0) return second == 2 ? second : first;
  std::copy(again.begin(), again.end(), x);
  if (discrepancy != nullptr) *discrepancy = againDiscrepancy;
  return second;
}

// Returns 1 on success and 0 on failure. The base class fills the solution first; the motions from
// the forest then replace its transformations, as far as both lists reach.
int QNT3DCMDOFRR::fillSolution(QNT3DSolution& solution, double const* x, unsigned char centre) const {
  if (x == nullptr) return 0;
  QNT3DCartesianModelisation::fillSolution(solution, x, centre);
  if (rigidSets_ == nullptr || !rigidSets_->recalculateRStransformations(x)) return 0;
  for (unsigned int i = 0; i < solution.getNbTransfo() && i < rigidSets_->size(); ++i)
    solution[i] = rigidSets_->getTransformation(i, x);
  return 1;
}

int QNT3DCMDOFRR::fillHelpPoint(unsigned int i, double const* x, QNT3DHelpAuxValue& record) const {
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr || x == nullptr || i >= g->getNbOfConstraints()) return 1;
  QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(i);
  if (constraint == nullptr || constraint->getEquationFirstVarIdx() < 0) return 1;
  long const first = constraint->getEquationFirstVarIdx();
  if (record.first == nullptr) return 1;
  // The caller provides the room, which must hold as many values as the constraint has help
  // parameters.
  for (unsigned int k = 0; k < constraint->getNbHelpParameters(); ++k) record.first[k] = x[first + k];
  return 0;
}

int QNT3DCMDOFRR::buildMUCobjectiveFunction(CVectorImp_int const& movedItems, QNT3DTransformations const& targets,
                                            QNT3DEquationQuadratic* objective, QNT3DMUCProcess const&) const {
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr || targets.Count() < movedItems.Count()) return 0;
  int const objects = static_cast<int>(g->getNbOfObjects());
  for (unsigned int k = 0; k < movedItems.Count(); ++k) {
    // Only rigid sets can be moved in this model.
    int const r = movedItems[k] - objects;
    // Items are numbered with the objects first and the rigid sets after them: with 10 objects,
    // item 12 is set 2 and item 7 is refused. A failure part of the way leaves the terms of
    // earlier items in the objective.
    if (movedItems[k] < objects || static_cast<unsigned int>(r) >= g->getNbOfRigidSets()) return 0;
    if (generateRSObjFunction(1, r, &targets[k], objective) != 0) return 0;
  }
  return 1;
}

// Adds the sum of squared distances between the set's variables and the parameter values that the
// set holds.
int QNT3DCMDOFRR::generateRSObjFunction(unsigned char sixVars, int r, QNT3DTransformation const*,
                                        QNT3DEquationQuadratic* objective) const {
  if (rigidSets_ == nullptr || r < 0 || static_cast<unsigned int>(r) >= rigidSets_->size() || objective == nullptr)
    return 1;
  QNT3DCMRigidSet const& entry = (*rigidSets_)[static_cast<unsigned int>(r)];
  if (entry.Is6VarsModelization() != sixVars) return 1;
  int variables[kSlots];
  entry.GetVariablesIdx(variables);
  double const* values = entry.GetValues();
  unsigned int const p = std::min(entry.GetNbOfParameters(), kSlots);
  for (unsigned int k = 0; k < p; ++k) {
    int const v = variables[k];
    if (v == -1) continue;
    unsigned int const u = static_cast<unsigned int>(v);
    // The three terms expand (x - value) squared. For a value of 3 they give x*x - 6x + 9, which
    // is 0 at x = 3 and 1 at x = 4.
    objective->addQuadratic(1.0, u, u);
    objective->addLinear(-2.0 * values[k], u);
    objective->addConstant(values[k] * values[k]);
  }
  return 0;
}

// Returns 1 on success, and the caller then owns the array of values. On failure the pointer is
// null, but the count is already set and the index lists may be partly filled.
int QNT3DCMDOFRR::getMUCtargetParameters(CVectorImp_int const& movedItems, QNT3DTransformations const* targets,
                                         double*& targetValues, CVectorImp_int& targetVariables,
                                         CVectorImp_int& translationVariables, CVectorImp_int& rotationVariables,
                                         unsigned int& count) const {
  unsigned int const q = sixVars_ != 0 ? 6 : 9;
  unsigned int const m = targets != nullptr ? targets->Count() : 0;
  count = q * m;
  targetValues = nullptr;
  if (m == 0 || movedItems.Count() != m) return 0;
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr || rigidSets_ == nullptr) return 0;
  std::unique_ptr<double[]> values(new (std::nothrow) double[count]);
  if (!values) return 0;
  unsigned int const objects = g->getNbOfObjects();
  for (unsigned int k = 0; k < m; ++k) {
    int const item = movedItems[k];
    int s = item - static_cast<int>(objects);
    // An object stands for the rigid set it belongs to, so either kind of item may be given.
    if (item >= 0 && static_cast<unsigned int>(item) < objects) s = g->getObjectInt(static_cast<unsigned int>(item))->idxRigidSet();
    if (s < 0 || static_cast<unsigned int>(s) >= rigidSets_->size()) return 0;
    QNT3DCMRigidSet const& entry = (*rigidSets_)[static_cast<unsigned int>(s)];
    double P[kSlots];
    if (!entry.parametersByTransformation((*targets)[k], P)) return 0;
    int variables[kSlots];
    if (entry.GetVariablesIdx(variables) != q) return 0;
    for (unsigned int j = 0; j < q; ++j) {
      // A moved set must have all its parameters free: a single slot without a variable makes the
      // whole call fail. Values lie item after item, so with q = 6 parameter 4 of the second item
      // is at 10.
      if (variables[j] == -1 || !targetVariables.Add(variables[j])) return 0;
      values[q * k + j] = P[j];
    }
    for (unsigned int j = 0; j < q; ++j)
      if (!(j < 3 ? translationVariables : rotationVariables).Add(variables[j])) return 0;
  }
  targetValues = values.release();
  return 1;
}

int QNT3DCMDOFRR::getVariableType(CVectorImp_QNTBool& rotational) const {
  if (getGeometry() == nullptr || rigidSets_ == nullptr) return 0;
  for (unsigned int r = 0; r < rigidSets_->size(); ++r) {
    QNT3DCMRigidSet const& entry = (*rigidSets_)[r];
    int variables[kSlots];
    if (entry.GetVariablesIdx(variables) == 0) continue;
    for (unsigned int k = 0; k < kSlots; ++k) {
      int const v = variables[k];
      // Flags are written only within the size the caller gave the vector. Entries of variables
      // that belong to no rigid set keep their values.
      if (v >= 0 && static_cast<unsigned int>(v) < rotational.Count())
        rotational[static_cast<unsigned int>(v)] = entry.isParameterRotational(k) ? 1 : 0;
    }
  }
  return 1;
}

// Changes the step in place so that the set no longer turns but the given point still moves as far
// to first order. Returns 1 when converted and 0 when the step is left as it was.
int QNT3DCMDOFRR::convertRotationsToTranslations(double const* point, double const* x, int r, double* step) {
  if (point == nullptr || x == nullptr || step == nullptr || rigidSets_ == nullptr || r < 0 ||
      static_cast<unsigned int>(r) >= rigidSets_->size())
    return 0;
  QNT3DCMRigidSet const& entry = (*rigidSets_)[static_cast<unsigned int>(r)];
  int variables[kSlots];
  entry.GetVariablesIdx(variables);
  // The step moves into the translation slots: a set without all three has nowhere to put it.
  if (variables[0] < 0 || variables[1] < 0 || variables[2] < 0) return 0;
  for (unsigned int k = 0; k < kSlots; ++k) {
    int const v = variables[k];
    int const type = entry.parameterType(k);
    if (v == -1 || (type != 1 && type != 2)) continue;
    Math3Point const d = rigidSets_->getDerivPoint(static_cast<unsigned int>(r), static_cast<unsigned int>(v), point, x);
    // Each rotational step is turned into the displacement it causes at the point. A step of 0.1
    // with derivative (0, 2, 0) adds 0.2 to the second translation; only then is the rotation
    // cleared, as all three sums need its value.
    for (unsigned int c = 0; c < 3; ++c) step[variables[c]] += step[v] * d.getCoord(c);
    step[v] = 0.0;
  }
  return 1;
}
