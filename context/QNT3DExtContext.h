#ifndef QNT3DEXTCONTEXT_H
#define QNT3DEXTCONTEXT_H

#include <ostream>

#include "context/QNT3DPublicAPIExt.h"

class QNTEPStream;
class QNT3DContextOptions;
class QNT3DTransformation;
class QNT3DTransformations;

// The caller's evaluator of free-form curves and surfaces. data points to an array of pointers:
// (parameters, output) for evaluations, (lower bounds, upper bounds, flags) for bounds. 0 when
// the callback answered.
typedef int (*QNT3DCurveSurfaceCB)(void* context, unsigned int handle, int request, void* data, void* userData);
// Polled while solving; a non-zero answer stops the solve.
typedef int (*QNT3DInterruptProc)(void* userData);

// The interface of a solver context: everything of one solver instance under handles. Handles
// are unsigned numbers from 1; 0 is the failure result of every creator. Results are the codes
// of QNT3DPublicAPIExt.h unless an operation says otherwise. Operations that change records
// journal their call before they check it, so that a replay repeats failures too; but a
// statement never reads what the call does not give: a null array is written as a null vector,
// and a count beyond what any call of the operation takes (more parameters, arguments or
// attributes than any record holds, more members than the table has records) refuses the
// call before it writes or changes anything.
class QNT3DExtContext {
public:
  virtual ~QNT3DExtContext() = default;

  // The snapshot of the context's records, kept by the context until the next snapshot.
  virtual unsigned char const* getBinaryData(unsigned int* size) = 0;

  virtual unsigned int getObjectsCount(unsigned int typeMask, unsigned int stateMask) = 0;
  virtual QNT3DObject getFirstObject(unsigned int typeMask, unsigned int stateMask) = 0;
  virtual QNT3DObject getNextObject(unsigned int typeMask, unsigned int stateMask, QNT3DObject h) = 0;
  // 0, or 4 for a value that is not a usable tolerance (QNT3DValueChecks.h), which is not kept.
  virtual unsigned int setAngularTolerance(double value) = 0;
  virtual unsigned int setLinearTolerance(double value) = 0;
  virtual double getAngularTolerance() = 0;
  virtual double getLinearTolerance() = 0;

  virtual QNT3DObject createObject(unsigned int type, QNT3DObject handle, QNT3DObject axis, unsigned int paramCount,
                                   double const* params, unsigned int argCount, QNT3DObject const* args,
                                   unsigned int attributeCount, unsigned int const* attributes) = 0;
  virtual unsigned int removeObject(QNT3DObject h) = 0;
  virtual unsigned int getObjectType(QNT3DObject h) = 0;
  virtual unsigned int getObjectParamsCount(QNT3DObject h) = 0;
  virtual unsigned int getObjectParamValue(QNT3DObject h, unsigned int index, double* value) = 0;
  virtual unsigned int getObjectArgsCount(QNT3DObject h) = 0;
  virtual QNT3DObject getObjectArg(QNT3DObject h, unsigned int index) = 0;
  virtual unsigned int getObjectAttributesCount(QNT3DObject h) = 0;
  virtual unsigned int getObjectAttribute(QNT3DObject h, unsigned int number) = 0;
  virtual unsigned int setObjectAttribute(QNT3DObject h, unsigned int number, unsigned int value) = 0;

  virtual unsigned int applyChanges() = 0;
  // Marks over-, well- and under-defined records; 0, or 1 when the diagnosis failed. Cached
  // until the model changes.
  virtual unsigned int runDiagnostics() = 0;
  virtual unsigned int modifyObjectParamValue(QNT3DObject h, unsigned int index, double value) = 0;
  virtual unsigned int getTransformations(QNT3DObject h, double rotation[3][3], double translation[3]) = 0;
  // Moving under constraints: every item to the wanted placement relative to the last reset,
  // one motion for all or one per item.
  virtual unsigned int moveRotate(unsigned int count, QNT3DObject const* handles, double const rotation[3][3],
                                  double const translation[3]) = 0;
  virtual unsigned int moveRotateEx(unsigned int count, QNT3DObject const* handles,
                                    QNT3DMoveRotateTransfo const* motions) = 0;
  // Forgets every move: all motions back to the identity.
  virtual void resetMUC() = 0;
  // 0 when the motions (one per rigid set) realise the wanted motion of the items and keep
  // every constraint, 8 when they do not, 1 for an error.
  virtual unsigned int validateExternalMUCsolution(unsigned int count, QNT3DObject const* handles,
                                                   QNT3DTransformation const& wanted,
                                                   QNT3DTransformations const& motions) = 0;
  virtual unsigned int getCurrentState() = 0;
  virtual unsigned int getObjectState(QNT3DObject h) = 0;
  virtual QNT3DInterruptProc setInterruptProc(QNT3DInterruptProc procedure, void* userData) = 0;
  virtual unsigned int setObjectID(QNT3DObject h, unsigned int id) = 0;
  virtual unsigned int getObjectID(QNT3DObject h) = 0;
  virtual unsigned int setAxis(QNT3DObject angle, QNT3DObject axis) = 0;
  virtual QNT3DObject getAxis(QNT3DObject h) = 0;
  virtual unsigned int setRadius(QNT3DObject h, double value) = 0;
  // The method of the last solve (1 translation only, 2 reduced model, 4 full model, 0 none) and
  // the bits of the moving heuristics accepted in the last move.
  virtual unsigned int getSolutionBranch() = 0;
  virtual unsigned int getMUCBranches() = 0;

  virtual QNT3DObject createPoint(double const* p) = 0;
  virtual QNT3DObject createLine(double const* p, double const* direction) = 0;
  virtual QNT3DObject createPlane(double const* p, double const* normal) = 0;
  virtual QNT3DObject createCurve(double const* a, double const* b, double const* c) = 0;
  virtual QNT3DObject createSurface(double const* a, double const* b, double const* c) = 0;
  virtual QNT3DObject createSweptSurface(double const* a, double const* b, double const* c, double const* d) = 0;
  virtual QNT3DObject createCircle(double const* centre, double const* normal, double radius) = 0;
  virtual QNT3DObject createCylinder(double const* p, double const* axis, double radius) = 0;
  virtual QNT3DObject createSphere(double const* centre, double radius) = 0;
  virtual QNT3DObject createFixation(QNT3DObject h) = 0;
  virtual QNT3DObject createCoincidence(QNT3DObject h1, QNT3DObject h2) = 0;
  virtual QNT3DObject createDistance(double value, QNT3DObject h1, QNT3DObject h2) = 0;
  virtual QNT3DObject createAngle(unsigned int type, QNT3DObject axis, double value, QNT3DObject h1,
                                  QNT3DObject h2) = 0;
  virtual QNT3DObject createPerpendicularity(QNT3DObject h1, QNT3DObject h2) = 0;
  virtual QNT3DObject createParallelism(QNT3DObject h1, QNT3DObject h2) = 0;
  virtual QNT3DObject createConcentricity(QNT3DObject h1, QNT3DObject h2) = 0;
  virtual QNT3DObject createTangency(QNT3DObject h1, QNT3DObject h2) = 0;
  virtual QNT3DObject createRadius(double value, QNT3DObject h) = 0;
  virtual QNT3DObject createRigidSet(unsigned int count, QNT3DObject const* handles) = 0;
  virtual unsigned int addObjectsToRigidSet(QNT3DObject rigidSet, unsigned int count, QNT3DObject const* handles) = 0;
  virtual unsigned int removeObjectsFromRigidSet(QNT3DObject rigidSet, unsigned int count,
                                                 QNT3DObject const* handles) = 0;
  virtual QNT3DObject getTopParentRigidSet(QNT3DObject h) = 0;

  virtual unsigned int getHelpPointsCount(QNT3DObject h) = 0;
  virtual unsigned int getHelpPoint(QNT3DObject h, unsigned int index, double* point) = 0;
  virtual unsigned int modifyHelpPoint(QNT3DObject h, unsigned int index, double const* point) = 0;
  virtual unsigned int removeHelpPoint(QNT3DObject h, unsigned int index) = 0;
  virtual QNT3DVariable createVariable(double value) = 0;
  virtual unsigned int fixVariable(QNT3DVariable h, unsigned int flag) = 0;
  virtual unsigned int isVariableFixed(QNT3DVariable h, unsigned char* flag) = 0;
  virtual unsigned int setConstraintParameter(QNT3DObject constraint, QNT3DVariable variable) = 0;
  virtual QNT3DVariable getConstraintParameterVariable(QNT3DObject constraint) = 0;
  virtual QNT3DObject createWhiteBoxEquation(unsigned int count, QNT3DVariable const* variables, char const* text) = 0;
  virtual char const* getWhiteBox(QNT3DObject h) = 0;
  virtual unsigned int modifyWhiteBox(QNT3DObject h, char const* text) = 0;
  virtual QNT3DCurveSurfaceCB setCB(QNT3DCurveSurfaceCB callback, void* userData) = 0;
  virtual QNT3DCurveSurfaceCB getCB() = 0;
  virtual void* getCallbackUserData() = 0;
  virtual unsigned char isBadContext() = 0;
  virtual void setMainTraceStream(std::ostream* stream) = 0;
  virtual void setAdditionalTraceStream(QNTEPStream* stream) = 0;
};

#endif
