#ifndef QNT3DMUCHEURISTICMAIN_H
#define QNT3DMUCHEURISTICMAIN_H

#include "solver/QNT3DMUCHeuristic.h"

class QNT3DCartesianModelisation;
class QNT3DEquationQuadratic;

// The general heuristic: the twelve-variable model of the geometry with a quadratic objective
// that pulls the moved items to their targets, minimised under the constraint equations
// (Lagrange method, projected gradient for larger systems). Runs with translations only until
// the process allows rotations.
class QNT3DMUCHeuristicMain : public QNT3DMUCHeuristic {
public:
  // Above this many variables and equations the projected gradient is used instead of Lagrange.
  static constexpr unsigned int LAGRANGE_LIMIT = 100;
  // Above this many nothing is computed (unless the options ask for big systems).
  static constexpr unsigned int COMPUTE_LIMIT = 2000;
  // Minimisation methods of the equation system.
  static constexpr unsigned int QNT3D_LAGRANGE = 0;
  static constexpr unsigned int QNT3D_GRADIENT = 1;

  QNT3DMUCHeuristicMain(QNT3DContextOptions& options, QNT3DMUCProcess& process);
  // Frees neither model nor objective: resetMUC does at the end of every call.
  ~QNT3DMUCHeuristicMain() override;

  unsigned int GetID() const override { return QNT3D_MUC_HEURISTIC_MAIN; }
  QNT3DMUCHeuristic* Clone() const override;
  int SolveMUC(QNT3DGeometryCM* geometry, unsigned int item, QNT3DTransformation const* motion) override;
  int SolveMUC(QNT3DGeometryCM* geometry, CVectorImp_int& items, QNT3DTransformations* motions) override;
  unsigned char CheckUsability(QNT3DGeometryCM const* geometry) const override;

  int doSolve(CVectorImp_int& items, QNT3DTransformations* motions);
  unsigned char CreateModeler(CVectorImp_int& items);
  int CalculateSEP(unsigned int method);
  unsigned char CheckSolution() const;
  unsigned char fillTransformsFromMUC(double const* x);
  unsigned int resetMUC(unsigned int result);

  // The minimisation method for a system of size variables and equations; -1 when it is too big
  // to compute at all. Only the full model with big systems not asked for is bounded.
  static int methodForSize(unsigned int size, unsigned int calcBig, unsigned char translationOnly);

  unsigned char isTranslationOnly() const { return translationOnly_; }
  unsigned int isCalculated() const { return calculated_; }
  // The method of the last minimisation; -1 before any.
  int lastMethod() const { return lastMethod_; }

private:
  unsigned char translationOnly_;
  QNT3DCartesianModelisation* modeler_;
  QNT3DEquationQuadratic* objective_;
  QNT3DGeometryCM* geometry_;
  unsigned int calculated_;
  unsigned int calcBig_;
  int lastMethod_;
};

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicMain(QNT3DContextOptions& options, QNT3DMUCProcess& process);

#endif
