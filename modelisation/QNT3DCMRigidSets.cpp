/*
 * Keeps a forest of rigid sets in one array and answers where their points and vectors go, with
 * first and second derivatives, for a variable vector x. createParentStructure turns the parent
 * links into an evaluation order and a subtree numbering, and calcVarsToRScorrespondence maps
 * variables to the sets that hold them. recalculateRStransformations then brings the absolute
 * motions up to x, and the queries pass on to the set concerned, the derivative ones together with
 * the variable's owner. Parents must therefore be linked before the tree is built, and variables
 * numbered before the owner map is filled.
 */
#include "modelisation/QNT3DCMRigidSets.h"

#include "foundation/QNT3DGeometryConstants.h"

QNT3DCMRigidSets::QNT3DCMRigidSets(unsigned int n, QNT3DTolerances const& tolerances) : tolerances_(&tolerances) {
  if (n == 0) return;
  sets_ = new QNT3DCMRigidSet[n];
  count_ = n;
}

QNT3DCMRigidSets::~QNT3DCMRigidSets() { clear(); }

// Each pointer is nulled after its delete, so the destructor can follow an explicit clear. With
// the count at 0 the queries by set index answer the identity or zero.
void QNT3DCMRigidSets::clear() {
  // Array delete destroys the records last first.
  delete[] sets_;
  sets_ = nullptr;
  count_ = 0;
  delete[] order_;
  order_ = nullptr;
  delete[] owners_;
  owners_ = nullptr;
}

// The parent's stored index counts only if the record at that place is the parent itself; a stale
// index or a parent from another table gives -2 instead of a wrong link.
int QNT3DCMRigidSets::parentIndex(unsigned int s) const {
  QNT3DCMRigidSet const* const parent = sets_[s].GetParent();
  if (parent == nullptr) return -1;
  unsigned int const p = parent->GetIndex();
  if (p >= count_ || &sets_[p] != parent) return -2;
  return static_cast<int>(p);
}

// A set knows only its parent, so the links are first turned round into child lists and roots.
// With sets 1 and 2 below 0, and 3 below 1, the order becomes 0, 1, 2, 3.
bool QNT3DCMRigidSets::createParentStructure(unsigned char tree) {
  if (count_ == 0) return false;
  if (tree == 0) return true;
  std::vector<std::vector<unsigned int> > children(count_);
  std::vector<unsigned int> roots;
  for (unsigned int s = 0; s < count_; ++s) {
    int const p = parentIndex(s);
    if (p == -2) return false;
    if (p == -1)
      roots.push_back(s);
    else
      children[p].push_back(s);
  }
  // Breadth first per root, so that every parent comes before its children.
  delete[] order_;
  order_ = new unsigned int[count_];
  unsigned int placed = 0;
  for (unsigned int root : roots) {
    unsigned int levelStart = placed;
    order_[placed++] = root;
    // The order array doubles as the queue: levelStart to levelEnd is one level, and its children
    // are appended behind it. A level without children leaves levelStart equal to placed, which
    // ends the loop.
    while (levelStart < placed) {
      unsigned int const levelEnd = placed;
      for (unsigned int k = levelStart; k < levelEnd; ++k)
        for (unsigned int child : children[order_[k]])
          order_[placed++] = child;
      levelStart = levelEnd;
    }
  }
  // Sets on a cycle of parents hang below no root: no order exists for them.
  if (placed != count_) {
    delete[] order_;
    order_ = nullptr;
    return false;
  }
  for (unsigned int s = 0; s < count_; ++s) {
    sets_[s].CreateTransformationToRS();
    if (!children[s].empty()) sets_[s].CreateInverseTransformationToRS();
  }
  return setChildrenIndices(children, roots);
}

// Walks depth first with an explicit path instead of recursion. A set takes its smallest index on
// entry and its own on leaving. With 1 and 2 below 0, and 3 below 1, the sets 3, 1, 2, 0 are
// numbered 0, 1, 2, 3; set 1 then covers 0 to 1 and set 0 covers 0 to 3.
bool QNT3DCMRigidSets::setChildrenIndices(std::vector<std::vector<unsigned int> > const& children,
                                          std::vector<unsigned int> const& roots) {
  if (children.size() != count_) return false;
  for (unsigned int s = 0; s < count_; ++s) {
    sets_[s].SetIdxInTree(-1);
    sets_[s].SetMinChildIdxInTree(-1);
  }
  std::vector<unsigned int> nextChild(count_, 0);
  std::vector<unsigned int> path;
  int counter = 0;
  for (unsigned int root : roots) {
    if (root >= count_ || sets_[root].GetMinChildIdxInTree() != -1) return false;
    sets_[root].SetMinChildIdxInTree(counter);
    path.push_back(root);
    while (!path.empty()) {
      unsigned int const s = path.back();
      // nextChild remembers where to go on in s's list when the walk comes back up from a child.
      if (nextChild[s] < children[s].size()) {
        unsigned int const child = children[s][nextChild[s]++];
        // A set entered a second time means the lists are no forest.
        if (child >= count_ || sets_[child].GetMinChildIdxInTree() != -1) return false;
        sets_[child].SetMinChildIdxInTree(counter);
        path.push_back(child);
      } else {
        sets_[s].SetIdxInTree(counter);
        ++counter;
        path.pop_back();
      }
    }
  }
  // Every set must be numbered: one left out lies below no root.
  return counter == static_cast<int>(count_);
}

bool QNT3DCMRigidSets::calcVarsToRScorrespondence(int const& nVars) {
  if (nVars < 0) return false;
  delete[] owners_;
  owners_ = nullptr;
  nVars_ = nVars;
  if (nVars == 0 || count_ == 0) return true;
  // The trailing parentheses null the entries, so a variable that no set holds has a null owner.
  // If two sets present the same variable, the one later in the table is kept.
  owners_ = new QNT3DCMRigidSet*[nVars]();
  int present[QNT3DCMRigidSet::nbSlots];
  for (unsigned int s = 0; s < count_; ++s) {
    unsigned int n = 0;
    sets_[s].GetPresentVariablesIdx(present, n);
    for (unsigned int k = 0; k < n; ++k) {
      // An index outside the model would be written past the map.
      if (present[k] < 0 || present[k] >= nVars) return false;
      owners_[present[k]] = &sets_[s];
    }
  }
  return true;
}

QNT3DCMRigidSet* QNT3DCMRigidSets::getOwner(unsigned int var) const {
  if (owners_ == nullptr || var >= static_cast<unsigned int>(nVars_)) return nullptr;
  return owners_[var];
}

// Goes parents first because a child's absolute motion is built on its parent's current one. The
// first failure ends the walk, and sets later in the order keep their earlier motions.
bool QNT3DCMRigidSets::recalculateRStransformations(double const* x) {
  if (order_ == nullptr) return false;
  for (unsigned int k = 0; k < count_; ++k)
    if (!sets_[order_[k]].CalculateTransformationToRS(x)) return false;
  return true;
}

// An index past the table gives the identity, so getPoint and getVector then answer their input
// unmoved.
QNT3DTransformation const& QNT3DCMRigidSets::getTransformation(unsigned int i, double const* x) {
  if (i >= count_) return identityTransformation();
  return sets_[i].GetTransformation(x, 0);
}

Math3Point QNT3DCMRigidSets::getPoint(unsigned int i, double const* p, double const* x) {
  return getTransformation(i, x) * Math3Point(p);
}

Math3Vector QNT3DCMRigidSets::getVector(unsigned int i, double const* v, double const* x) {
  return getTransformation(i, x) * Math3Vector(v);
}

Math3Point QNT3DCMRigidSets::getDerivPoint(unsigned int i, unsigned int var, double const* p, double const* x) {
  if (i >= count_) return zeroPoint;
  return sets_[i].GetDerivPoint(var, x, p, getOwner(var));
}

Math3Vector QNT3DCMRigidSets::getDerivVector(unsigned int i, unsigned int var, double const* v, double const* x) {
  if (i >= count_) return zeroVector;
  return sets_[i].GetDerivVector(var, x, v, getOwner(var));
}

// T is reset first, so it is defined even when the answer is false; the callers then return zero
// without using it.
bool QNT3DCMRigidSets::secondDerivative(unsigned int i, unsigned int var1, unsigned int var2, double const* x,
                                        QNT3DTransformation& T) {
  T = identityTransformation();
  return i < count_ && sets_[i].GetSecondDerivative(var1, var2, x, T, 0);
}

Math3Point QNT3DCMRigidSets::getSecondDerivPoint(unsigned int i, unsigned int var1, unsigned int var2,
                                                 double const* p, double const* x) {
  QNT3DTransformation T;
  if (!secondDerivative(i, var1, var2, x, T)) return zeroPoint;
  return T * Math3Point(p);
}

Math3Vector QNT3DCMRigidSets::getSecondDerivVector(unsigned int i, unsigned int var1, unsigned int var2,
                                                   double const* v, double const* x) {
  QNT3DTransformation T;
  if (!secondDerivative(i, var1, var2, x, T)) return zeroVector;
  return T * Math3Vector(v);
}
