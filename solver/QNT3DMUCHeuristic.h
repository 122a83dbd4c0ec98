#ifndef QNT3DMUCHEURISTIC_H
#define QNT3DMUCHEURISTIC_H

#include "solver/QNT3DMUCBranch.h"

class CVectorImp_int;
class QNT3DContextOptions;
class QNT3DGeoRigidSet;
class QNT3DGeomIntObject;
class QNT3DGeometryCM;
class QNT3DMUCProcess;
class QNT3DTransformation;
class QNT3DTransformations;

// One way of moving chosen items under constraints. Each heuristic writes one motion per rigid
// set of the geometry it is given into the process's working solution.
//
// SolveMUC results: 0 settled, 1 error, 2 interrupted, 5 not settled (the next heuristic may try).
class QNT3DMUCHeuristic {
public:
  static constexpr int SETTLED = 0;
  static constexpr int FAILED = 1;
  static constexpr int INTERRUPTED = 2;
  static constexpr int NOT_SETTLED = 5;

  QNT3DMUCHeuristic(QNT3DContextOptions& options, QNT3DMUCProcess& process);
  QNT3DMUCHeuristic(QNT3DMUCHeuristic const&) = delete;
  QNT3DMUCHeuristic& operator=(QNT3DMUCHeuristic const&) = delete;
  virtual ~QNT3DMUCHeuristic();

  // The class's QNT3DMUCBranch bit.
  virtual unsigned int GetID() const = 0;
  // A fresh instance on the same options and process, owned by the caller; nothing else copied.
  virtual QNT3DMUCHeuristic* Clone() const = 0;
  virtual int SolveMUC(QNT3DGeometryCM* geometry, unsigned int item, QNT3DTransformation const* motion) = 0;
  virtual int SolveMUC(QNT3DGeometryCM* geometry, CVectorImp_int& items, QNT3DTransformations* motions) = 0;
  virtual unsigned char CheckUsability(QNT3DGeometryCM const* geometry) const = 0;
  // Stores the byte and answers it.
  virtual unsigned char SetConvRotToTransMode(unsigned char mode);
  virtual unsigned char GetConvRotToTransMode();

  QNT3DContextOptions& getContextOptions() const { return options_; }
  QNT3DMUCProcess& getMUCProcess() const { return process_; }
  // Identity: the heuristics container finds an entry by its address.
  bool operator==(QNT3DMUCHeuristic const& other) const { return this == &other; }

protected:
  // Whether some object of the geometry that belongs to the set passes the test.
  static bool anyObjectOfSet(QNT3DGeometryCM const& geometry, QNT3DGeoRigidSet const& rigidSet,
                             bool (*test)(QNT3DGeomIntObject const&));

private:
  QNT3DContextOptions& options_;
  QNT3DMUCProcess& process_;
  unsigned char convRotToTrans_;
};

#endif
