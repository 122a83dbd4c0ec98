#ifndef QNT3DMUCHEURISTICDIFFERENTIAL_H
#define QNT3DMUCHEURISTICDIFFERENTIAL_H

#include "foundation/CVectorImp_QNTBool.h"
#include "foundation/CVectorImp_int.h"
#include "solver/QNT3DMUCHeuristic.h"
#include "solver/QNT3DSolver.h"

class Math3Point;
class QNT3DCartesianModelisation;

// The modelling branch of the heuristic; only the reduced degree-of-freedom model (2) is built.
typedef QNT3DSolver::Branch QNT3DSolveBranch;

// Moves the chosen rigid sets along a path on which the constraints keep holding: in the reduced
// model with six parameters per rigid set, the requested displacement of the moved sets'
// parameters is projected onto the kernel of the constraint Jacobian and integrated by the
// classical Runge-Kutta scheme over 50 steps, each step accepted only while every equation holds
// within the equation processor's tolerance.
//
// Inner products over the moved sets' variables weigh rotations by the problem size w, so that
// an angle counts like the displacement it causes at that distance.
class QNT3DMUCHeuristicDifferential : public QNT3DMUCHeuristic {
public:
  QNT3DMUCHeuristicDifferential(QNT3DContextOptions& options, QNT3DMUCProcess& process);
  ~QNT3DMUCHeuristicDifferential() override;

  unsigned int GetID() const override { return QNT3D_MUC_HEURISTIC_DIFFERENTIAL; }
  QNT3DMUCHeuristic* Clone() const override;
  // 0 moved, 1 bad call, 5 not moved; the lists are not changed.
  int SolveMUC(QNT3DGeometryCM* geometry, unsigned int item, QNT3DTransformation const* motion) override;
  int SolveMUC(QNT3DGeometryCM* geometry, CVectorImp_int& items, QNT3DTransformations* motions) override;
  unsigned char CheckUsability(QNT3DGeometryCM const*) const override { return 1; }
  QNT3DSolveBranch solveBranch() const { return solveBranch_; }

  // The weight of rotations: the largest distance from the origin of any object's point and of
  // the items' translation targets (6 values per item, translation first), unless it is within
  // a factor 10 of the tolerances' ratio, which is then taken; at least the linear tolerance.
  double calculateProblemSize(CVectorImp_int const& items, double const* target, double linearTolerance,
                              double angularTolerance) const;
  // The point of each object item, the centre of gravity of each rigid-set item; flags (when
  // given) tell point-like objects. False for a rigid set without centre.
  bool calcCentersOfGravity(CVectorImp_int const& items, Math3Point* centres, unsigned char* flags) const;

  // a . b over the translational list T plus w^2 times over the rotational list R.
  static double scalarProduct(double const* a, double const* b, CVectorImp_int const& T, CVectorImp_int const& R,
                              double w);
  // a . b over all n variables, the rotational ones (types) weighed by w^2.
  static double scalarProductFull(double const* a, double const* b, unsigned int n, CVectorImp_QNTBool const& types,
                                  double w);
  // Whether the scaled vector moves a translational variable by more than limit or an angle by
  // more than 100; the companion's entries belong to the variables of A.
  static bool isVectorSuspicious(double const* vector, unsigned int n, double scale, CVectorImp_int const& A,
                                 CVectorImp_QNTBool const& types, double const* companion, unsigned int companionLength,
                                 double limit);
  // Gram-Schmidt with pivoting under scalarProduct over T and R; companions (one per vector,
  // A.Count() entries each, or null) follow every operation. resultCount: vectors kept, first.
  static bool createOrthonormedVectorSystem(double** vectors, unsigned int count, unsigned int n,
                                            unsigned int& resultCount, CVectorImp_int const& A,
                                            CVectorImp_int const& T, CVectorImp_int const& R, double** companions,
                                            double w, double tolerance, bool check, CVectorImp_QNTBool const& types);

private:
  struct Arrays;

  int resetMUC(int result);
  bool fillTransformsFromMUC(double const* x) const;
  int solveByBranch(CVectorImp_int const& items, QNT3DTransformations const& motions, QNT3DSolveBranch branch);
  // The integration from x0; answers whether a step was accepted, error set on a failed projection.
  bool integrate(Arrays& a, bool& error);
  // Next vector from position k: its index, or -1; norm gets its weighted norm.
  static int getNextVectorForOrthonormalization(double** vectors, unsigned int count, unsigned int k,
                                                unsigned int n, CVectorImp_int const& A, CVectorImp_int const& T,
                                                CVectorImp_int const& R, double** companions, double w,
                                                double tolerance, bool check, CVectorImp_QNTBool const& types,
                                                double& norm);
  bool calcProjectionOnKernel(Arrays& a, double const* y, double* out, unsigned int count, bool check);

  QNT3DSolveBranch solveBranch_;
  QNT3DCartesianModelisation* modeler_;
  QNT3DGeometryCM* geometry_;
  unsigned int numberOfVariables_;
  CVectorImp_QNTBool variableTypes_;
};

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicDifferential(QNT3DContextOptions& options, QNT3DMUCProcess& process);

#endif
