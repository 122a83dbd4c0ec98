#ifndef QNT3DCUTTINGDECOMPOSER_H
#define QNT3DCUTTINGDECOMPOSER_H

#include <functional>
#include <queue>
#include <vector>

#include "solver/QNT3DDecomposer.h"

class QNT3DGeomIntConstraint;
class QNT3DGeomIntObject;

// Detaches the free rigid sets that hang on the rest of a geometry by one to three simple
// constraints: they cannot influence the rest, so the rest (part 0) is solved first and each
// detached rigid set afterwards, in a part of its own where what it hangs on is fixed.
// Detaching one can make a neighbour detachable, so the cutting repeats until nothing
// changes. The cut parts come in the reverse order of detaching, so that everything a cut part
// refers to is placed before it. Refuses in moving-under-constraints mode.
class QNT3DCuttingDecomposer : public QNT3DDecomposer {
public:
  QNT3DCuttingDecomposer();
  ~QNT3DCuttingDecomposer() override;

  // 0 when at least one rigid set was detached; 1, with no part, otherwise.
  int decompose() override;
  // The solver places the cut parts itself.
  int resolve(QNT3DSolution*, QNT3DSolution&) override { return 0; }

  // Before cut part i is solved: moves its copies of the neighbours' objects (rigid set 1) by
  // the motions solved so far for the decomposed geometry, fixes their parameters to the
  // solved ones and fixes rigid set 1. 0 on success.
  int updateAndFixCuttedGeometry(unsigned int i, QNT3DSolution const& solution);
  // Frees the working data; with full set also the parts. Answers full.
  int resetDecomposer(int full);

private:
  // Rigid sets of a constraint's arguments and axis, each once, in that order.
  struct Members {
    int rigidSets[3];
    unsigned int count;
  };

  int fail();
  bool buildLists(QNT3DGeometryCM const& g);
  void markBlocked(QNT3DGeometryCM const& g);
  bool runPasses(QNT3DGeometryCM const& g);
  void makeCandidate(int rigidSet);
  bool detach(QNT3DGeometryCM const& g, unsigned int r);
  bool bindCutArguments(QNT3DGeometryCM const& g, unsigned int r, QNT3DGeometryCM& cutPart,
                        std::vector<QNT3DGeomIntConstraint*> const& copies);
  void markUsed(QNT3DGeometryCM const& g, int constraint);
  bool buildRemaining(QNT3DGeometryCM const& g);
  Members members(QNT3DGeometryCM const& g, QNT3DGeomIntConstraint const& constraint) const;

  bool isRigidSetToBeCut(QNT3DGeometryCM const& g, unsigned int r);
  // The copy in the cut part of an argument or axis of one of its constraints; null on failure.
  QNT3DGeomIntObject* argumentOfConstraint(QNT3DGeometryCM const& g, unsigned int r, int object,
                                           QNT3DGeometryCM& cutPart);
  bool checkTranslRot(QNT3DGeometryCM const& g) const;
  bool checkObjectByOneConstraint(QNT3DGeometryCM const& g) const;
  unsigned int getNbObjOfRSinConstr(QNT3DGeomIntConstraint const& constraint) const;
  bool checkLineBy2Constraints(QNT3DGeometryCM const& g) const;
  bool checkPlaneBy2Constraints(QNT3DGeometryCM const& g) const;
  bool checkPlaneBy3Points(QNT3DGeometryCM const& g) const;
  bool isLineDirection(QNT3DGeomIntConstraint const& constraint) const;
  QNT3DGeomIntConstraint const& candidate(QNT3DGeometryCM const& g, unsigned int k) const;
  bool sameValues(QNT3DGeometryCM const& g, unsigned int k, unsigned int l) const;

  std::vector<unsigned char> cut_;
  std::vector<unsigned char> objectUsed_;
  std::vector<unsigned char> constraintUsed_;
  std::vector<int> candidateConstraints_;
  std::vector<int> candidateObjects_;
  // The constraints that reach each rigid set, in constraint order: entries listStart_[r] up
  // to listStart_[r + 1] of listEntries_. One entry per constraint and rigid set it reaches.
  std::vector<unsigned int> listStart_;
  std::vector<int> listEntries_;
  std::vector<unsigned int> objectStart_;
  std::vector<int> objectEntries_;
  std::vector<unsigned int> unusedCount_;
  // Never detached: fixed, holding a fixed object, or coincident with a free-form object elsewhere.
  std::vector<unsigned char> blocked_;
  std::vector<unsigned char> isCandidate_;
  // Candidates the running pass still reaches (above position_), and those of the next pass.
  std::priority_queue<int, std::vector<int>, std::greater<int> > pending_;
  std::vector<int> nextPass_;
  int position_;
  unsigned int nbCut_;
  std::vector<QNT3DGeomIntObject*> cutCopies_;
  std::vector<int> cutTouched_;
  unsigned int cutNeighbours_;
};

#endif
