#ifndef QNT3DCUTTINGDECOMPOSER_H
#define QNT3DCUTTINGDECOMPOSER_H

#include <cstddef>
#include <functional>
#include <memory>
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
// The passes record what each cut part holds; the parts are built from those records, all
// at the end of decompose or, built on demand, each when first asked for, so that a caller
// going through them one by one holds one part at a time.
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
  // When set before decompose, the cut parts are left empty (null) there and built by cutPart.
  void setBuildOnDemand(bool onDemand) { onDemand_ = onDemand; }
  // Cut part i (1 and up), built now when it is not there; null on failure.
  QNT3DGeometryCM* cutPart(unsigned int i);
  // Ends cut part i; cutPart builds it again.
  void releaseCutPart(unsigned int i);
  // Frees the working data; with full set also the parts. Answers full.
  int resetDecomposer(int full);

private:
  // A constraint as the passes read it, kept beside the lists so that cutting a long chain
  // does not read the geometry's records again: the rigid sets of its arguments and axis, each
  // once, in that order; those objects (QNT3DPartCopies::objectsOf); its type, and whether it
  // has variables.
  struct Members {
    int rigidSets[3];
    unsigned int count;
    int objects[3];
    int type;
    bool hasVariables;
  };
  static constexpr Members kNoMembers = {{-1, -1, -1}, 0, {-1, -1, -1}, -1, false};
  // What a cut part holds: the detached rigid set and the constraints that place it.
  struct CutRecord {
    int rigidSet;
    int constraints[3];
    unsigned int count;
  };

  int fail();
  bool buildLists(QNT3DGeometryCM const& g);
  void markBlocked(QNT3DGeometryCM const& g);
  bool runPasses(QNT3DGeometryCM const& g);
  void makeCandidate(int rigidSet);
  // The next candidate of the running pass in index order; false when the pass has none left.
  bool nextCandidate(int& r);
  bool detach(QNT3DGeometryCM const& g, unsigned int r);
  bool checkCutArguments(QNT3DGeometryCM const& g, unsigned int r);
  bool buildCutParts(QNT3DGeometryCM const& g);
  QNT3DGeometryCM* buildCutPart(QNT3DGeometryCM const& g, CutRecord const& record);
  // An empty geometry for a part of g: the spare when there is one.
  std::unique_ptr<QNT3DGeometryCM> emptyPart(QNT3DGeometryCM const& g);
  bool bindCutArguments(QNT3DGeometryCM const& g, CutRecord const& record, QNT3DGeometryCM& part,
                        unsigned int& neighbours);
  QNT3DGeomIntObject* copyOfArgument(QNT3DGeometryCM const& g, int object, QNT3DGeometryCM& part,
                                     unsigned int& neighbours);
  void markUsed(int constraint);
  bool buildRemaining(QNT3DGeometryCM const& g);
  Members members(QNT3DGeomIntConstraint const& constraint) const;

  bool isRigidSetToBeCut(QNT3DGeometryCM const& g, unsigned int r);
  // Whether an argument or axis of one of r's constraints can be copied into r's cut part:
  // not an object of a detached rigid set. Makes the object's rigid set a candidate.
  bool argumentOfConstraint(QNT3DGeometryCM const& g, unsigned int r, int object);
  bool checkTranslRot() const;
  bool checkObjectByOneConstraint(QNT3DGeometryCM const& g) const;
  unsigned int getNbObjOfRSinConstr(QNT3DGeomIntConstraint const& constraint) const;
  bool checkLineBy2Constraints(QNT3DGeometryCM const& g) const;
  bool checkPlaneBy2Constraints(QNT3DGeometryCM const& g) const;
  bool checkPlaneBy3Points(QNT3DGeometryCM const& g) const;
  bool isLineDirection(QNT3DGeomIntConstraint const& constraint) const;
  QNT3DGeomIntConstraint const& candidate(QNT3DGeometryCM const& g, unsigned int k) const;
  int candidateType(unsigned int k) const;
  int rigidSetOfObject(int object) const;
  bool sameValues(QNT3DGeometryCM const& g, unsigned int k, unsigned int l) const;

  std::vector<unsigned char> cut_;
  std::vector<unsigned char> objectUsed_;
  std::vector<unsigned char> constraintUsed_;
  // Per constraint, its members as buildLists found them (none for a white-box equation): read
  // again as lists are filled, constraints used and cut parts built, without asking the
  // constraints again.
  std::vector<Members> members_;
  // Each object's rigid set, -1 for none, for the passes.
  std::vector<int> objectRigidSet_;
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
  // The candidates the running pass started with, in index order, those from passNext_ still
  // to visit; the ones made candidates ahead of its position while it runs (pending_), merged
  // with them in index order; and those of the next pass. A pass over thousands of rigid sets
  // then walks its list instead of keeping every one of them in a heap.
  std::vector<int> passList_;
  std::size_t passNext_;
  std::priority_queue<int, std::vector<int>, std::greater<int> > pending_;
  std::vector<int> nextPass_;
  int position_;
  unsigned int nbCut_;
  // Cut part i is made from cutRecords_[i - 1].
  std::vector<CutRecord> cutRecords_;
  bool onDemand_;
  // The copies in the part being built, by object of the decomposed geometry.
  std::vector<QNT3DGeomIntObject*> cutCopies_;
  std::vector<int> cutTouched_;
  // The constraint copies of the part being built; kept for the next part.
  std::vector<QNT3DGeomIntConstraint*> cutConstraints_;
  // The last released part, emptied: the next part built is made in it, so that parts built
  // and released one after the other take and give back no memory for the geometry itself.
  std::unique_ptr<QNT3DGeometryCM> spare_;
};

#endif
