/*
 * Keeps one equation system for a geometry and carries solved values from the solver's vector x
 * into a solution. Derived models renew or install the system and fill it, after which it can be
 * solved. The shift methods find where each item's values start in x, and fillSolution reads
 * through them. Deleting the system leaves a null pointer, which the other methods test for.
 */
#include "modelisation/QNT3DCartesianModelisation.h"

#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DSolution.h"

// The options are kept by address, so the object passed in must outlive the model.
QNT3DCartesianModelisation::QNT3DCartesianModelisation(QNT3DGeometryCM* geometry, QNT3DContextOptions const& options)
    : geometry_(geometry), system_(nullptr), generateMUC_(0), forDiffMUC_(0), options_(&options) {}

QNT3DCartesianModelisation::~QNT3DCartesianModelisation() {
  geometry_ = nullptr;
  delete system_;
}

void QNT3DCartesianModelisation::clear_CM() {
  clear_equations();
  geometry_ = nullptr;
}

void QNT3DCartesianModelisation::clearAfterMUC() { clear_equations(); }

int QNT3DCartesianModelisation::clear_equations() {
  delete system_;
  // Resetting the pointer makes repeated clearing harmless, for instance clear_CM followed by the
  // destructor, because deleting null does nothing.
  system_ = nullptr;
  return 1;
}

bool QNT3DCartesianModelisation::renewSystem(QNT3DContextOptions const& options) {
  // Options are compared by address, not by value: an equal options object stored elsewhere still
  // leads to a new system.
  if (system_ != nullptr && &system_->getContextOptions() == &options) {
    system_->renew(0);
    return true;
  }
  clear_equations();
  system_ = QNT3DCreateEquationSystem(0, options);
  return system_ != nullptr;
}

unsigned int QNT3DCartesianModelisation::getVarsNumber() const {
  return system_ != nullptr ? system_->getNumberOfVars() : 0;
}

int QNT3DCartesianModelisation::solveSystemMUC(QNT3DEquationQuadratic const* objective, double* x,
                                               unsigned char restricted, unsigned int method,
                                               InterruptFunction interrupt, void* data,
                                               QNT3DTolerances const& tolerances) {
  if (system_ == nullptr || x == nullptr) return 1;
  return system_->solveSystemMUC(objective, x, restricted, method, interrupt, data, tolerances);
}

long QNT3DCartesianModelisation::getVariableShift(unsigned int i) const {
  QNT3DIntVariable const* variable = geometry_ != nullptr ? geometry_->getVariable(i) : nullptr;
  // The same -1 stands for a missing geometry, a missing item and an item without a position, so
  // callers need only test for a negative shift.
  return variable != nullptr ? variable->getEquationFirstVarIdx() : -1;
}

long QNT3DCartesianModelisation::getSolutionShift(unsigned int i) const {
  QNT3DGeoRigidSet const* rigidSet = geometry_ != nullptr ? geometry_->getRigidSet(i) : nullptr;
  return rigidSet != nullptr ? rigidSet->getEquationFirstVarIdx() : -1;
}

long QNT3DCartesianModelisation::getFreeFormParametersShift(unsigned int i) const {
  QNT3DGeomIntObject const* object = geometry_ != nullptr ? geometry_->getObjectInt(i) : nullptr;
  return object != nullptr ? object->getEquationFirstParIdx() : -1;
}

// Values are written as they are read, so a return of 0 can leave the solution partly filled.
int QNT3DCartesianModelisation::fillSolution(QNT3DSolution& solution, double const* x, unsigned char) const {
  if (x == nullptr || geometry_ == nullptr) return 0;
  for (unsigned int i = 0; i < solution.getNbParams(); ++i) {
    long const s = getFreeFormParametersShift(i);
    // A non-negative shift also proves that the geometry and object i exist, which is why the next
    // line uses the object without a null test.
    if (s < 0) continue;
    unsigned int const count = geometry_->getObjectInt(i)->getNbOfObjectParams();
    if (count == 0) continue;
    CVectorImp_double& parameters = solution.getParamsOfObject(i);
    for (unsigned int k = 0; k < count; ++k) {
      // The parameters of one object lie next to each other in x. With s = 12 and count = 3 the
      // values come from x[12] to x[14]; if the solution's vector holds only two entries, those
      // are overwritten and the third is appended.
      double const value = x[s + k];
      // A vector shorter than the object's parameters grows instead of being written past its end.
      if (k < parameters.Count())
        parameters[k] = value;
      else if (!parameters.Add(value))
        return 0;
    }
  }
  for (unsigned int i = 0; i < solution.getNbVars(); ++i) {
    long const s = getVariableShift(i);
    // A variable without an equation variable has no value in x to take.
    if (s < 0 || !solution.SetVar(i, x[s])) return 0;
  }
  // A solution without help points is already complete at this stage, so this counts as success.
  // Otherwise one record per constraint is expected, under the constraint's own index, and a
  // missing one ends the filling with 0.
  if (solution.getNbHelpPoints() == 0) return 1;
  for (unsigned int i = 0; i < geometry_->getNbOfConstraints(); ++i) {
    QNT3DHelpAuxValue* record = solution.HelpPoint(i);
    if (record == nullptr) return 0;
    fillHelpPoint(i, x, *record);
  }
  return 1;
}
