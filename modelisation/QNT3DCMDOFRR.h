#ifndef QNT3DCMDOFRR_H
#define QNT3DCMDOFRR_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/CPairImp.h"
#include "foundation/CVectorImp.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformation.h"
#include "modelisation/QNT3DCartesianModelisation.h"
#include "modelisation/SVectorImp_QNT3DDOFRRConstraintPriority.h"

class QNT3DCMRigidSets;
class QNT3DDOFRRContexts;
class QNT3DDOFRRPattern;

// The degree-of-freedom reduced model. The rigid sets are joined into a spanning forest over the
// links that a known pattern recognises: a child is placed on its parent by canonical
// transformations whose free parameters are what its link leaves; a root keeps six degrees of
// freedom, or none when fixed. The constraints a link absorbs give no equation; every other one
// becomes black-box equations over the parameters it can depend on.
//
// Equation variables in allocation order: free-form parameters, the free canonical parameters
// of every rigid set, help parameters, the geometry's variables.
class QNT3DCMDOFRR : public QNT3DCartesianModelisation {
public:
  // Two rigid sets; the order does not matter: (a, b) names the same link as (b, a).
  class RSPair {
  public:
    RSPair() = default;
    RSPair(int a, int b) : first(a), second(b) {}
    bool operator==(RSPair const& o) const {
      return (first == o.first && second == o.second) || (first == o.second && second == o.first);
    }
    int first = -1;
    int second = -1;
  };

  // One link: its pair and its constraints in priority order.
  class CPairImp_rsMap : public CPairImp<RSPair, SVectorImp_QNT3DDOFRRConstraintPriority> {
  public:
    using CPairImp<RSPair, SVectorImp_QNT3DDOFRRConstraintPriority>::CPairImp;
  };

  class CVectorImp_CPairImp_rsMap : public CVectorImp<CPairImp_rsMap> {
  public:
    using CVectorImp<CPairImp_rsMap>::CVectorImp;
  };

  // The links by pair. Entry 0 is the default pair's: after a failed insertion every key
  // answers it. Lookups are hashed on the unordered pair, so collecting the links of a large
  // model stays linear; they answer what a linear search of the entries would.
  class CMapImp_rsMap {
  public:
    CMapImp_rsMap(unsigned int n, unsigned int d) : pairs_(n, d, 0) {}
    CPairImp_rsMap* find(RSPair const& k);
    CPairImp_rsMap const* find(RSPair const& k) const;
    // Appends an entry with an empty vector for a missing key.
    SVectorImp_QNT3DDOFRRConstraintPriority& operator[](RSPair const& k);
    int isError() const { return error_; }
    CVectorImp_CPairImp_rsMap const& getVector() const { return pairs_; }

  private:
    static std::uint64_t hashKey(RSPair const& k);
    SVectorImp_QNT3DDOFRRConstraintPriority& defaultValue();

    CVectorImp_CPairImp_rsMap pairs_;
    std::unordered_map<std::uint64_t, unsigned int> index_;
    int error_ = 0;
    SVectorImp_QNT3DDOFRRConstraintPriority none_;
  };

  // What a link takes from a child placed across it.
  class DOFRRLink {
  public:
    // The greater link has more weight, then more absorbed equations.
    bool operator<(DOFRRLink const& o) const { return o.weight > weight || (o.weight == weight && o.nbEqs > nbEqs); }
    int weight = 0;
    unsigned int nbEqs = 0;
  };

  // The score of a tree; compared as unsigned numbers, so a negative count of remaining
  // equations (stored modulo 2^32) compares above every non-negative one.
  class DOFRRTreeCost {
  public:
    std::uint32_t nbEqs = 0;
    std::uint32_t nbDOF = 0;
    std::uint32_t depth = 0;
  };

  QNT3DCMDOFRR(QNT3DGeometryCM* geometry, unsigned char sixVars, QNT3DContextOptions const& options);
  ~QNT3DCMDOFRR() override;

  void clear_CM() override;
  int build() override;
  // No patterns and no automatic fixing: every rigid set stays a root with its own parameters.
  int buildDiag() override;
  // The moved sets (an object stands for its rigid set) and their direct children are detached.
  int buildMUC(CVectorImp_int const& movedItems) override;
  int buildMUCobjectiveFunction(CVectorImp_int const& movedItems, QNT3DTransformations const& targets,
                                QNT3DEquationQuadratic* objective, QNT3DMUCProcess const& process) const override;
  int getMUCtargetParameters(CVectorImp_int const& movedItems, QNT3DTransformations const* targets,
                             double*& targetValues, CVectorImp_int& targetVariables,
                             CVectorImp_int& translationVariables, CVectorImp_int& rotationVariables,
                             unsigned int& count) const override;
  int getVariableType(CVectorImp_QNTBool& rotational) const override;
  int convertRotationsToTranslations(double const* point, double const* x, int rigidSet, double* step) override;
  unsigned char getTranslationOnly() const override { return 0; }
  // Above the options' size limit the system is only checked at its start values.
  int solveSystemOfEquations(QNT3DEquations::Tuner* tuner, double* x, double* discrepancy,
                             InterruptFunction interrupt, void* data) override;
  // The centre flag is not used.
  int fillSolution(QNT3DSolution& solution, double const* x, unsigned char centre) const override;
  int fillHelpPoint(unsigned int constraint, double const* x, QNT3DHelpAuxValue& record) const override;

  // The forest: 0, 1, or 6 when a link's constraints contradict each other.
  int generateForest(unsigned char withPatterns, unsigned char fixOneSet, CVectorImp_int const* detached);
  void initDOFRRPattern();
  int generateForestPattern();
  // 1 success, 0 failure.
  int calcDOFRRWeight(SVectorImp_QNT3DDOFRRConstraintPriority const& linkConstraints, DOFRRLink& link);
  // Fewer free degrees of freedom, then more absorbed equations, then a shallower tree.
  static int compareTreeLinks(DOFRRTreeCost& a, DOFRRTreeCost& b);
  // a before b in lexicographic (nbEqs, nbDOF, depth) order.
  static int compareTreeCosts(DOFRRTreeCost& a, DOFRRTreeCost& b);

  // Variables, start values and equations: 0, 1, or 9 when an absorbed constraint is violated
  // at the start point.
  int generateDOFRR();
  // Rigid set i's absolute motion at x; the identity without a table.
  QNT3DTransformation const& getTransformation(unsigned int i, double const* x) const;
  // The motion of every wanted rigid set (by index; the identity for the others) to first order
  // along the direction d of the unknowns from the start, I + dT/dt at t = 0: a direction that
  // turns a set about an axis through one of its objects leaves that object in place, where the
  // finite turn by d moves it by the lever.
  void firstOrderMotions(double const* d, std::vector<unsigned char> const& wanted,
                         std::vector<QNT3DTransformation>& motions) const;
  // For each equation the constraint that produced it.
  int* getIndexesConstraintForEquations(int& count);
  // 0 success, 1 failure.
  int generateRSObjFunction(unsigned char sixVars, int r, QNT3DTransformation const* target,
                            QNT3DEquationQuadratic* objective) const;

  // 1 by default: a build to solve turns a free body about its centre; 0 keeps its turns about
  // the origin, which follow another path to another solution where the first goes far.
  void setTurnsAboutCentres(unsigned char flag) { turnsAboutCentres_ = flag; }

  QNT3DCMRigidSets* getRigidSets() const { return rigidSets_; }
  QNT3DDOFRRPattern* getPatterns() const { return patterns_; }
  CMapImp_rsMap const* getRSPairMap() const { return pairMap_; }
  QNT3DDOFRRContexts const* getContexts() const { return contexts_; }
  unsigned char getSixVars() const { return sixVars_; }

private:
  int solveAgainFromPresentPlaces(QNT3DEquations::Tuner* tuner, double* x, double* discrepancy,
                                  InterruptFunction interrupt, void* data, int first);

  CMapImp_rsMap* pairMap_ = nullptr;
  QNT3DCMRigidSets* rigidSets_ = nullptr;
  QNT3DDOFRRContexts* contexts_ = nullptr;
  unsigned int nbConForEquations_ = 0;
  int* conForEquations_ = nullptr;
  unsigned char sixVars_;
  // Set by build, the form that solves: a free body turns about its own centre and the
  // parameters keep equal weights, so that the processor's smallest step is the smallest move.
  // The moving and diagnostic builds keep the rotational weights, and the moving build turns
  // about the origin, whose parameters its services read back.
  unsigned char solveForm_ = 0;
  unsigned char turnsAboutCentres_ = 1;
  // Free bodies turn about their centres: in the solving build unless switched off, always in
  // the diagnostic one, whose Jacobian far from the origin is then as well conditioned as near it.
  unsigned char centredForm_ = 0;
  QNT3DDOFRRPattern* patterns_ = nullptr;
};

#endif
