/*
 * Turns a geometry into a system of equations, passes it to a solver and reads the values found
 * back as one motion per rigid set. generate12var runs the steps in a fixed order: equations of
 * sets, objects, variables and constraints, then centring, fixing by substitution and positivity
 * inequalities. Fixing and the objectives find an item's unknowns through the first index it was
 * given during the build. The centres link a build to fillSolution, and the MUC flag links it to
 * the objective, so mode flags must not change between building and reading.
 */
#include "modelisation/QNT3DCM12var.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "context/QNT3DContextOptions.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3DTransformations.h"
#include "foundation/QNT3x3Matrix.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquation.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DEquationIncidence.h"
#include "modelisation/QNT3DLeastSteps.h"
#include "solver/QNT3DSolution.h"

namespace {

// A twelve-unknown set starting at s keeps its matrix entries at s to s + 8 and its translation
// behind them: for s = 12 the translation is at 21, 22 and 23.
constexpr unsigned int TRANSLATION_SHIFT = 9;

// objective += (x_v - a)^2, without the terms that a = 0 makes zero.
void addSquaredOffset(QNT3DEquationQuadratic& objective, unsigned int v, double a) {
  // The square is expanded into a x^2 term, a linear term and a constant: a = 3 adds x^2 - 6x + 9.
  // The constant does not move the minimum but keeps the objective at zero when the target is
  // reached.
  objective.addQuadratic(1.0, v, v);
  if (a == 0.0) return;
  objective.addLinear(-2.0 * a, v);
  objective.addConstant(a * a);
}

}  // namespace

QNT3DCM12var::QNT3DCM12var(QNT3DGeometryCM* geometry, unsigned char translationOnly,
                           QNT3DContextOptions const& options)
    : QNT3DCartesianModelisation(geometry, options), translationOnly_(translationOnly) {}

// The centring choice returns to its default too, so a caller that wants motions about the origin
// has to call setTurnsAboutCentres(0) again after this.
void QNT3DCM12var::rebind(QNT3DGeometryCM* geometry, unsigned char translationOnly) {
  getGeometry() = geometry;
  setGenerateMUC(0);
  setForDiffMUC(0);
  translationOnly_ = translationOnly;
  turnsAboutCentres_ = 1;
  // The centres are indexed by the rigid sets of the previous geometry and would be applied to
  // unrelated sets of the new one.
  centres_.clear();
}

// Nothing is rebuilt here, yet is3VarsRS reads the flag at once. Changing it after a build makes
// the later steps assume three unknowns where the system has twelve, or the reverse, so set it
// before building.
unsigned char QNT3DCM12var::setTranslationOnly(unsigned char flag) {
  unsigned char const previous = translationOnly_;
  translationOnly_ = flag;
  return previous;
}

// This answer decides the layout of a set's unknowns, three or twelve, for centring, objective and
// solution alike. It depends on the current translation-only flag as well as on the set itself.
unsigned char QNT3DCM12var::is3VarsRS(unsigned int r) const {
  QNT3DGeoRigidSet const* rigidSet = getGeometry() != nullptr ? getGeometry()->getRigidSet(r) : nullptr;
  return rigidSet != nullptr && rigidSet->is3VarsRS(translationOnly()) ? 1 : 0;
}

Math3Vector QNT3DCM12var::getRigidSetCenter(unsigned int r) const {
  QNT3DGeoRigidSet const* rigidSet = getGeometry() != nullptr ? getGeometry()->getRigidSet(r) : nullptr;
  return rigidSet != nullptr ? rigidSet->getShift() : Math3Vector();
}

bool QNT3DCM12var::normalise() const { return getContextOptions().getNormEquations(); }

int QNT3DCM12var::generate12var() {
  QNT3DGeometryCM* g = getGeometry();
  // Without a geometry the call returns before it touches the system or the centres of the last
  // build.
  if (g == nullptr) return 1;
  // Only a free radius takes parameter variables here, and it takes them again as it builds.
  for (unsigned int i = 0; i < g->getNbOfObjects(); ++i) {
    QNT3DGeomIntObject* object = g->getObjectInt(i);
    if (object != nullptr) object->setEquationFirstParIdx(QNT3DEquationVariable(-1));
  }
  // centreRigidSets is skipped in some modes, so the list is emptied here as well. Otherwise
  // fillSolution would correct translations with the centres of an earlier build.
  centres_.clear();
  if (!renewSystem(g->getContextOptions())) return 1;
  // The chain stops at the first step that does not return 0. Constraints come last because their
  // own unknowns are numbered after those already in the system.
  if (genRigidSetEquations() != 0 || genObjectsEquations() != 0 || genVariablesEquations() != 0 ||
      genConstraintsEquations() != 0)
    return 1;
  // Moving under constraints places its objects about the centres itself.
  if (isGenerateMUC() == 0 && turnsAboutCentres_ != 0 && centreRigidSets() != 0) return clear_equations();
  // Fixing waits until all items have their unknowns and equations, since it substitutes start
  // values into equations that exist. The inequalities follow because their slacks are numbered
  // behind all other unknowns.
  if (fixVariables() != 0 || addPositiveVariablesIneqs() != 0) return 1;
  return 0;
}

// Rewrites the finished equations set by set and records in centres_ which sets were changed. It
// must run once per build: a second run would substitute the centre into equations that already
// contain it.
int QNT3DCM12var::centreRigidSets() {
  QNT3DGeometryCM const* g = getGeometry();
  QNT3DEquations* system = getSystemOfEquations();
  if (g == nullptr || system == nullptr) return 1;
  // Listed once a set is centred: without a list no set is.
  centres_.clear();
  // Indexed once a set is to be centred: sets of translations alone, the usual cut part, have
  // nothing to centre.
  std::unique_ptr<QNT3DEquationIncidence> incidence;
  for (unsigned int r = 0; r < g->getNbOfRigidSets(); ++r) {
    QNT3DGeoRigidSet const* rigidSet = g->getRigidSet(r);
    if (rigidSet == nullptr) return 1;
    long const shift = rigidSet->getEquationFirstVarIdx();
    // A fixed set gets its start values by substitution and needs no better step. A three-unknown
    // set has no matrix entries, and s + 9 would point at unknowns of something else.
    if (rigidSet->isFixed() || is3VarsRS(r) || shift < 0) continue;
    Math3Vector const c = rigidSet->getShift();
    unsigned int const s = static_cast<unsigned int>(shift);
    // With c at the origin the substitution changes nothing. A null entry in centres_ also means
    // "not centred", so nothing is lost by leaving the set out.
    if (c.getSquareNorm() == 0.0) continue;
    // One index serves all sets and is not updated between them: the substitution only adds matrix
    // unknowns and constants, while the lists read here are those of translation unknowns.
    if (!incidence) {
      incidence.reset(new QNT3DEquationIncidence(*system));
      incidence->update();
    }
    // The test covers all three translation unknowns before the first equation is changed, so a
    // set is centred in every equation or in none.
    if (!translationIsLinear(*incidence, s)) continue;
    // A refusal can leave some equations already rewritten, which is why generate12var clears the
    // system on this result.
    if (!substituteCentre(*incidence, s, c)) return 1;
    // The list gets one null vector per rigid set, so r is a valid index and sets left about the
    // origin are still read as such.
    if (centres_.empty()) centres_.assign(g->getNbOfRigidSets(), Math3Vector());
    centres_[r] = c;
  }
  return 0;
}

// Every equation that holds a translation unknown of the set is quadratic and holds it in its
// linear part only.
bool QNT3DCM12var::translationIsLinear(QNT3DEquationIncidence const& incidence, unsigned int s) const {
  QNT3DEquations const& system = *getSystemOfEquations();
  std::vector<unsigned int> present;
  for (unsigned int k = 0; k < 3; ++k) {
    unsigned int const t = s + TRANSLATION_SHIFT + k;
    for (unsigned int e : incidence.equationsOf(t)) {
      QNT3DEquationQuadratic const* q = dynamic_cast<QNT3DEquationQuadratic const*>(system.getEquation(e));
      if (q == nullptr) return false;
      // The buffer has room for every variable of the larger of system and equation, because
      // getPresentVariables writes into it without being told its size.
      present.resize(std::max(system.getNumberOfVars(), q->getNumberOfVariables()));
      unsigned int const found = q->getPresentVariables(present.data());
      for (unsigned int v = 0; v < found; ++v)
        if (q->getQuadratic(t, present[v]) != 0.0) return false;
    }
  }
  return true;
}

// a t_k becomes a (t_k + c_k - sum_j c_j M_kj).
bool QNT3DCM12var::substituteCentre(QNT3DEquationIncidence const& incidence, unsigned int s, Math3Vector const& c) {
  QNT3DEquations& system = *getSystemOfEquations();
  // Row k of the matrix starts at s + 3k. With c = (10, 0, 0) and a = 2, the equation for k = 0
  // gains -20 on unknown s and the constant 20; for k = 1 it gains -20 on s + 3 and no constant.
  for (unsigned int k = 0; k < 3; ++k) {
    unsigned int const t = s + TRANSLATION_SHIFT + k;
    for (unsigned int e : incidence.equationsOf(t)) {
      QNT3DEquationQuadratic* q = dynamic_cast<QNT3DEquationQuadratic*>(system.getEquation(e));
      double const a = q != nullptr ? q->getLinear(t) : 0.0;
      // The coefficient of t itself stays as it is; only the terms that come with it are added. A
      // zero coefficient therefore brings nothing.
      if (a == 0.0) continue;
      for (unsigned int j = 0; j < 3; ++j) {
        double const cj = c.getCoord(static_cast<int>(j));
        if (cj != 0.0 && !q->addLinear(-a * cj, s + 3 * k + j)) return false;
      }
      double const ck = c.getCoord(static_cast<int>(k));
      if (ck != 0.0 && !q->addConstant(a * ck)) return false;
    }
  }
  return true;
}

// The range test also serves the empty list, so a build that centred nothing answers the null
// vector for every set.
Math3Vector QNT3DCM12var::builtCentre(unsigned int r) const { return r < centres_.size() ? centres_[r] : Math3Vector(); }

int QNT3DCM12var::generate12varMUC() {
  // The flag stays set after the build: it suppresses centring here, and generateRSObjFunction
  // reads it later to choose the translation target.
  setGenerateMUC(1);
  return generate12var();
}

// One generation step over the items of one kind, in index order: without a geometry or a
// system, or at the first item that is missing or refuses, the half-built system is discarded.
template <class Generate>
int QNT3DCM12var::generateEach(unsigned int (QNTGeometry::*count)() const, Generate generate) {
  QNT3DGeometryCM* g = getGeometry();
  QNT3DEquations* system = getSystemOfEquations();
  if (g == nullptr || system == nullptr) return clear_equations();
  // The count is asked again on each pass through the member pointer, which lets one loop serve
  // sets, objects, variables and constraints.
  for (unsigned int i = 0; i < (g->*count)(); ++i)
    if (!generate(*g, *system, i)) return clear_equations();
  return 0;
}

// A missing set stops the build instead of being passed over, because later steps ask the set at
// each index for its first unknown.
int QNT3DCM12var::genRigidSetEquations() {
  return generateEach(&QNTGeometry::getNbOfRigidSets, [this](QNT3DGeometryCM& g, QNT3DEquations& system,
                                                             unsigned int r) {
    QNT3DGeoRigidSet* rigidSet = g.getRigidSet(r);
    return rigidSet != nullptr &&
           rigidSet->CMGenEquations(translationOnly(), isGenerateMUC() != 0, system, g.getTolerances(), normalise());
  });
}

int QNT3DCM12var::genObjectsEquations() {
  return generateEach(&QNTGeometry::getNbOfObjects, [this](QNT3DGeometryCM& g, QNT3DEquations& system, unsigned int i) {
    QNT3DGeomIntObject* object = g.getObjectInt(i);
    return object != nullptr &&
           object->CMGenEquations(translationOnly(), isGenerateMUC() != 0, system, g.getTolerances(), normalise());
  });
}

int QNT3DCM12var::genVariablesEquations() {
  return generateEach(&QNTGeometry::getNbOfVariables, [](QNT3DGeometryCM& g, QNT3DEquations& system, unsigned int i) {
    QNT3DIntVariable* variable = g.getVariable(i);
    return variable != nullptr && variable->CMGenEquations(system);
  });
}

// A constraint's own unknowns start at the system's count when it comes to it.
int QNT3DCM12var::genConstraintsEquations() {
  return generateEach(&QNTGeometry::getNbOfConstraints, [this](QNT3DGeometryCM& g, QNT3DEquations& system,
                                                               unsigned int i) {
    QNT3DGeomIntConstraint* constraint = g.getConstraintInt(i);
    if (constraint == nullptr) return false;
    // The start index has to be taken before the count grows. If the system holds 40 unknowns and
    // the constraint asks for 2, it owns 40 and 41 and the next constraint starts at 42. The
    // equations come afterwards because they use these unknowns.
    constraint->setEquationFirstVarIdx(QNT3DEquationVariable(static_cast<long>(system.getNumberOfVars())));
    system.addNumberOfUsedVars(constraint->CMGetVarNum(translationOnly(), g.getTolerances()));
    return constraint->CMGenEquations(translationOnly(), system, g.getTolerances(), normalise());
  });
}

// The set's unknowns stay in the system and are replaced by their start values wherever they
// occur. A fixed set whose unknowns were never taken cannot be fixed once there are equations.
bool QNT3DCM12var::fixRigidSet(QNT3DEquationIncidence& incidence, unsigned int r) const {
  QNT3DGeoRigidSet const* rigidSet = getGeometry()->getRigidSet(r);
  if (rigidSet == nullptr) return false;
  if (!rigidSet->isFixed() || !incidence.hasEquations()) return true;
  long const s = rigidSet->getEquationFirstVarIdx();
  if (s < 0) return false;
  unsigned int const first = static_cast<unsigned int>(s);
  // The range is inclusive, hence the - 1: a set starting at 12 is fixed from 12 to 23 with twelve
  // unknowns and from 12 to 14 with three.
  return incidence.fixEverywhere(first, first + rigidSet->CMGetVarNum(translationOnly()) - 1);
}

// An object of a fixed set generated no placement equations: its own unknowns are held at their
// start values too. The set itself was fixed before the objects (fixVariables).
bool QNT3DCM12var::fixObjectInFixedSet(QNT3DEquationIncidence& incidence, QNT3DGeomIntObject const& object) const {
  int const r = object.idxRigidSet();
  // An object that belongs to no existing rigid set fails the whole fixing step, even when nothing
  // is fixed.
  if (r < 0 || getGeometry()->getRigidSet(static_cast<unsigned int>(r)) == nullptr) return false;
  QNT3DGeoRigidSet const* rigidSet = getGeometry()->getRigidSet(static_cast<unsigned int>(r));
  if (!rigidSet->isFixed() || !incidence.hasEquations()) return true;
  // A count of 0 has to leave before the range is formed, because first + count - 1 would then lie
  // before first, or wrap around when first is 0.
  unsigned int const count = object.CMGetVarNum(translationOnly());
  // All bits set: the kind takes no own unknowns (free-form objects).
  if (count == 0 || count == QNTUIntMax) return true;
  long const f = object.getEquationFirstVarIdx();
  if (f < 0) return false;
  unsigned int const first = static_cast<unsigned int>(f);
  return incidence.fixEverywhere(first, first + count - 1);
}

// A fixed object keeps the own unknowns its kind names (an inclusive range) and adds the
// equations that hold the rest, for example a line's point sliding along its fixed direction.
bool QNT3DCM12var::fixFixedObject(QNT3DEquationIncidence& incidence, QNT3DGeomIntObject& object) {
  unsigned int from = 0, to = 0;
  if (!object.isFixed() || !object.CMGetFixedVars(translationOnly(), from, to)) return true;
  long const f = object.getEquationFirstVarIdx();
  if (f < 0) return false;
  if (!object.CMGenFixation(*getSystemOfEquations(), static_cast<int>(f))) return true;
  // The fixation may have added equations that the index does not know yet; without the update
  // fixEverywhere would leave the unknowns standing in them.
  incidence.update();
  // An upper end below the lower one means that no unknown is held. Equal ends still name one
  // unknown, so from = 0 and to = 0 fixes the first.
  if (to < from) return true;
  unsigned int const first = static_cast<unsigned int>(f);
  // The range is relative to the object: with first = 40, from = 3 and to = 5, the unknowns 43 to
  // 45 are fixed.
  return incidence.fixEverywhere(first + from, first + to);
}

// All fixing steps share one index, which has to match the system at each substitution. It is
// filled once here and again by fixFixedObject whenever that adds equations.
int QNT3DCM12var::fixVariables() {
  QNT3DGeometryCM* g = getGeometry();
  QNT3DEquations* system = getSystemOfEquations();
  if (g == nullptr || system == nullptr) return 1;
  QNT3DEquationIncidence incidence(*system);
  incidence.update();
  for (unsigned int i = 0; i < g->getNbOfVariables(); ++i) {
    QNT3DIntVariable const* variable = g->getVariable(i);
    if (variable == nullptr) return 1;
    long const v = variable->getEquationFirstVarIdx();
    // A fixed variable that took no unknown has nothing to substitute and is accepted, unlike a
    // fixed rigid set without unknowns.
    if (variable->isFixed() && v >= 0 && !incidence.fixEverywhere(static_cast<unsigned int>(v))) return 1;
  }
  for (unsigned int r = 0; r < g->getNbOfRigidSets(); ++r)
    if (!fixRigidSet(incidence, r)) return 1;
  for (unsigned int i = 0; i < g->getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* object = g->getObjectInt(i);
    if (object == nullptr || !fixObjectInFixedSet(incidence, *object)) return 1;
  }
  // This is a pass of its own because it can add equations and renew the index; the plain
  // substitutions for objects in fixed sets are finished by then.
  for (unsigned int i = 0; i < g->getNbOfObjects(); ++i) {
    QNT3DGeomIntObject* object = g->getObjectInt(i);
    if (object != nullptr && !fixFixedObject(incidence, *object)) return 1;
  }
  return 0;
}

int QNT3DCM12var::addPositiveVariablesIneqs() {
  QNT3DGeometryCM const* g = getGeometry();
  QNT3DEquations* system = getSystemOfEquations();
  if (g == nullptr || system == nullptr) return 1;
  // Made at the first such variable: most models have none, and an empty list adds nothing.
  std::optional<CVectorImp_int> positive;
  for (unsigned int i = 0; i < g->getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(i);
    if (constraint == nullptr) return 1;
    // The constant form: some classes bind their variable for reading only.
    QNT3DIntVariable const* variable = constraint->getVariable(0);
    if (variable == nullptr || !constraint->whiteBoxVariableIsPositive()) continue;
    long const v = variable->getEquationFirstVarIdx();
    if (v >= 0 && !positive) positive.emplace(g->getNbOfConstraints() + 1, 10, 1);
    // The order of the two tests matters: with a negative index the list may not have been made,
    // and the first test returns before it is used.
    if (v < 0 || !positive->Add(static_cast<int>(v))) return 1;
  }
  if (!positive) return 0;
  return system->addInequalitiesForPositiveVars(*positive, g->getTolerances()) ? 0 : 1;
}

// The translation-only model is tried first. If it fails, the flag is cleared and the second build
// gives free sets their matrix entries; with the flag already clear, the first failure is final.
int QNT3DCM12var::buildMUC(CVectorImp_int const&) {
  int const result = generate12varMUC();
  if (result == 0 || !translationOnly()) return result;
  translationOnly_ = 0;
  return generate12varMUC();
}

// Returns 1 for success, the reverse of the two generators it calls. On failure, terms already
// added stay in the objective, so the caller should not use it.
int QNT3DCM12var::buildMUCobjectiveFunction(CVectorImp_int const& movedItems, QNT3DTransformations const& targets,
                                            QNT3DEquationQuadratic* objective, QNT3DMUCProcess const&) const {
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr || objective == nullptr || targets.Count() < movedItems.Count()) return 0;
  unsigned int const objects = g->getNbOfObjects();
  for (unsigned int k = 0; k < movedItems.Count(); ++k) {
    // Item k belongs to target k. With 10 objects, item 7 is object 7 and item 12 is rigid set 2.
    int const item = movedItems[k];
    if (item < 0) return 0;
    // Items past the objects name rigid sets, as the moving process numbers them.
    if (static_cast<unsigned int>(item) >= objects) {
      if (generateRSObjFunction(item - static_cast<int>(objects), &targets[k], objective) != 0) return 0;
      continue;
    }
    // An object's target is its present coordinates moved by the transformation. The array starts
    // at zero so that entries the object's kind does not fill are still defined.
    double parameters[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    g->getObjectCoord(static_cast<unsigned int>(item), parameters);
    QNTGeometry::applyTransfoToParams(&targets[k], parameters);
    if (generateObjFunction(g->getObjectInt(static_cast<unsigned int>(item)), item, objective, parameters) != 0)
      return 0;
  }
  return 1;
}

int QNT3DCM12var::generateObjFunction(QNT3DGeomIntObject const* object, int objectIndex,
                                      QNT3DEquationQuadratic* objective, double const* targetParameters) const {
  if (object == nullptr || objective == nullptr || objectIndex < 0) return 1;
  // The geometry hands out the object it owns for writing; it must be the one given.
  QNT3DGeomIntObject* owned = getGeometry()->getObjectInt(static_cast<unsigned int>(objectIndex));
  long const first = object->getEquationFirstVarIdx();
  // An object that has no unknowns yet cannot be pulled to a target, so the system must be built
  // before its objective.
  if (owned != object || first < 0) return 1;
  return owned->CMGenObjFunction(translationOnly(), objective, targetParameters, static_cast<unsigned int>(first))
             ? 0
             : 1;
}

int QNT3DCM12var::generateRSObjFunction(int r, QNT3DTransformation const* target,
                                        QNT3DEquationQuadratic* objective) const {
  QNT3DGeoRigidSet const* rigidSet =
      r >= 0 && getGeometry() != nullptr ? getGeometry()->getRigidSet(static_cast<unsigned int>(r)) : nullptr;
  if (rigidSet == nullptr || target == nullptr || objective == nullptr) return 1;
  long const shift = rigidSet->getEquationFirstVarIdx();
  if (shift < 0) return 1;
  unsigned int const s = static_cast<unsigned int>(shift);
  Math3Vector const c = rigidSet->getShift();
  QNT3x3Matrix const& M = target->getMatrix();
  Math3Vector const& t = target->getVector();
  if (is3VarsRS(static_cast<unsigned int>(r))) {
    // A set that cannot turn follows the target by its centre only. For c = (1, 0, 0), a quarter
    // turn about z and t = 0, the centre goes to (0, 1, 0) and the wanted displacement is (-1, 1,
    // 0).
    Math3Vector const displacement = M * c + t - c;
    for (unsigned int k = 0; k < 3; ++k) addSquaredOffset(*objective, s + k, displacement.getCoord(k));
    return 0;
  }
  // Each matrix entry is pulled to the target's entry on its own, in row order like the unknowns;
  // the rotation conditions in the system keep the result a rotation.
  double entries[3][3];
  M.getCoef(entries);
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) addSquaredOffset(*objective, s + 3 * i + j, entries[i][j]);
  // Built for moving, the translation unknowns are the move of the set's centre.
  Math3Vector const translation = isGenerateMUC() != 0 ? t + M * c - c : t;
  for (unsigned int k = 0; k < 3; ++k)
    addSquaredOffset(*objective, s + TRANSLATION_SHIFT + k, translation.getCoord(k));
  return 0;
}

int QNT3DCM12var::solveSystemOfEquations(QNT3DEquations::Tuner* tuner, double* x, double* discrepancy,
                                         InterruptFunction interrupt, void* data) {
  QNT3DEquations* system = getSystemOfEquations();
  if (system == nullptr || x == nullptr) return 1;
  return system->solveSystemOfEquations(tuner, x, discrepancy, interrupt, data);
}

int QNT3DCM12var::solveByLeastSteps(double* x, InterruptFunction interrupt, void* data) const {
  QNT3DEquations const* system = getSystemOfEquations();
  if (system == nullptr || x == nullptr) return 1;
  return QNT3DLeastSteps(*system).solve(x, interrupt, data);
}

// Returns 1 on success and 0 on failure. Motions before the failing one have already been
// overwritten in the solution by then.
int QNT3DCM12var::fillSolution(QNT3DSolution& solution, double const* x, unsigned char centre) const {
  if (x == nullptr) return 0;
  QNT3DCartesianModelisation::fillSolution(solution, x, centre);
  for (unsigned int i = 0; i < solution.getNbTransfo(); ++i) {
    long const shift = getSolutionShift(i);
    // A motion without unknowns in x cannot be read.
    if (shift < 0) return 0;
    unsigned int const s = static_cast<unsigned int>(shift);
    QNT3DTransformation& motion = solution[i];
    if (is3VarsRS(i)) {
      motion.makeMatrixIdentical();
      motion.setVector(x[s], x[s + 1], x[s + 2]);
      continue;
    }
    // The solved entries are a rotation only up to the solver's precision.
    motion.setMatrix(QNT3x3Matrix(x[s], x[s + 1], x[s + 2], x[s + 3], x[s + 4], x[s + 5], x[s + 6], x[s + 7],
                                  x[s + 8]),
                     1);
    Math3Vector const t(x[s + TRANSLATION_SHIFT], x[s + TRANSLATION_SHIFT + 1], x[s + TRANSLATION_SHIFT + 2]);
    bool const centred = centre != 0 || builtCentre(i).getSquareNorm() != 0.0;
    if (!centred) {
      motion.setVector(t);
      continue;
    }
    // The caller's flag takes the set's present centre. Otherwise the stored one is used, since
    // exactly that centre was substituted into the equations.
    Math3Vector const c = centre != 0 ? getRigidSetCenter(i) : builtCentre(i);
    // The stored matrix is used, not the raw entries of x, so that the centre goes exactly to c +
    // t. For c = (10, 0, 0), t = 0 and a half turn about z the vector is (20, 0, 0), which brings
    // the centre back to (10, 0, 0).
    motion.setVector(t + c - motion.getMatrix() * c);
  }
  return 1;
}

// Returns 0 on success. The constraint reads its values from x through its own unknowns, so x must
// come from the present build.
int QNT3DCM12var::fillHelpPoint(unsigned int i, double const* x, QNT3DHelpAuxValue& record) const {
  QNT3DGeometryCM const* g = getGeometry();
  if (g == nullptr || x == nullptr || i >= g->getNbOfConstraints()) return 1;
  QNT3DGeomIntConstraint const* constraint = g->getConstraintInt(i);
  if (constraint == nullptr) return 1;
  constraint->CMFillHelpPoints(x, record);
  return 0;
}
