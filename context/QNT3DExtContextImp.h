#ifndef QNT3DEXTCONTEXTIMP_H
#define QNT3DEXTCONTEXTIMP_H

#include <vector>

#include "context/ICVectorImp_QNT3DIntObject.h"
#include "context/QNT3DContextOptions.h"
#include "context/QNT3DConvertedConstraints.h"
#include "context/QNT3DExtContext.h"
#include "context/QNT3DScriptCPP.h"
#include "context/QNT3DTypeIndex.h"
#include "foundation/CMapImp_alignMap.h"
#include "foundation/CMapImp_mesModeMap.h"
#include "foundation/CMapImp_orientMap.h"
#include "foundation/CMapImp_radiusMap.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNTGeometryItemBlocks.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DSolver.h"

class QNT3DGeometryExt;
class QNT3DGeometryCM;
class QNT3DGeomExtObject;
class QNT3DGeomConstraint;
class QNT3DTransformation;
class QNT3DTransformations;
class QNT3DBinaryStorage;
class Math3Vector;

// The solver context: owns the records of one solver instance in an object table addressed by
// handles (handle h is slot h - 1), the tolerances, options, journal and attribute tables.
// Removed records leave free slots that later creations reuse; slots never move.
class QNT3DExtContextImp : public QNT3DExtContext {
public:
  // From the snapshot of size bytes when one is given: a snapshot that cannot be read whole
  // leaves the context empty, on the given tolerances, and bad.
  QNT3DExtContextImp(QNT3DTolerances const& tolerances, void const* snapshot, unsigned int size = 0);
  ~QNT3DExtContextImp() override;

  // Object table.
  bool isObjectValid(QNT3DObject h) const;
  // A free slot for a creation (the hint, or a new slot), 0 when none could be made.
  QNT3DObject getEmptyObject();
  // Becomes the free-slot hint when there is none.
  void rememberEmptyObject(QNT3DObject h);
  // The live record of h, or null.
  QNT3DIntObject* record(QNT3DObject h) const;
  // Every live record's handle and parameters, in handle order: a solve compares it before it
  // writes back, since a callback may have edited a record under it.
  std::vector<double> parameterImage() const;
  // Whether every live record still has the handle and parameters of image, without a second
  // image of a large model.
  bool matchesParameterImage(std::vector<double> const& image) const;

  unsigned int getObjectsCount(unsigned int typeMask, unsigned int stateMask) override;
  QNT3DObject getFirstObject(unsigned int typeMask, unsigned int stateMask) override;
  QNT3DObject getNextObject(unsigned int typeMask, unsigned int stateMask, QNT3DObject h) override;
  unsigned int setAngularTolerance(double value) override;
  unsigned int setLinearTolerance(double value) override;
  double getAngularTolerance() override { return tolerances_.getAngularTolerance(); }
  double getLinearTolerance() override { return tolerances_.getLinearTolerance(); }
  QNT3DTolerances const& getTolerances() const { return tolerances_; }

  QNT3DObject createObject(unsigned int type, QNT3DObject handle, QNT3DObject axis, unsigned int paramCount,
                           double const* params, unsigned int argCount, QNT3DObject const* args,
                           unsigned int attributeCount, unsigned int const* attributes) override;
  unsigned int removeObject(QNT3DObject h) override;
  unsigned int getObjectType(QNT3DObject h) override;
  unsigned int getObjectParamsCount(QNT3DObject h) override;
  unsigned int getObjectParamValue(QNT3DObject h, unsigned int index, double* value) override;
  unsigned int getObjectArgsCount(QNT3DObject h) override;
  QNT3DObject getObjectArg(QNT3DObject h, unsigned int index) override;
  unsigned int getObjectAttributesCount(QNT3DObject h) override;
  unsigned int getObjectAttribute(QNT3DObject h, unsigned int number) override;
  unsigned int setObjectAttribute(QNT3DObject h, unsigned int number, unsigned int value) override;

  // Builds the records into an external geometry, solves it and writes the results back;
  // internal calls (from moving under constraints) write no journal line.
  unsigned int applyChanges() override { return applyChanges(0); }
  unsigned int applyChanges(unsigned char internal);
  unsigned int modifyObjectParamValue(QNT3DObject h, unsigned int index, double value) override {
    return modifyObjectParamValue(h, index, value, 0);
  }
  unsigned int modifyObjectParamValue(QNT3DObject h, unsigned int index, double value, unsigned char internal);
  unsigned int getTransformations(QNT3DObject h, double rotation[3][3], double translation[3]) override;
  // Diagnoses the records' model and marks them; the result is kept until the model changes.
  unsigned int runDiagnostics() override;

  // Moving under constraints. Each wanted motion is the item's placement relative to the last
  // reset. 0 moved; 1 refused (a move already runs) or an error; 5 no handle named an object or
  // rigid set; 6 the solve before moving failed; else the moving entry's code (2, 6, 8). Every
  // failure but a broken chain of rigid sets forgets all moves.
  unsigned int moveRotate(unsigned int count, QNT3DObject const* handles, double const rotation[3][3],
                          double const translation[3]) override;
  unsigned int moveRotateEx(unsigned int count, QNT3DObject const* handles,
                            QNT3DMoveRotateTransfo const* motions) override;
  unsigned int solveMUC(unsigned int count, QNT3DObject const* handles, QNT3DTransformations const& wanted);
  void resetMUC() override { resetMUC(0); }
  // internal: no journal line and the motions stay.
  void resetMUC(unsigned char internal);
  void ResetMUCTransformations();
  // The common exit of a failed move.
  unsigned int resetMUC2(unsigned int code);
  unsigned int validateExternalMUCsolution(unsigned int count, QNT3DObject const* handles,
                                           QNT3DTransformation const& wanted,
                                           QNT3DTransformations const& motions) override;
  unsigned int getSolutionBranch() override { return solver_.getSolutionBranch(); }
  unsigned int getMUCBranches() override { return mucProcess_.getOKBranches(); }
  QNT3DMUCProcess const& getMUCProcess() const { return mucProcess_; }
  unsigned int getCurrentState() override { return state_; }
  void addState(unsigned int bits) { state_ |= bits; }
  void resetState(unsigned int bits) { state_ &= ~bits; }
  unsigned int getObjectState(QNT3DObject h) override;
  QNT3DInterruptProc setInterruptProc(QNT3DInterruptProc procedure, void* userData) override;
  QNT3DInterruptProc getInterruptProc() const { return interrupt_; }
  void* getInterruptUserData() const { return interruptData_; }
  unsigned int setObjectID(QNT3DObject h, unsigned int id) override;
  unsigned int getObjectID(QNT3DObject h) override;
  unsigned int setAxis(QNT3DObject angle, QNT3DObject axis) override;
  QNT3DObject getAxis(QNT3DObject h) override;
  unsigned int setRadius(QNT3DObject h, double value) override;

  QNT3DObject createPoint(double const* p) override;
  QNT3DObject createLine(double const* p, double const* direction) override;
  QNT3DObject createPlane(double const* p, double const* normal) override;
  QNT3DObject createCurve(double const* a, double const* b, double const* c) override;
  QNT3DObject createSurface(double const* a, double const* b, double const* c) override;
  QNT3DObject createSweptSurface(double const* a, double const* b, double const* c, double const* d) override;
  QNT3DObject createCircle(double const* centre, double const* normal, double radius) override;
  QNT3DObject createCylinder(double const* p, double const* axis, double radius) override;
  QNT3DObject createSphere(double const* centre, double radius) override;
  QNT3DObject createFixation(QNT3DObject h) override;
  QNT3DObject createCoincidence(QNT3DObject h1, QNT3DObject h2) override;
  QNT3DObject createDistance(double value, QNT3DObject h1, QNT3DObject h2) override;
  QNT3DObject createAngle(unsigned int type, QNT3DObject axis, double value, QNT3DObject h1, QNT3DObject h2) override;
  QNT3DObject createPerpendicularity(QNT3DObject h1, QNT3DObject h2) override;
  QNT3DObject createParallelism(QNT3DObject h1, QNT3DObject h2) override;
  QNT3DObject createConcentricity(QNT3DObject h1, QNT3DObject h2) override;
  QNT3DObject createTangency(QNT3DObject h1, QNT3DObject h2) override;
  QNT3DObject createRadius(double value, QNT3DObject h) override;
  QNT3DObject createRigidSet(unsigned int count, QNT3DObject const* handles) override;
  unsigned int addObjectsToRigidSet(QNT3DObject rigidSet, unsigned int count, QNT3DObject const* handles) override;
  unsigned int removeObjectsFromRigidSet(QNT3DObject rigidSet, unsigned int count, QNT3DObject const* handles) override;
  // The top of the chain of rigid sets that holds h (h itself when in none); -1 for an invalid
  // handle, a broken link or a cycle.
  int getAPIParentOfRigidSet(QNT3DObject h) const;
  // The external index of that top record, -1 as above.
  int getParentOfRigidSet(QNT3DObject h) const;
  QNT3DObject getTopParentRigidSet(QNT3DObject h) override;

  unsigned int getHelpPointsCount(QNT3DObject h) override;
  unsigned int getHelpPoint(QNT3DObject h, unsigned int index, double* point) override;
  unsigned int modifyHelpPoint(QNT3DObject h, unsigned int index, double const* point) override {
    return modifyHelpPoint(h, index, point, 0);
  }
  unsigned int modifyHelpPoint(QNT3DObject h, unsigned int index, double const* point, unsigned char internal);
  unsigned int removeHelpPoint(QNT3DObject h, unsigned int index) override;
  // Help parameters of a coincidence: 1 point-curve, 2 point-surface, else 0; -1 when an
  // argument record is missing.
  int getCoincidenceHelpParametersCount(QNT3DIntObject const& coincidence) const;
  // The help point and its coordinate that parameter i of a coincidence stands for: 0, 3 for a
  // missing argument record, 4 beyond its help parameters.
  unsigned int getCoincidenceHelpParameterIndices(QNT3DIntObject const& coincidence, unsigned int i,
                                                  unsigned int& helpPoint, unsigned int& coordinate) const;

  QNT3DVariable createVariable(double value) override;
  unsigned int fixVariable(QNT3DVariable h, unsigned int flag) override;
  unsigned int isVariableFixed(QNT3DVariable h, unsigned char* flag) override;
  unsigned int setConstraintParameter(QNT3DObject constraint, QNT3DVariable variable) override;
  QNT3DVariable getConstraintParameterVariable(QNT3DObject constraint) override;
  QNT3DObject createWhiteBoxEquation(unsigned int count, QNT3DVariable const* variables, char const* text) override;
  char const* getWhiteBox(QNT3DObject h) override;
  unsigned int modifyWhiteBox(QNT3DObject h, char const* text) override;

  QNT3DCurveSurfaceCB setCB(QNT3DCurveSurfaceCB callback, void* userData) override;
  QNT3DCurveSurfaceCB getCB() override { return callback_; }
  void* getCallbackUserData() override { return callbackData_; }
  // Evaluations of a curve or surface that had no usable answer (declined, or not finite);
  // a validation during which the count grew judged the caller's shapes by stand-ins.
  void noteFailedEvaluation() { ++failedEvaluations_; }
  // The motion from the local frame of a curve or surface record to the model; false for
  // another record, coinciding or null frame directions.
  bool getTransfoForCurveOrSurface(QNT3DObject h, QNT3DTransformation& out) const;
  // Whether the frame directions of a curve or surface record's parameters give it a motion.
  bool hasCurveOrSurfaceFrame(double const* params) const;

  unsigned char isBadContext() override { return isBadContext_; }
  void setMainTraceStream(std::ostream* stream) override { options_.setMainTraceStream(stream); }
  void setAdditionalTraceStream(QNTEPStream* stream) override { options_.setAdditionalTraceStream(stream); }
  QNT3DContextOptions& getContextOptions() { return options_; }
  QNT3DScriptCPP const& getJournal() const { return journal_; }

  // Set by every change that a diagnosis must see; only diagnostics clear it.
  bool isGeometryChanged() const { return geometryChanged_ != 0; }
  void clearGeometryChanged() { geometryChanged_ = 0; }

  // Snapshot of the tolerances, the free-slot hint and every live record with its handle. The
  // bytes stay valid until the next snapshot, a load or the context's end; null when a write
  // fails or size is null.
  unsigned char const* getBinaryData(unsigned int* size) override;
  // Reads a snapshot into the fresh table of a context under construction. False, with the
  // table emptied and the hint and tolerances as before, when any part cannot be read.
  bool loadFromBinary(void const* data, unsigned int size);

  // Attribute tables.
  bool fillAttributeMaps();
  // 0 supported, 1 not supported, 4 value out of range. For slot 5 type is the object's own.
  unsigned int isSupportAttribute(unsigned int type, unsigned int firstKind, unsigned int secondKind,
                                  unsigned int slot, unsigned int value) const;
  // For every slot whether isSupportAttribute answers 0 for value 0, with one search of each
  // table instead of one per slot: every constraint created asks it of all its slots.
  void supportedSlots(unsigned int type, unsigned int firstKind, unsigned int secondKind,
                      unsigned char (&supported)[QNT3D_ATTRIBUTE_SLOTS]) const;

  // Fills an empty geometry from the records (every record's external index is rewritten);
  // with reset, constraints lose constraintMask | 2 | 8 and the others otherMask. False at the
  // first failure, the geometry then partly filled.
  bool createGeometry(QNT3DGeometryExt& geometry, unsigned char reset, unsigned int constraintMask,
                      unsigned int otherMask);
  // 0 the planar angle keeps its axis, 6 it is solved as a plain angle, 1 not a planar angle
  // or a broken record. Marks the perpendicularities that hold its arguments.
  unsigned int checkPlanarAngleAxis(QNT3DObject h);
  // Decides the "from the geometry" side of an object against a plane in a distance or
  // tangency, for good.
  void sketchOrientations(QNT3DIntObject& record);
  unsigned int solveGeometry(QNT3DGeometryExt& geometry, std::vector<double> const& parametersBefore);
  // The solver's code for the normalised form of the internal geometry; 6 when it has none.
  unsigned int solveNormalised(QNT3DGeometryCM const& internal);
  // Writes the last solve's results back into the records; the solver's last solution must
  // belong to geometry.
  bool updateContext(QNT3DGeometryCM& geometry);
  // The same with the given solution (one motion per rigid set of geometry) and the constraints
  // of the external geometry that geometry was converted from, which tell their internal indices.
  bool updateContext(QNT3DGeometryCM& geometry, QNT3DSolution const& solution, QNT3DConvertedConstraints const& external);
  bool setBlackBoxForCurve(QNT3DGeomExtObject& object, QNT3DObject h);
  bool setBlackBoxForSurface(QNT3DGeomExtObject& object, QNT3DObject h);
  bool setBlackBoxForSweptSurface(QNT3DGeomExtObject& object, QNT3DObject h);

private:
  // The keys each attribute table holds besides its default entry: the tables are made to fit
  // them, so that filling them never grows one.
  static constexpr unsigned int ORIENTATION_KEYS = 21;
  static constexpr unsigned int ALIGNMENT_KEYS = 24;
  static constexpr unsigned int MEASURE_MODE_KEYS = 17;
  static constexpr unsigned int RADIUS_KEYS = 3;

  unsigned int slotCount() const { return objects_.Count(); }
  // A curve or surface record's frame directions, normalised; false when they give no motion.
  bool frameDirections(double const* params, Math3Vector& U, Math3Vector& V) const;
  // The record of slot h - 1, live or free; null beyond the table and for a free slot that no
  // record has used yet (a snapshot leaves the slots it names no record for so).
  QNT3DIntObject* slot(QNT3DObject h) const;
  // Whether h names a slot of the table that holds no live record.
  bool isFree(QNT3DObject h) const;
  // Gives the slot of h, within the table, a record of its own when it has none; false when
  // none can be made.
  bool holdsRecord(QNT3DObject h);
  unsigned int typeOf(QNT3DObject h) const;
  // The first live record from h on that matches the masks, or 0.
  QNT3DObject firstMatchFrom(QNT3DObject h, unsigned int typeMask, unsigned int stateMask) const;
  // The first free slot other than h, or 0.
  QNT3DObject firstEmptyOtherThan(QNT3DObject h);
  // The context state's bit of records solved since their last change.
  static constexpr unsigned int CONTEXT_SOLVED = 1;
  // A change also makes the records unsolved, so that the next move solves them first.
  void markChanged() {
    geometryChanged_ = 1;
    resetState(CONTEXT_SOLVED);
  }
  // The handle or 0, remembering the slot of a failed creation.
  QNT3DObject created(QNT3DObject h, bool ok);

  // The generic creator's work; journalled is false for a creator that writes its own statement.
  QNT3DObject createRecord(unsigned int type, QNT3DObject handle, QNT3DObject axis, unsigned int paramCount,
                           double const* params, unsigned int argCount, QNT3DObject const* args,
                           unsigned int attributeCount, unsigned int const* attributes, bool journalled);
  bool createGeoObject(unsigned int type, QNT3DIntObject& record, unsigned int paramCount, double const* params);
  int createConstraint(unsigned int type, QNT3DIntObject& record, QNT3DObject axisHandle, unsigned int paramCount,
                       double const* params, unsigned int argCount, QNT3DObject const* args,
                       unsigned int attributeCount, unsigned int const* attributes);
  QNT3DObject createSimpleObject(QNT3DObject h, bool arraysGiven, unsigned int type, unsigned int paramCount,
                                 double const* params);
  // The creators of objects given by two or three vectors and a radius, journalled under name.
  QNT3DObject createVectorObject(char const* name, unsigned int type, double const* a, double const* b);
  QNT3DObject createFrameObject(char const* name, unsigned int type, double const* a, double const* b,
                                double const* c);
  QNT3DObject createAxisObject(char const* name, unsigned int type, double const* p, double const* v, double radius);
  // Whether a constraint of the type may join h1 and h2: two geometric objects of a pair of kinds
  // that some internal class takes, a finite value, a distance not below minus the linear
  // tolerance and, for a planar angle, an axis with a direction.
  bool acceptsPair(unsigned int type, QNT3DObject h1, QNT3DObject h2, double value, QNT3DObject axis) const;
  bool acceptsDistance(double value) const;
  // The same for a radius constraint: a circle, cylinder or sphere, and its value.
  bool acceptsRadius(double value, QNT3DObject target) const;
  // Whether a distance or radius constraint takes value as the caller's (any value for others).
  bool acceptsConstraintValue(QNT3DIntObject const& constraint, double value) const;
  // Whether every distance or radius constraint bound to the variable takes value so.
  bool boundConstraintsAccept(QNT3DObject variable, double value) const;
  // Whether the radius of a circle, cylinder or sphere record (a positive length), or the value
  // of a radius constraint (as its creator takes it), may become value.
  bool takesRadius(QNT3DIntObject const& r, double value) const;
  // Whether a line's direction, a plane's or circle's normal or a cylinder's axis stays one
  // that its creator would take once parameter index becomes value (true for other edits).
  static bool keepsDirection(QNT3DIntObject const& r, unsigned int index, double value);
  QNT3DObject createTwoObjectConstraint(QNT3DObject h, unsigned int type, QNT3DObject axis, double value,
                                        QNT3DObject h1, QNT3DObject h2);
  // A constraint between two objects without a value, journalled under name.
  QNT3DObject createPairConstraint(char const* name, unsigned int type, QNT3DObject h1, QNT3DObject h2);
  // Whether a list of members may hold count handles: distinct records, so no more than the
  // table has slots. A longer list is refused before the journal would read it.
  bool isMemberCount(unsigned int count) const { return count <= slotCount(); }
  // Adds members without a journal line; 0 or 1.
  unsigned int addMembers(QNT3DObject rigidSet, unsigned int count, QNT3DObject const* handles);
  bool isAncestorOrSelf(QNT3DObject candidate, QNT3DObject h) const;
  // Checks of a help point edit: 0 with the argument records, 3 or 4.
  unsigned int helpPointTargets(QNT3DObject h, unsigned int i, QNT3DIntObject*& A, QNT3DIntObject*& B,
                                bool& proper) const;
  // Clears or unbinds the records that depend on the removed record h of the given type.
  void removeDependants(QNT3DObject h, unsigned int type);
  static unsigned int namingTypes(unsigned int type);
  bool writeGroups(QNT3DBinaryStorage& out);
  bool readObjects(QNT3DBinaryStorage& in);
  // Puts a fresh record read from the stream at handle h, growing the table as needed; the
  // slots it passes over stay null.
  bool placeRecord(QNT3DObject h, QNT3DBinaryStorage& in);

  // Building steps, in the order of the geometry's items.
  void prepareRecordsForBuild(unsigned char reset, unsigned int constraintMask, unsigned int otherMask);
  bool buildRigidSets(QNT3DGeometryExt& geometry);
  // The rigid set index of an object record: the next free-object set or its top-level set's.
  int rigidSetOfObject(QNT3DIntObject const& r, unsigned int& nextFree) const;
  bool buildObjects(QNT3DGeometryExt& geometry);
  bool buildObject(QNT3DGeometryExt& geometry, QNT3DObject h, unsigned int& nextFree);
  bool buildVariables(QNT3DGeometryExt& geometry);
  bool decidePlanarAxes();
  bool buildConstraints(QNT3DGeometryExt& geometry);
  // fixedSet: the shared fixed rigid set, -1 until the first fixation that needs it.
  bool buildFixation(QNT3DGeometryExt& geometry, QNT3DIntObject const& fixation, int& fixedSet);
  bool addFixedCopy(QNT3DGeometryExt& geometry, QNT3DIntObject const& argument, QNT3DGeomExtObject const& object,
                    unsigned int fixedSet);
  bool buildWhiteBox(QNT3DGeometryExt& geometry, QNT3DIntObject& box);
  bool buildConstraint(QNT3DGeometryExt& geometry, QNT3DIntObject& r);
  // The live geometric record of h that already has an external object, or null.
  QNT3DIntObject const* geometricArgument(QNT3DObject h) const;
  void alignmentFromAngle(double value, unsigned int& alignment) const;
  bool copyHelpPoints(QNT3DIntObject const& r, QNT3DGeomConstraint& c) const;
  bool inOneBody(QNT3DIntObject const& a, QNT3DIntObject const& b) const;
  unsigned int settleAxisByConstraints(QNT3DObject angle, QNT3DObject a0, QNT3DObject a1, QNT3DObject x,
                                       bool* settled);
  bool distanceLeavesAngleFree(QNT3DIntObject const& c, unsigned int t0, unsigned int t1) const;

  // Write-back steps.
  bool writeBackObject(QNT3DObject h, QNT3DGeometryCM const& geometry, QNT3DSolution const& solution);
  bool writeBackFreeForm(QNT3DObject h, QNT3DTransformation const& motion);
  void writeBackHelpPoints(QNT3DObject h, QNT3DConvertedConstraints const& external, QNT3DGeometryCM const& geometry);
  void writeBackRigidSet(QNT3DObject h, QNT3DGeometryCM const& geometry, QNT3DSolution const& solution);
  void writeBackVariable(QNT3DObject h, QNT3DGeometryCM const& geometry);
  // A curve's or surface's parameters moved by motion; false when its record cannot be read.
  bool movedFreeFormParams(QNT3DObject h, QNT3DTransformation const& motion, double* params);
  bool writeBackIsFinite(QNT3DGeometryCM const& geometry, QNT3DSolution const& solution);
  // Whether every geometric record has its object in the solved geometry.
  bool everyObjectWasSolved(QNT3DGeometryCM const& geometry) const;
  bool movedFrameIsFinite(QNT3DObject h, QNT3DGeometryCM const& geometry, QNT3DSolution const& solution);
  // Diagnosis steps.
  unsigned int diagnose();
  void markDiagnosedObject(QNT3DIntObject& r, QNT3DGeometryExt const& external, QNT3DGeometryCM const& internal);
  void markDiagnosedConstraint(QNT3DIntObject& r, QNT3DGeometryExt const& external, QNT3DGeometryCM const& internal);
  void inheritBodyVerdicts();

  // Moving steps.
  unsigned int prepareMove();
  unsigned int buildMovingGeometries();
  // The request in the simplified geometry's numbering; false when no handle names an object
  // or a rigid set.
  bool collectMovedItems(unsigned int count, QNT3DObject const* handles, QNT3DTransformations const& wanted,
                         CVectorImp_int& items, QNT3DTransformations& steps, unsigned char& rotationFree) const;
  // The bodies that fixations hold (top-level sets, or objects in none), sorted: a request for
  // one of them or for a member goes.
  std::vector<int> fixedBodies() const;
  // Hands the moved records' last motions up to their bodies and down to the members; false for
  // a member whose chain of bodies breaks.
  bool spreadLastMotions(unsigned int count, QNT3DObject const* handles);
  void accumulateMotions();
  void deleteMovingGeometries();

  // Copies the status bits of the external (and internal) constraints into the records.
  void copyConstraintStates(QNT3DConvertedConstraints const& external, QNT3DGeometryCM const& internal,
                            bool onlyInconsistent);

  QNT3DTolerances tolerances_;
  QNT3DContextOptions options_;
  QNT3DMUCProcess mucProcess_;
  QNT3DSolver solver_;
  // The geometries of the move in progress; null between moves.
  QNT3DGeometryExt* movingGeometry_;
  QNT3DGeometryCM* simplifiedGeometry_;
  // The converted constraints of the solve in progress, which the write-back reads; null
  // between solves.
  QNT3DConvertedConstraints const* external_;
  uint32_t lastDiagnostic_;
  unsigned char geometryChanged_;
  uint32_t state_;
  unsigned char moving_;
  // The types of the table's slots, kept by the records; it outlives them.
  QNT3DTypeIndex typeIndex_;
  // The table points into the blocks, which own the records: a record is never freed alone
  // (a removed item leaves an empty record in its slot).
  ICVectorImp_QNT3DIntObject objects_;
  QNTGeometryItemBlocks<QNT3DIntObject> records_;
  QNT3DObject freeHint_;
  QNT3DCurveSurfaceCB callback_;
  void* callbackData_;
  unsigned long failedEvaluations_ = 0;
  // True while an apply runs, so that the callbacks it makes cannot start another.
  bool applying_ = false;
  QNT3DInterruptProc interrupt_;
  void* interruptData_;
  QNT3DScriptCPP journal_;
  unsigned char isBadContext_;
  CMapImp_orientMap orientMap_;
  CMapImp_alignMap alignMap_;
  CMapImp_mesModeMap mesModeMap_;
  CMapImp_radiusMap radiusMap_;
  QNT3DBinaryStorage* snapshot_;
};

// Inline: every pass over the table and every record operation goes through these.
inline QNT3DIntObject* QNT3DExtContextImp::slot(QNT3DObject h) const {
  if (h == 0 || h > slotCount()) return nullptr;
  return objects_[h - 1];
}

inline QNT3DIntObject* QNT3DExtContextImp::record(QNT3DObject h) const {
  QNT3DIntObject* r = slot(h);
  return r != nullptr && r->getType() != 0 ? r : nullptr;
}

// A new context on the two tolerances (coefficient 1.0), from a snapshot or empty. A snapshot
// is only read with its size: one handed in without it gives a bad, empty context.
QNT3DExtContextImp* QNT3DCreateExtContextImp(void const* snapshot, double linearTolerance, double angularTolerance);
QNT3DExtContextImp* QNT3DCreateExtContextImp(void const* snapshot, unsigned int size, double linearTolerance,
                                             double angularTolerance);

#endif
