#ifndef QNT3DCARTESIANMODELISATION_H
#define QNT3DCARTESIANMODELISATION_H

#include "model/QNT3DEquations.h"
#include "model/QNT3DHelpAuxValue.h"

class CVectorImp_QNTBool;
class QNT3DContextOptions;
class QNT3DEquationQuadratic;
class QNT3DGeometryCM;
class QNT3DMUCProcess;
class QNT3DSolution;
class QNT3DTolerances;
class QNT3DTransformations;

// One internal geometry as one equation system: a model builds the system (owned, one per
// build), has it solved and reads the solved values back into a solution. The equation
// variable positions it writes into the geometry's items while building are valid for the
// last build only; a solution is read back through them.
class QNT3DCartesianModelisation {
public:
  typedef QNT3DEquations::InterruptFunction InterruptFunction;

  // The geometry is not owned and must outlive the model, or be dropped by clear_CM.
  QNT3DCartesianModelisation(QNT3DGeometryCM* geometry, QNT3DContextOptions const& options);
  QNT3DCartesianModelisation(QNT3DCartesianModelisation const&) = delete;
  QNT3DCartesianModelisation& operator=(QNT3DCartesianModelisation const&) = delete;
  virtual ~QNT3DCartesianModelisation();

  // Drops the system and forgets the geometry: the model cannot be built again.
  virtual void clear_CM();
  // Drops the system only, so that moving under constraints can build again.
  virtual void clearAfterMUC();
  // 0 success, else a result code (1 failure).
  virtual int build() = 0;
  virtual int buildDiag() = 0;
  virtual int buildMUC(CVectorImp_int const& movedItems) = 0;
  // Non-zero on success.
  virtual int buildMUCobjectiveFunction(CVectorImp_int const& movedItems, QNT3DTransformations const& targets,
                                        QNT3DEquationQuadratic* objective, QNT3DMUCProcess const& process) const = 0;
  virtual int getMUCtargetParameters(CVectorImp_int const& movedItems, QNT3DTransformations const* targets,
                                     double*& targetValues, CVectorImp_int& targetVariables,
                                     CVectorImp_int& translationVariables, CVectorImp_int& rotationVariables,
                                     unsigned int& count) const = 0;
  virtual int getVariableType(CVectorImp_QNTBool& rotational) const = 0;
  virtual int convertRotationsToTranslations(double const* point, double const* x, int rigidSet, double* step) = 0;
  virtual unsigned char getTranslationOnly() const = 0;
  // 0 converged, 5 not converged but x holds the best values found, else a failure code.
  virtual int solveSystemOfEquations(QNT3DEquations::Tuner* tuner, double* x, double* discrepancy,
                                     InterruptFunction interrupt, void* data) = 0;
  // The model-independent part: free parameters, variables, help values; non-zero on success.
  // The derived models call it first and then write one motion per rigid set.
  virtual int fillSolution(QNT3DSolution& solution, double const* x, unsigned char centre) const;
  // 0 success, 1 failure.
  virtual int fillHelpPoint(unsigned int constraint, double const* x, QNT3DHelpAuxValue& record) const = 0;

  QNT3DGeometryCM* getGeometry() const { return geometry_; }
  QNT3DGeometryCM*& getGeometry() { return geometry_; }
  QNT3DEquations* getSystemOfEquations() const { return system_; }
  // Through this reference the derived models install the system they create.
  QNT3DEquations*& getSystemOfEquations() { return system_; }
  QNT3DContextOptions const& getContextOptions() const { return *options_; }
  unsigned char isGenerateMUC() const { return generateMUC_; }
  void setGenerateMUC(unsigned char flag) { generateMUC_ = flag; }
  unsigned char isForDiffMUC() const { return forDiffMUC_; }
  void setForDiffMUC(unsigned char flag) { forDiffMUC_ = flag; }

  // Deletes the system; returns 1, the failure code of every build step that discards it.
  int clear_equations();
  // An empty system over no variables for a new build: the last build's, emptied, when it has
  // these options, else a new one. False when there is none.
  bool renewSystem(QNT3DContextOptions const& options);
  // The built system's number of equation variables; 0 without a system.
  unsigned int getVarsNumber() const;
  // 1 without a system or without x; else the system's own result.
  int solveSystemMUC(QNT3DEquationQuadratic const* objective, double* x, unsigned char restricted,
                     unsigned int method, InterruptFunction interrupt, void* data,
                     QNT3DTolerances const& tolerances);

  // First equation variable of the geometry's variable, rigid set or object parameters; -1
  // when the geometry has no such item (or the item has none).
  long getVariableShift(unsigned int i) const;
  long getSolutionShift(unsigned int i) const;
  long getFreeFormParametersShift(unsigned int i) const;

private:
  QNT3DGeometryCM* geometry_;
  QNT3DEquations* system_;
  unsigned char generateMUC_;
  unsigned char forDiffMUC_;
  QNT3DContextOptions const* options_;
};

#endif
