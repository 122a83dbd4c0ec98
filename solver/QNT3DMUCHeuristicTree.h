#ifndef QNT3DMUCHEURISTICTREE_H
#define QNT3DMUCHEURISTICTREE_H

#include <vector>

#include "solver/QNT3DDecomposer.h"
#include "solver/QNT3DMUCHeuristic.h"

class QNT3DBiconDecomposer;
class QNT3DCuttingDecomposer;
class QNT3DMUCHeuristicsContainer;
class QNT3DSolution;
class QNT3DTolerances;

// Moves a geometry that falls apart into many small parts joined at shared rigid sets: the
// parts come from the cutting and biconnected decompositions, every rigid set of the whole
// keeps one global motion, and each part whose shared rigid sets have global motions it does
// not follow yet is moved as a small problem of its own by the container's other heuristics.
// The parts are visited along the tree of parts, backwards from the last part that holds a
// moved rigid set, then forwards through all of them.
//
// Parts are numbered 0 to getGeoCount() - 1: the cut parts first, then the biconnected ones.
class QNT3DMUCHeuristicTree : public QNT3DMUCHeuristic {
public:
  // Motions closer than this count as equal.
  static constexpr double SAME_MOTION = 1e-7;

  QNT3DMUCHeuristicTree(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                        QNT3DMUCHeuristicsContainer const& container);
  // Destroys what is left of the network, handing the global solution back to the process.
  ~QNT3DMUCHeuristicTree() override;

  unsigned int GetID() const override { return QNT3D_MUC_HEURISTIC_TREE; }
  QNT3DMUCHeuristic* Clone() const override;
  int SolveMUC(QNT3DGeometryCM* geometry, unsigned int item, QNT3DTransformation const* motion) override;
  int SolveMUC(QNT3DGeometryCM* geometry, CVectorImp_int& items, QNT3DTransformations* motions) override;
  unsigned char CheckUsability(QNT3DGeometryCM const* geometry) const override;

  virtual int InitRS(unsigned int item, QNT3DTransformation const& motion);
  virtual int CalculateNet(QNT3DTolerances const& tolerances);
  virtual int CreateNetwork(QNT3DGeometryCM* geometry);
  virtual void DestroyNetwork();
  virtual void DeactivateGeo(unsigned int part);
  virtual unsigned char CheckIterations();
  virtual void AddDelayedSolution(int rigidSet, unsigned int part, QNT3DTransformation const& motion);

  unsigned int getGeoCount() const { return nbCutParts_ + nbBiconParts_; }
  // Null for a number outside the parts.
  QNT3DGeometryCM* getGeo(unsigned int part) const;
  // The global index of rigid set s of the part; -1 when none.
  int getRSidx(unsigned int part, unsigned int s) const;
  // The first place of the order whose part holds the global rigid set; getGeoCount() when none.
  unsigned int FindFirstGeoByRS(int rigidSet) const;
  // The global motion of the rigid set, for an index inside the global solution only.
  void SetTr(int rigidSet, QNT3DTransformation const& motion);
  int PropagateTransformations(unsigned int part);
  int MoveGeometry(unsigned int part);
  int CalcGeometry(unsigned int part);
  // Which of the record's two biconnected parts comes first in the order.
  int SelectFirstGeo(QNT3DDecomposer::ArtPoint const& record) const;
  void SortGeos();

  QNT3DGeometryCM* getMainGeometry() const { return mainGeometry_; }
  QNT3DSolution* getGlobalSolution() const { return globalSolution_; }
  QNT3DMUCHeuristicsContainer const& getHeurContainer() const { return container_; }
  // The order of visit (part numbers, -1 for an empty place) and the first pass's length.
  std::vector<int> const& getOrder() const { return order_; }
  unsigned int getMovedCount() const { return movedCount_; }
  QNT3DSolution* getCurrentSolution(unsigned int part) const;
  QNT3DSolution* getDeltaSolution(unsigned int part) const;

protected:
  // Shared by both forms of SolveMUC.
  int solveItems(QNT3DGeometryCM* geometry, CVectorImp_int const& items, QNT3DTransformations const& motions);
  // Translation-only mode 0 and the mask without Tree and DC while the parts are moved; both
  // restored by restoreProcess.
  void prepareProcess();
  void restoreProcess();
  // The motion that takes the part's current motion of s to the global one; false when s has
  // no global motion or already follows it.
  bool relativeMotion(unsigned int part, unsigned int s, QNT3DTransformation& motion) const;
  bool isGlobalRigidSet(int rigidSet) const;
  // Hands the global solution back, destroys the network and restores the process.
  int finishCalculation(int result);

private:
  bool placePart(int part, unsigned int& filled);
  bool isPlaced(int part) const;
  // Cuts, then splits the rest into biconnected parts; false when a decomposer cannot be made.
  bool decompose(QNT3DGeometryCM const& geometry);
  bool sharedWithCutPart0(int global) const;

  QNT3DGeometryCM* mainGeometry_;
  QNT3DSolution* globalSolution_;
  std::vector<QNT3DSolution*> currentSolutions_;
  std::vector<QNT3DSolution*> deltaSolutions_;
  std::vector<int> order_;
  unsigned int movedCount_;
  QNT3DCuttingDecomposer* cuttingDecomposer_;
  QNT3DGeometryCM* const* cutParts_;
  unsigned int nbCutParts_;
  QNT3DBiconDecomposer* biconDecomposer_;
  QNT3DGeometryCM* const* biconParts_;
  unsigned int nbBiconParts_;
  QNT3DMUCHeuristicsContainer const& container_;
  int savedTranslationOnly_;
  unsigned int savedMask_;
};

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicTree(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                               QNT3DMUCHeuristicsContainer const& container);

#endif
