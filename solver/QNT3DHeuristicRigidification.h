#ifndef QNT3DHEURISTICRIGIDIFICATION_H
#define QNT3DHEURISTICRIGIDIFICATION_H

class QNT3DContextOptions;
class QNT3DGeometryCM;
class QNT3DSolution;

// Shrinks a geometry before it is modelled: rigid sets tied by constraints that already hold
// (or that the method judges harmless) merge into one, the constraints inside merged sets go,
// and the rest is copied into a reduced geometry (owned). The reduced geometry's solution is
// mapped back: every initial rigid set takes the motion of the merged set holding it.
// Protocol: setGeometry, run (0 when a reduced geometry was built), getReducedGeometry,
// getSolutionForInitGeometry.
class QNT3DHeuristicRigidification {
public:
  enum QNT3DHRMethod { TWO_STEP = 1, CYCLES = 2, WELL_DEFINED = 3, STRONG = 4 };

  QNT3DHeuristicRigidification(QNT3DContextOptions const& options, int method)
      : method_(method), geometry_(nullptr), reducedGeometry_(nullptr), options_(options) {}
  QNT3DHeuristicRigidification(QNT3DHeuristicRigidification const&) = delete;
  QNT3DHeuristicRigidification& operator=(QNT3DHeuristicRigidification const&) = delete;
  virtual ~QNT3DHeuristicRigidification();

  virtual void setMethod(int method) = 0;
  virtual void setGeometry(QNT3DGeometryCM* geometry) = 0;
  virtual int run() = 0;
  virtual QNT3DGeometryCM* getReducedGeometry() = 0;
  virtual int getRigidSetIdx(int rigidSet) const = 0;
  // solution (of the reduced geometry) is replaced by one of the initial geometry.
  virtual void getSolutionForInitGeometry(QNT3DSolution& solution) = 0;

  QNT3DContextOptions const& getContextOptions() const { return options_; }

protected:
  // Deletes the reduced geometry.
  void dropReducedGeometry();

  int method_;
  QNT3DGeometryCM* geometry_;
  QNT3DGeometryCM* reducedGeometry_;
  QNT3DContextOptions const& options_;
};

// 1 or 2: two-step or cycles; 3: well-defined; 4: strong; null for any other method. Owned
// by the caller.
QNT3DHeuristicRigidification* QNT3DCreateHeuristicRigidification(QNT3DContextOptions const& options, int method);

// False when the two-step and cycles methods refuse the geometry before looking at it: at most
// two rigid sets, or a constraint with a variable. Lets a caller skip copying it for them.
bool QNT3DHRMayReduce(QNT3DGeometryCM const& geometry);

// Binds, runs and answers the reduced geometry; null when rigidification is null or the run fails.
QNT3DGeometryCM* runHR(QNT3DGeometryCM* geometry, QNT3DHeuristicRigidification* rigidification);

#endif
