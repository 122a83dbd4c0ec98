#ifndef QNT3DEQSYSTEMPREPROCESSOR_H
#define QNT3DEQSYSTEMPREPROCESSOR_H

class QNT3DCMRigidSets;

// The hook through which the equation system of the reduced model recomputes its rigid-set
// table before every evaluation. The table is not owned; the equation system that the hook is
// installed in owns the hook.
class QNT3DEqSystemPreprocessor {
public:
  explicit QNT3DEqSystemPreprocessor(QNT3DCMRigidSets* rigidSets) : rigidSets_(rigidSets) {}
  QNT3DEqSystemPreprocessor(QNT3DEqSystemPreprocessor const&) = delete;
  QNT3DEqSystemPreprocessor& operator=(QNT3DEqSystemPreprocessor const&) = delete;
  virtual ~QNT3DEqSystemPreprocessor();

  // 0 without a table, else the table's recalculateRStransformations(x).
  int recalculateRStransformations(double const* x);
  QNT3DCMRigidSets* getRigidSets() const { return rigidSets_; }

private:
  QNT3DCMRigidSets* rigidSets_;
};

#endif
