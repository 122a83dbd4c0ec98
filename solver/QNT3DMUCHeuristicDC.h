#ifndef QNT3DMUCHEURISTICDC_H
#define QNT3DMUCHEURISTICDC_H

#include <vector>

#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "solver/QNT3DMUCHeuristicTree.h"

// The iterating form of the part-wise move: every part whose shared rigid sets changed is
// active and moved in turn; the motions that parts propose for a shared rigid set are collected
// and their mean becomes global once no part is active any more, until nothing changes or the
// iteration limit is reached.
class QNT3DMUCHeuristicDC : public QNT3DMUCHeuristicTree {
public:
  // Moves allowed per part before the heuristic gives up.
  static constexpr unsigned int ITERATIONS_PER_PART = 10;

  // The parts that hold one rigid set of the whole, and the motions parts propose for it.
  struct dataRS {
    dataRS();
    CVectorImp_int parts;
    CVectorImp_int proposingParts;
    QNT3DTransformations proposedMotions;
  };

  QNT3DMUCHeuristicDC(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                      QNT3DMUCHeuristicsContainer const& container);
  ~QNT3DMUCHeuristicDC() override;

  unsigned int GetID() const override { return QNT3D_MUC_HEURISTIC_DC; }
  QNT3DMUCHeuristic* Clone() const override;

  int InitRS(unsigned int item, QNT3DTransformation const& motion) override;
  int CalculateNet(QNT3DTolerances const& tolerances) override;
  int CreateNetwork(QNT3DGeometryCM* geometry) override;
  void DestroyNetwork() override;
  void DeactivateGeo(unsigned int part) override;
  unsigned char CheckIterations() override;
  void AddDelayedSolution(int rigidSet, unsigned int part, QNT3DTransformation const& motion) override;

  void SortRSs();
  void ActivateRS(int rigidSet);
  void ApplyDelayedTransformation(QNT3DTolerances const& tolerances);
  // The position of the part among the rigid set's proposing parts; -1 when it proposed nothing.
  int FindRSTransfo(int rigidSet, unsigned int part) const;

  bool isActive(unsigned int part) const { return part < active_.size() && active_[part] != 0; }
  unsigned int getActiveCount() const { return activeCount_; }
  std::vector<dataRS> const& getRecords() const { return records_; }
  std::vector<unsigned int> const& getRSOrder() const { return rsOrder_; }

private:
  bool applyOneProposal(QNT3DTolerances const& tolerances);

  std::vector<unsigned int> active_;
  unsigned int activeCount_;
  std::vector<dataRS> records_;
  std::vector<unsigned int> rsOrder_;
  unsigned int iterations_;
};

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicDC(QNT3DContextOptions& options, QNT3DMUCProcess& process,
                                             QNT3DMUCHeuristicsContainer const& container);

#endif
