#include "ScriptedCalls.h"

#include "RecordDump.h"
#include "context/QNT3DExtContext.h"
#include "context/QNT3DPublicAPIExt.h"

void runScriptedCalls() {
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  double const origin[3] = {0, 0, 0};
  double const x[3] = {1, 0, 0};
  double const y[3] = {0, 1, 0};
  double const z[3] = {0, 0, 1};
  double const third[3] = {1.0 / 3.0, 2, -1e-6};
  QNT3DObject const p1 = QNT3DCreatePoint(ctx, origin);
  QNT3DObject const p2 = QNT3DCreatePoint(ctx, x);
  QNT3DObject const p3 = QNT3DCreatePoint(ctx, third);
  QNT3DObject const l1 = QNT3DCreateLine(ctx, origin, x);
  QNT3DObject const l2 = QNT3DCreateLine(ctx, y, z);
  QNT3DObject const plane = QNT3DCreatePlane(ctx, origin, z);
  QNT3DObject const pair[2] = {p1, p2};
  QNT3DObject const body = QNT3DCreateRigidSet(ctx, 2, pair);
  QNT3DAddObjectsToRigidSet(ctx, body, 1, &l1);
  QNT3DObject const empty = QNT3DCreateRigidSet(ctx, 0, nullptr);
  QNT3DObject const distance = QNT3DCreateDistance(ctx, 1.5, p1, p3);
  QNT3DCreateAngle(ctx, 0.5, l1, l2);
  QNT3DCreatePlanarAngle(ctx, plane, 0.25, l1, l2);
  QNT3DCreatePerpendicularity(ctx, l2, plane);
  QNT3DCreateParallelism(ctx, l1, l2);
  QNT3DCreateCoincidence(ctx, p3, plane);
  QNT3DCreateFixation(ctx, body);
  QNT3DVariable const v = QNT3DCreateVariable(ctx, 2.5);
  QNT3DFixVariable(ctx, v, 1);
  QNT3DSetConstraintParameter(ctx, distance, v);
  QNT3DObject const wb = QNT3DCreateWhiteBoxEquation(ctx, 1, &v, "x1 = \"2.5\"\\\n\t\xC3\xA9");
  QNT3DCreateWhiteBoxEquation(ctx, 1, &v, nullptr);
  QNT3DCreateWhiteBoxEquation(ctx, 1, nullptr, "x1 = 1");
  QNT3DModifyWhiteBox(ctx, wb, "x1 = 3");
  QNT3DModifyObjectParamValue(ctx, p3, 1, 3.0);
  QNT3DModifyObjectParamValue(ctx, distance, 0, 2.0);
  QNT3DRemoveObject(ctx, 0);
  QNT3DRemoveObject(ctx, l2);  // takes the angles, the perpendicularity and the parallelism
  QNT3DObject const p4 = QNT3DCreatePoint(ctx, y);
  QNT3DObject const circle = QNT3DCreateCircle(ctx, origin, z, 2.0);
  QNT3DObject const cylinder = QNT3DCreateCylinder(ctx, x, z, 0.5);
  QNT3DObject const sphere = QNT3DCreateSphere(ctx, y, 1.25);
  QNT3DObject const radius = QNT3DCreateRadius(ctx, 2.0, circle);
  QNT3DObject const concentric = QNT3DCreateConcentricity(ctx, circle, cylinder);
  QNT3DObject const tangency = QNT3DCreateTangency(ctx, circle, plane);
  double const help[3] = {2, 0, 0};
  QNT3DModifyHelpPoint(ctx, tangency, 0, help);
  QNT3DRemoveHelpPoint(ctx, tangency, 1);
  QNT3DSetRadius(ctx, sphere, 1.5);
  QNT3DSetObjectID(ctx, p4, 77);
  QNT3DSetObjectAttribute(ctx, circle, 5, 1);
  QNT3DObject const onPlane[2] = {p4, plane};
  unsigned int const side[1] = {1};
  QNT3DCreateObject(ctx, 0x800, 0, 0, 1, &help[0], 2, onPlane, 1, side);
  double const seven[7] = {0, 0, 0, 0, 0, 1, 3};
  QNT3DObject const replaced = QNT3DCreateObject(ctx, 0x20, 0, 0, 7, seven, 0, nullptr, 0, nullptr);
  QNT3DObject const lines[2] = {l1, l1};
  QNT3DObject const planar = QNT3DCreateObject(ctx, 0x2000, 0, plane, 1, &help[0], 2, lines, 0, nullptr);
  // A given handle names a free slot: a live record is never replaced.
  QNT3DRemoveObject(ctx, replaced);
  QNT3DCreateObject(ctx, 0x1, replaced, 0, 3, third, 0, nullptr, 0, nullptr);
  QNT3DObject const tilt = QNT3DCreateAngle(ctx, 1.0, l1, plane);
  QNT3DSetAngleAxis(ctx, tilt, circle);
  QNT3DSetAngularTolerance(ctx, 1e-7);
  QNT3DSetLinearTolerance(ctx, 1e-4);
  QNT3DRemoveObjectsFromRigidSet(ctx, body, 1, &l1);
  QNT3DRemoveObject(ctx, empty);
  QNT3DApplyChanges(ctx);
  // Without the records that this model cannot solve, the rest solves: the fixed body stays,
  // the distance moves p3 and the plane, and the reads write nothing.
  QNT3DObject const unsolved[6] = {wb, planar, tilt, tangency, concentric, radius};
  for (QNT3DObject h : unsolved) QNT3DRemoveObject(ctx, h);
  QNT3DApplyChanges(ctx);
  // A refused fixation still takes the first free slot and moves the hint to the next one, and a
  // fixation made through the generic creator is a call of its own: the replay must do both.
  QNT3DCreateFixation(ctx, 0);
  QNT3DCreateObject(ctx, 0x200, 0, 0, 0, nullptr, 1, &p3, 0, nullptr);
  // An empty array is not a null one: a perpendicularity given an empty parameter array is
  // refused, where one given none is made, and an empty member list is added.
  QNT3DObject const square[2] = {l1, plane};
  QNT3DCreateObject(ctx, 0x4000, 0, 0, 0, help, 2, square, 0, nullptr);
  QNT3DAddObjectsToRigidSet(ctx, body, 0, &p1);
  double rotation[3][3];
  double translation[3];
  double value = 0;
  QNT3DGetTransformations(ctx, p3, rotation, translation);
  QNT3DGetObjectParamValue(ctx, p3, 0, &value);
  QNT3DGetObjectState(ctx, p3);
  writeRecordDump(*ctx, "records.txt");
  QNT3DRemoveContext(ctx);
}
