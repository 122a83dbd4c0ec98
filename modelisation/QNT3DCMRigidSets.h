#ifndef QNT3DCMRIGIDSETS_H
#define QNT3DCMRIGIDSETS_H

#include <vector>

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTransformation.h"
#include "modelisation/QNT3DCMRigidSet.h"

class QNT3DTolerances;

// The reduced model's rigid sets of one modelisation: their order parents first, the numbering
// of the forest that tells at once which sets a variable moves, the owner of every variable,
// and points and vectors of a set with their derivatives as functions of the variable vector x.
// Every evaluation at a new x starts with recalculateRStransformations(x).
class QNT3DCMRigidSets {
public:
  QNT3DCMRigidSets(unsigned int n, QNT3DTolerances const& tolerances);
  QNT3DCMRigidSets(QNT3DCMRigidSets const&) = delete;
  QNT3DCMRigidSets& operator=(QNT3DCMRigidSets const&) = delete;
  ~QNT3DCMRigidSets();

  QNT3DCMRigidSet& operator[](unsigned int i) { return sets_[i]; }
  QNT3DCMRigidSet const& operator[](unsigned int i) const { return sets_[i]; }
  unsigned int size() const { return count_; }
  void clear();

  // tree 0 builds nothing: every set then moves by its own canonical transformations alone.
  bool createParentStructure(unsigned char tree);
  // Post-order numbering of the forest: a subtree holds the indices from its smallest to its root's.
  bool setChildrenIndices(std::vector<std::vector<unsigned int> > const& children,
                          std::vector<unsigned int> const& roots);
  bool calcVarsToRScorrespondence(int const& nVars);
  void setNbDOFRRvars(int const& nVars) { nVars_ = nVars; }
  int getNbDOFRRvars() const { return nVars_; }
  // The set parents first (null until the tree is built).
  unsigned int const* getOrder() const { return order_; }
  // The set that owns variable var, or null.
  QNT3DCMRigidSet* getOwner(unsigned int var) const;
  bool recalculateRStransformations(double const* x);

  QNT3DTransformation const& getTransformation(unsigned int i, double const* x);
  Math3Point getPoint(unsigned int i, double const* p, double const* x);
  Math3Vector getVector(unsigned int i, double const* v, double const* x);
  Math3Point getDerivPoint(unsigned int i, unsigned int var, double const* p, double const* x);
  Math3Vector getDerivVector(unsigned int i, unsigned int var, double const* v, double const* x);
  // Zero unless one set of i's chain owns both variables.
  Math3Point getSecondDerivPoint(unsigned int i, unsigned int var1, unsigned int var2, double const* p,
                                 double const* x);
  Math3Vector getSecondDerivVector(unsigned int i, unsigned int var1, unsigned int var2, double const* v,
                                   double const* x);
  QNT3DTolerances const& getTolerances() const { return *tolerances_; }

private:
  // The table index of s's parent, or -1 when it has none; -2 when the parent is not in the table.
  int parentIndex(unsigned int s) const;
  bool secondDerivative(unsigned int i, unsigned int var1, unsigned int var2, double const* x,
                        QNT3DTransformation& T);

  QNT3DCMRigidSet* sets_ = nullptr;
  unsigned int count_ = 0;
  QNT3DTolerances const* tolerances_;
  unsigned int* order_ = nullptr;
  int nVars_ = 0;
  QNT3DCMRigidSet** owners_ = nullptr;
};

#endif
