#ifndef QNT3DMUCPROCESS_H
#define QNT3DMUCPROCESS_H

#include "model/QNT3DEquations.h"
#include "solver/QNT3DMUCBranch.h"

class CVectorImp_int;
class QNT3DContextOptions;
class QNT3DGeoRigidSet;
class QNT3DGeometryCM;
class QNT3DHeuristicRigidification;
class QNT3DSolution;
class QNT3DSolver;
class QNT3DTransformation;

// The state of moving under constraints of one solver context: the working solution that the
// heuristics write into (lent by the solver for one request), the solver and interrupt callback
// they may use, the enabled and the accepted heuristics, the translation-only mode and the
// preprocessing of the moved geometry by a well-defined rigidification.
//
// Moved items are indices into an internal geometry: below its number of objects an object
// (the item moves the object's rigid set), else rigid set (index minus number of objects).
class QNT3DMUCProcess {
public:
  typedef QNT3DEquations::InterruptFunction InterruptProc;

  explicit QNT3DMUCProcess(QNT3DContextOptions const& options);
  QNT3DMUCProcess(QNT3DMUCProcess const&) = delete;
  QNT3DMUCProcess& operator=(QNT3DMUCProcess const&) = delete;
  // Also drops a preprocessing left behind, so that nothing leaks.
  virtual ~QNT3DMUCProcess();

  // Back to the constructed state, the preprocessing excepted; deletes a solution still held.
  void releaseDatas();
  // Puts solution in place and answers the one that was there.
  QNT3DSolution* replaceSolutions(QNT3DSolution* solution);

  QNT3DSolution* getSolution() const { return solution_; }
  QNT3DSolver* getSolver() const { return solver_; }
  InterruptProc getInterruptProc() const { return interruptProc_; }
  void* getInterruptData() const { return interruptData_; }
  QNT3DContextOptions const& getContextOptions() const { return options_; }
  unsigned int getMask() const { return mask_; }
  unsigned int getOKBranches() const { return okBranches_; }
  unsigned char forHeuristicTree() const { return forHeuristicTree_; }
  QNT3DGeometryCM* getInitialGeometry() const { return initialGeometry_; }
  QNT3DGeometryCM* getReducedGeometry() const { return reducedGeometry_; }

  void setSolver(QNT3DSolver* solver) { solver_ = solver; }
  void setInterruptProc(InterruptProc proc, void* data);
  void setForHeuristicTree(unsigned char flag) { forHeuristicTree_ = flag; }
  // Answers the previous mask.
  unsigned int useMask(unsigned int mask);
  void addOKBranch(QNT3DMUCBranch bits) { okBranches_ |= bits; }
  void resetOKBranch(QNT3DMUCBranch bits) { okBranches_ &= ~static_cast<unsigned int>(bits); }
  // -1 undecided, 0 rotations allowed, 1 translations only. Answers the previous mode; any other
  // value (2 by convention) only reads it.
  int useTranslationOnly(int mode);

  // Whether the item names a rigid set rather than an object.
  unsigned char isRS(QNT3DGeometryCM const* geometry, unsigned int index) const;
  // The item's rigid set; null when there is none.
  QNT3DGeoRigidSet* getRS(QNT3DGeometryCM* geometry, unsigned int index) const;
  // Copies the motion into the working solution at the set's index; nothing without a solution,
  // with a null argument or for an index outside the solution.
  void setTransformation(QNT3DGeoRigidSet const* rigidSet, QNT3DTransformation const* motion);

  // Rigidifies the geometry (well-defined method) and renumbers the items into the reduced
  // geometry, which it answers; the geometry itself, items unchanged, when rigidification fails.
  QNT3DGeometryCM* preprocessGeometry(QNT3DGeometryCM* geometry, CVectorImp_int& items);
  // apply: maps the working solution back onto the initial geometry; reset: drops the
  // preprocessing.
  void postprocessSolution(unsigned char apply, unsigned char reset);
  void resetPreprocessor();

  // The heuristics that an options mask leaves enabled: a set bit switches one off, bits above
  // the seven heuristics change nothing.
  static unsigned int enabledHeuristics(unsigned int optionsMask);

private:
  unsigned int maskFromOptions() const;
  int renumberedItem(int item) const;

  QNT3DSolution* solution_;
  QNT3DSolver* solver_;
  InterruptProc interruptProc_;
  void* interruptData_;
  unsigned char forHeuristicTree_;
  int translationOnly_;
  unsigned int mask_;
  unsigned int okBranches_;
  QNT3DGeometryCM* initialGeometry_;
  QNT3DGeometryCM* reducedGeometry_;
  QNT3DHeuristicRigidification* rigidification_;
  QNT3DContextOptions const& options_;
};

#endif
