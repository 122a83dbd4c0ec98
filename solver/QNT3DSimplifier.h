#ifndef QNT3DSIMPLIFIER_H
#define QNT3DSIMPLIFIER_H

#include <memory>
#include <vector>

#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3DTransformations.h"
#include "solver/QNT3DSignedClasses.h"
#include "solver/QNT3DSimplifierLists.h"

class QNT3DGeometryCM;
class QNT3DGeomIntConstraint;
class QNT3DSolution;

// Turns an internal geometry into a smaller equivalent one before it is decomposed and solved,
// and maps the solution of the smaller one back: fixed rigid sets become one, an object alone in
// its rigid set merges into the object it coincides with, duplicate and redundant constraints go
// and implied directions are marked. One simplifier serves one simplify and, after result 0, one
// updateSolution; the bookkeeping stays in between.
class QNT3DSimplifier {
public:
  // Method bits.
  static constexpr unsigned int MERGE_FIXED_RIGID_SETS = 1;
  static constexpr unsigned int MERGE_RIGID_SETS = 2;
  static constexpr unsigned int REMOVE_DUPLICATES = 4;
  static constexpr unsigned int REMOVE_POINT_CHAINS = 8;
  static constexpr unsigned int REMOVE_LINE_CHAINS = 16;
  static constexpr unsigned int REMOVE_PLANE_CHAINS = 32;
  static constexpr unsigned int REMOVE_REDUNDANT_ANGLES = 64;
  static constexpr unsigned int MOVED_ITEMS = 128;
  static constexpr unsigned int ALL_METHODS = 127;
  static constexpr unsigned int REDUNDANCY_METHODS =
      REMOVE_POINT_CHAINS | REMOVE_LINE_CHAINS | REMOVE_PLANE_CHAINS | REMOVE_REDUNDANT_ANGLES;

  // Result codes of simplify and updateSolution.
  static constexpr int SIMPLIFIED = 0;
  static constexpr int FAILED = 1;
  static constexpr int PLAIN_COPY = 5;
  static constexpr int INCONSISTENT = 6;

  QNT3DSimplifier();
  QNT3DSimplifier(QNT3DSimplifier const&) = delete;
  QNT3DSimplifier& operator=(QNT3DSimplifier const&) = delete;
  ~QNT3DSimplifier();

  void setMethods(unsigned int mask) { methods_ = mask; }
  void addMethod(unsigned int bits) { methods_ |= bits; }
  unsigned int getMethods() const { return methods_; }

  // Writes the simplified input into output (empty, made with the input's tolerances and
  // options). movedItems (rewritten in place into the output's numbering) and
  // movedTransformations are needed in the moved-items mode only. 0 simplified (updateSolution
  // maps back), 5 a plain copy index for index (no method), 1 failure, 6 inconsistent; after 1
  // and 6 the simplifier is cleared.
  int simplify(QNT3DGeometryCM const& input, QNT3DGeometryCM& output, CVectorImp_int* movedItems,
               QNT3DTransformations const* movedTransformations);
  // out (Init from the geometry given to simplify) receives in (a solution of the output).
  int updateSolution(QNT3DSolution& out, QNT3DSolution const& in);
  // Whether updateSolution writes the motions into out under the names out already holds; when
  // not, it copies in whole, names included.
  bool keepsMotionNames() const { return fixedMerged_ || modified_; }

  void clear_all();
  int close(int code);

  // Point-point and line-line coincidences, and plane-plane distances below the tolerance.
  static bool isCoincidenceConstraint(QNT3DGeomIntConstraint const& constraint, double tolerance);
  // Moved-items numbering: objects first, then rigid sets.
  bool isObj(unsigned int item) const { return item < nbObjects_; }
  bool isRS(unsigned int item) const { return item >= nbObjects_; }

  // What the passes decided, by item of the simplified geometry (the intermediate one after a
  // fixed merge); for callers that report on the simplification.
  bool isConstraintDeleted(unsigned int i) const { return flagAt(constraintDeleted_, i); }
  bool isObjectDeleted(unsigned int i) const { return flagAt(objectDeleted_, i); }
  bool isRigidSetDeleted(unsigned int i) const { return flagAt(rigidSetDeleted_, i); }
  bool isDirectionRedundant(unsigned int i) const { return flagAt(directionRedundant_, i); }
  int getAlignmentOverride(unsigned int i) const { return i < alignmentOverride_.size() ? alignmentOverride_[i] : 0; }
  bool isModified() const { return modified_ != 0; }
  bool isFixedMerged() const { return fixedMerged_ != 0; }

private:
  struct DuplicateKey {
    unsigned int first;
    unsigned int second;
    unsigned int index;
    // What else two duplicates share.
    int type;
    int alignment;
    int axis;
  };
  // Angle-type constraints by object, in constraint order: the entries of object o are
  // [start[o], start[o + 1]), each a neighbour and the constraint that joins them.
  struct AngleLists {
    std::vector<unsigned int> start;
    std::vector<unsigned int> neighbour;
    std::vector<unsigned int> constraint;
  };
  // The fixed point-point distances between two points (smaller index first): the smallest
  // and the largest of their values.
  struct DistancePair {
    unsigned int first;
    unsigned int second;
    double smallest;
    double largest;
  };
  // Parallel-type constraints (any state) by the pair of objects they join, smaller first.
  struct PairKey {
    unsigned int first;
    unsigned int second;
    unsigned int index;
  };
  // The sort order of duplicate keys: by first, then second argument.
  static int compareConstraints(DuplicateKey const& a, DuplicateKey const& b);

  static bool flagAt(std::vector<unsigned char> const& flags, unsigned int i) { return i < flags.size() && flags[i]; }
  int typeOf(unsigned int constraint) const { return constraintType_[constraint]; }
  // Argument k (0 or 1) of constraint i as getArgIdx gives it.
  int argumentOf(unsigned int constraint, unsigned int k) const { return constraintArguments_[constraint].object[k]; }
  // Both arguments of constraint i; false when one is missing.
  bool argumentsOf(unsigned int constraint, unsigned int& a, unsigned int& b) const;

  int run(QNT3DGeometryCM const& input, QNT3DGeometryCM& output);
  // The end of a run that simplified: keeps what mapping a solution back needs.
  int simplified();
  int init();
  int createMaps();
  void freeMaps();

  // Rigid-set merging.
  int mergeFixedRigidSets();
  // The fixed sets stay apart: a fixed set maps to no global set, any other to its own.
  static void numberSetsApart(QNT3DGeometryCM& target);
  int copyWithFixedSetsMerged(QNT3DGeometryCM& target);
  bool liesInsideOneRigidSet(QNT3DGeomIntConstraint const& constraint, QNT3DGeometryCM const& target) const;
  int mergeRigidSets();
  bool mergeThroughCoincidence(unsigned int index);
  bool isMoved(unsigned int object) const;
  bool isAppropriateForDeletionCoincidence(QNT3DGeomIntConstraint const& c);
  // The constraints of the object that hold with every argument on its representative,
  // counted until there are enough; -1 when a copy cannot be made.
  int getNumberOfSatisfiedConstraints(unsigned int object, int enough);
  // Merges object a into b through coincidence index; keep false lets the better-satisfied one stay.
  bool deletePartsOfGeometry(unsigned int index, unsigned int a, unsigned int b, bool keep);
  // s: a's direction relative to the other argument's representative; false when it cannot be known.
  bool decideRelativeDirection(unsigned int index, unsigned int a, int& s);
  int recordTransformsForMergeRigidSets();
  int diagnoseRSetsMUC();

  // Duplicates, chains and redundant angles.
  int removeDuplicateConstraints();
  // 6 when fixed point-point distances contradict each other beyond the linear tolerance: two
  // between the same points that no length meets, or one longer than a chain of others between
  // its points (a triangle that breaks the triangle inequality).
  int findContradictingDistances() const;
  void makeDistancePairs(std::vector<DistancePair>& pairs) const;
  int removeRedundantConstraints();
  int removeCoincidenceChainsOfPoints(QNT3DSignedClasses& classes, unsigned int& removed);
  int removeCoincidenceChainsOfLinesAndPlanes(QNT3DSignedClasses& classes, unsigned int& removedLines,
                                              unsigned int& removedPlanes, std::vector<unsigned int>& pending);
  int removeRedundantAngles(unsigned int& removed, std::vector<unsigned int>& pending);
  int removeAnglesAroundObjects(QNT3DSignedClasses& aligned, QNT3DSignedClasses& full, unsigned int& removed);
  void makeAngleLists(AngleLists& lists) const;
  void makeParallelPairs(std::vector<PairKey>& pairs) const;
  int removeAnglesInGroup(std::vector<unsigned int> const& group, AngleLists const& lists,
                          std::vector<PairKey> const& pairs, QNT3DSignedClasses& aligned, unsigned int& removed);
  int compareAngles(unsigned int x, unsigned int y, QNT3DGeomIntConstraint const& c1,
                    QNT3DGeomIntConstraint const& c2, std::vector<PairKey> const& pairs,
                    QNT3DSignedClasses& aligned, bool& redundant);
  bool isAngleType(QNT3DGeomIntConstraint const& c) const;
  void markRedundant(unsigned int constraint);

  // Output and mapping back.
  int buildModifiedGeometry();
  int addOutputConstraint(unsigned int index);
  int settleConstraint(unsigned int index, QNT3DGeomIntConstraint const& c, bool& settled);
  // Binds copy, a copy of c, to the output objects that stand for c's arguments and axis and
  // answers it (null for none).
  QNT3DGeomIntConstraint* bindToOutput(QNT3DGeomIntConstraint const& c, QNT3DGeomIntConstraint* copy);
  void writeOutputDirections(QNT3DGeomIntConstraint const& c, QNT3DGeomIntConstraint& target);
  bool rewriteMovedItems();
  void mapSolution(QNT3DSolution& s, QNT3DSolution const& in);

  unsigned int objectRepresentative(unsigned int object) { return objectClasses_.find(object); }
  int directionSign(unsigned int object) { return objectClasses_.sign(object); }
  unsigned int rigidSetRepresentative(unsigned int rigidSet) { return rigidSetClasses_.find(rigidSet); }
  int rigidSetOf(unsigned int object) const;
  // The output object that stands for input object i.
  unsigned int outputObject(unsigned int i) { return objectOutput_[objectRepresentative(i)]; }

  QNT3DGeometryCM const* input_;
  QNT3DGeometryCM* intermediate_;
  QNT3DGeometryCM* output_;
  unsigned char outputOnly_;
  unsigned char fixedMerged_;
  // At most one fixed set: no intermediate copy, the output is numbered as it is built.
  unsigned char fixedApart_;
  unsigned char modified_;
  unsigned int nbRigidSets_;
  unsigned int nbObjects_;
  unsigned int nbConstraints_;
  unsigned int nbVariables_;
  std::vector<unsigned int> fixedMergeMap_;
  // Per rigid set of the run's input: fixed.
  std::vector<unsigned char> rigidSetFixed_;
  // Object representatives with the direction signs relative to them.
  QNT3DSignedClasses objectClasses_;
  std::vector<int> alignmentOverride_;
  std::vector<unsigned char> directionRedundant_;
  std::vector<std::unique_ptr<QNT3DTransformation>> recordedTransformations_;
  std::vector<unsigned char> constraintDeleted_;
  // Each constraint's type, -1 for none, read once: most passes look for a few types only.
  std::vector<int> constraintType_;
  // Each constraint's argument count and first two arguments (-1 for none), read with its type:
  // the passes ask for them by the dozen, and on a large geometry the arguments' records no
  // longer stay in the cache from one pass to the next.
  struct Arguments {
    int object[2];
    unsigned int count;
  };
  std::vector<Arguments> constraintArguments_;
  std::vector<unsigned char> objectDeleted_;
  std::vector<unsigned char> rigidSetDeleted_;
  QNT3DSignedClasses rigidSetClasses_;
  std::vector<unsigned int> objectTarget_;
  std::vector<unsigned int> rigidSetOutput_;
  std::vector<unsigned int> objectOutput_;
  // The objects of rigid set r are rigidSetObjects_[rigidSetStart_[r] .. rigidSetStart_[r + 1]).
  std::vector<unsigned int> rigidSetStart_;
  std::vector<unsigned int> rigidSetObjects_;
  QNT3DSimplifierLists objectConstraints_;
  CVectorImp_int* movedItems_;
  QNT3DTransformations const* movedTransformations_;
  std::vector<unsigned char> movedObject_;
  std::vector<unsigned char> movedRigidSet_;
  unsigned int methods_;
};

#endif
