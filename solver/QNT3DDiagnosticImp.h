/*
 * Declares the Jacobian-based diagnostic. A caller binds either a geometry, or a system plus its
 * equation-to-constraint table, calls run, and then reads constraint indices, object states and
 * counts. None of the bound objects is owned.
 */
#ifndef QNT3DDIAGNOSTICIMP_H
#define QNT3DDIAGNOSTICIMP_H

#include <vector>

#include "solver/QNT3DDiagnostic.h"

class QNT3DCMDOFRR;

class QNT3DDiagnosticImp : public QNT3DDiagnostic {
public:
  // Factor on the library tolerance: the length below which a row or remainder counts as zero.
  static constexpr double QNT3DDiagnosticZeroMultiplier = 0.01;
  // Beyond both limits the dense Jacobian is refused.
  static constexpr int MAX_DIMENSION = 499;
  // State words are bit sets, so test with a mask; run leaves exactly one of these two bits in
  // each object's word.
  static constexpr unsigned int UNDERDEFINED = 32;
  static constexpr unsigned int WELLDEFINED = 64;

  explicit QNT3DDiagnosticImp(QNT3DContextOptions const& options);

  int GetNumberOverdefinedConstraints() const override { return static_cast<int>(overdefined_.size()); }
  int GetNumberUnderdefinedObjects() const override { return underdefined_; }
  int GetNumberWelldefinedObjects() const override { return welldefined_; }
  int GetIndexesOverdefinedConstraints(int* out) const override;
  int GetIndexesOverdefinedConstraints(CVectorImp_int& out) const override;
  unsigned int GetObjectStates(unsigned int* out) const override;
  void SetGeometry(QNT3DGeometryCM* geometry) override;
  void SetSystem(QNT3DEquations const* system) override;
  void SetStates(unsigned int count, unsigned int const* states) override;
  // The equation-to-constraint table for a run without geometry (copied).
  void SetConstraints(unsigned int count, int const* table);
  int run() override;

  double getZeroTolerance() const { return zeroTolerance_; }

  // Modified Gram-Schmidt over rows first..last; rows ending at most the zero tolerance become
  // zero and, with flags, flagged.
  void OrthogonalizeMatrix(std::vector<std::vector<double> >& rows, unsigned int first, unsigned int last,
                           std::vector<unsigned char>* flags) const;

private:
  void freeResults();
  int GenerateJacobiMatrix();
  int WellDefinedDiagnostic(QNT3DCMDOFRR const& model);
  int OverDefinedDiagnostic();
  void preExclude(std::vector<unsigned char>& flags) const;

  // Constraint indices without repeats, in the order their first dependent equation was met.
  std::vector<int> overdefined_;
  int underdefined_;
  int welldefined_;
  std::vector<unsigned int> states_;
  QNT3DGeometryCM* geometry_;
  // Bound from outside, or during a run with a geometry set to the temporary model's equations and
  // then back to null.
  QNT3DEquations const* system_;
  std::vector<std::vector<double> > jacobian_;
  int nbEquations_;
  int nbUnknowns_;
  // Constraint index by equation, in row order of the Jacobian; -1 where none is known.
  std::vector<int> equationConstraints_;
  // Held by reference, so the options must outlive the diagnostic.
  QNT3DContextOptions const& options_;
  double zeroTolerance_;
};

#endif
