/*
 * Keeps a union-find forest where each item stores its parent and its sign against that parent;
 * the product of signs along the path gives the direction against the label. The joins look up
 * both labels first and attach the larger to the smaller. Indices are not checked, so init has to
 * come first.
 */
#include "solver/QNT3DSignedClasses.h"

#include <new>

bool QNT3DSignedClasses::init(unsigned int n) {
  try {
    parent_.resize(n);
    sign_.assign(n, 1);
  } catch (std::bad_alloc const&) {
    clear();
    return false;
  }
  for (unsigned int i = 0; i < n; ++i) parent_[i] = i;
  return true;
}

void QNT3DSignedClasses::clear() {
  std::vector<unsigned int>().swap(parent_);
  std::vector<signed char>().swap(sign_);
}

unsigned int QNT3DSignedClasses::find(unsigned int i, int& sign) {
  unsigned int root = i;
  int total = 1;
  while (parent_[root] != root) {
    total *= sign_[root];
    root = parent_[root];
  }
  // Second walk: every item on the path now hangs on the label directly.
  unsigned int x = i;
  // For a path 5, 3, 1 with both signs -1 the total is 1: item 5 gets 1, then toRoot becomes -1
  // for item 3.
  int toRoot = total;
  while (parent_[x] != x) {
    unsigned int const next = parent_[x];
    int const toNext = sign_[x];
    parent_[x] = root;
    sign_[x] = static_cast<signed char>(toRoot);
    toRoot *= toNext;
    x = next;
  }
  sign = total;
  return root;
}

unsigned int QNT3DSignedClasses::find(unsigned int i) {
  int ignored = 1;
  return find(i, ignored);
}

int QNT3DSignedClasses::sign(unsigned int i) {
  int s = 1;
  find(i, s);
  return s;
}

void QNT3DSignedClasses::attach(unsigned int from, unsigned int to, int s) {
  parent_[from] = to;
  sign_[from] = static_cast<signed char>(s < 0 ? -1 : 1);
}

bool QNT3DSignedClasses::join(unsigned int a, unsigned int b, int s) {
  int sa = 1;
  int sb = 1;
  unsigned int const ca = find(a, sa);
  unsigned int const cb = find(b, sb);
  if (ca == cb) return false;
  // From a = sa * ca, b = sb * cb and a = s * b follows ca = sa * s * sb * cb; signs are their own
  // inverses, so it holds both ways.
  int const relative = sa * s * sb;
  if (ca < cb)
    attach(cb, ca, relative);
  else
    attach(ca, cb, relative);
  return true;
}

bool QNT3DSignedClasses::joinKeepingSigns(unsigned int a, unsigned int b) {
  unsigned int const ca = find(a);
  unsigned int const cb = find(b);
  if (ca == cb) return false;
  if (ca < cb)
    attach(cb, ca, 1);
  else
    attach(ca, cb, 1);
  return true;
}
