/*
 * Repeats the calls of runScriptedCalls as a program of its own, in the same order and with every
 * argument written out. Each creation stores its handle in a slot of the table, and later calls
 * name their objects by slot, so the creations must stay in order. A slot is the handle less one:
 * handle 21 belongs to slot 20, and the null handle becomes 4294967295, which is 0 - 1 in 32
 * unsigned bits.
 */
#include "QNT3DPublicAPIExt.h"
#include "QNT3DObjects.h"

int main ()
{
  QNT3DObjects _;
  QNT3DContext ctx = QNT3DCreateContext (0.0001, 1e-06);
  QNT3DReal vect_2[3] = {0, 0, 0};
  _[0]=QNT3DCreatePoint (ctx, vect_2);
  QNT3DReal vect_4[3] = {1, 0, 0};
  _[1]=QNT3DCreatePoint (ctx, vect_4);
  // Sixteen digits are enough here: the literal reads back as the same double as 1.0 / 3.0.
  QNT3DReal vect_6[3] = {0.3333333333333333, 2, -1e-06};
  _[2]=QNT3DCreatePoint (ctx, vect_6);
  QNT3DReal vect_8_1[3] = {0, 0, 0};
  QNT3DReal vect_9_2[3] = {1, 0, 0};
  _[3]=QNT3DCreateLine (ctx, vect_8_1, vect_9_2);
  QNT3DReal vect_11_1[3] = {0, 1, 0};
  QNT3DReal vect_12_2[3] = {0, 0, 1};
  _[4]=QNT3DCreateLine (ctx, vect_11_1, vect_12_2);
  QNT3DReal vect_14_1[3] = {0, 0, 0};
  QNT3DReal vect_15_2[3] = {0, 0, 1};
  _[5]=QNT3DCreatePlane (ctx, vect_14_1, vect_15_2);
  QNT3DObject vect_17[2] = {_[0], _[1]};
  _[6]=QNT3DCreateRigidSet (ctx, 2, vect_17);
  QNT3DObject vect_19[1] = {_[3]};
  QNT3DAddObjectsToRigidSet (ctx, _[6], 1, vect_19);
  _[7]=QNT3DCreateRigidSet (ctx, 0, 0);
  _[8]=QNT3DCreateDistance (ctx, 1.5, _[0], _[2]);
  _[9]=QNT3DCreateAngle (ctx, 0.5, _[3], _[4]);
  _[10]=QNT3DCreatePlanarAngle (ctx, _[5], 0.25, _[3], _[4]);
  _[11]=QNT3DCreatePerpendicularity (ctx, _[4], _[5]);
  _[12]=QNT3DCreateParallelism (ctx, _[3], _[4]);
  _[13]=QNT3DCreateCoincidence (ctx, _[2], _[5]);
  _[14]=QNT3DCreateFixation (ctx, _[6]);
  _[15]=QNT3DCreateVariable(ctx, 2.5);
  QNT3DFixVariable (ctx, _[15], 1);
  QNT3DSetConstraintParameter (ctx, _[8], _[15]);
  QNT3DVariable vect_30[1]={_[15]};
  // The two bytes of the accented letter are written in octal, as an octal escape ends after three
  // digits at most, while a hexadecimal one would run on into following hex digits.
  _[16]=QNT3DCreateWhiteBoxEquation(ctx, 1, vect_30, "x1 = \"2.5\"\\\n\t\303\251");
  QNT3DVariable vect_32[1]={_[15]};
  _[17]=QNT3DCreateWhiteBoxEquation(ctx, 1, vect_32, 0);
  // Slot 17 is noted for this call, the one before it and the point created below, as neither
  // white box call left a record there.
  _[17]=QNT3DCreateWhiteBoxEquation(ctx, 1, 0, "x1 = 1");
  QNT3DModifyWhiteBox (ctx, _[16], "x1 = 3");
  QNT3DModifyObjectParamValue (ctx, _[2], 1, 3);
  QNT3DModifyObjectParamValue (ctx, _[8], 0, 2);
  QNT3DRemoveObject (ctx, _[4294967295]);
  // Frees slot 4 and slots 9 to 12 of the constraints on that line. The circle, cylinder, sphere,
  // radius and concentricity below land in 4, 9, 10, 11 and 12.
  QNT3DRemoveObject (ctx, _[4]);
  QNT3DReal vect_35[3] = {0, 1, 0};
  _[17]=QNT3DCreatePoint (ctx, vect_35);
  QNT3DReal vect_37_1[3] = {0, 0, 0};
  QNT3DReal vect_38_2[3] = {0, 0, 1};
  _[4]=QNT3DCreateCircle (ctx, vect_37_1, vect_38_2, 2);
  QNT3DReal vect_40_1[3] = {1, 0, 0};
  QNT3DReal vect_41_2[3] = {0, 0, 1};
  _[9]=QNT3DCreateCylinder (ctx, vect_40_1, vect_41_2, 0.5);
  QNT3DReal vect_43[3] = {0, 1, 0};
  _[10]=QNT3DCreateSphere (ctx, vect_43, 1.25);
  _[11]=QNT3DCreateRadius (ctx, 2, _[4]);
  _[12]=QNT3DCreateConcentricity (ctx, _[4], _[9]);
  _[18]=QNT3DCreateTangency (ctx, _[4], _[5]);
  QNT3DReal vect_48[3] = {2, 0, 0};
  QNT3DModifyHelpPoint (ctx, _[18], 0, vect_48);
  QNT3DRemoveHelpPoint (ctx, _[18], 1);
  QNT3DSetRadius (ctx, _[10], 1.5);
  QNT3DSetObjectID (ctx, _[17], 77);
  QNT3DSetObjectAttribute (ctx, _[4], 5, 1);
  QNT3DInt vect_50[1] = { 1};
  QNT3DObject vect_51[2] = {_[17], _[5]};
  QNT3DReal vect_52[1] = {2};
  _[19] = QNT3DCreateObject (ctx, 2048, 0, _[4294967295],
	1, vect_52,
	2, vect_51,
	1, vect_50);
  QNT3DReal vect_53[7] = {0, 0, 0, 
	0, 0, 1, 
	3};
  _[20] = QNT3DCreateObject (ctx, 32, 0, _[4294967295],
	7, vect_53,
	0, 0,
	0, 0);
  QNT3DObject vect_54[2] = {_[3], _[3]};
  QNT3DReal vect_55[1] = {2};
  _[21] = QNT3DCreateObject (ctx, 8192, 0, _[5],
	1, vect_55,
	2, vect_54,
	0, 0);
  QNT3DRemoveObject (ctx, _[20]);
  QNT3DReal vect_56[3] = {0.3333333333333333, 2, -1e-06};
  // The given handle 21 is that of slot 20, which the removal just above has freed.
  _[20] = QNT3DCreateObject (ctx, 1, 21, _[4294967295],
	3, vect_56,
	0, 0,
	0, 0);
  _[19]=QNT3DCreateAngle (ctx, 1, _[3], _[5]);
  QNT3DSetAngleAxis (ctx, _[19], _[4]);
  QNT3DSetAngularTolerance (ctx, 1e-07);
  QNT3DSetLinearTolerance (ctx, 0.0001);
  QNT3DObject vect_58[1] = {_[3]};
  QNT3DRemoveObjectsFromRigidSet (ctx, _[6], 1, vect_58);
  QNT3DRemoveObject (ctx, _[7]);
  QNT3DApplyChanges (ctx);
  QNT3DRemoveObject (ctx, _[16]);
  QNT3DRemoveObject (ctx, _[21]);
  QNT3DRemoveObject (ctx, _[19]);
  QNT3DRemoveObject (ctx, _[18]);
  QNT3DRemoveObject (ctx, _[12]);
  QNT3DRemoveObject (ctx, _[11]);
  QNT3DApplyChanges (ctx);
  // Refused for its null object, yet part of the replay: it takes slot 7 and moves the hint on, so
  // the next creation lands in 11.
  _[7]=QNT3DCreateFixation (ctx, _[4294967295]);
  QNT3DObject vect_61[1] = {_[2]};
  _[11] = QNT3DCreateObject (ctx, 512, 0, _[4294967295],
	0, 0,
	1, vect_61,
	0, 0);
  QNT3DObject vect_62[2] = {_[3], _[5]};
  // An array cannot have zero elements in C++, so one zero stands in it and the count of 0 is
  // passed beside it. The pointer must not be null, as a null one would change the outcome of the
  // call.
  QNT3DReal vect_63[1] = {0};
  _[7] = QNT3DCreateObject (ctx, 16384, 0, _[4294967295],
	0, vect_63,
	2, vect_62,
	0, 0);
  QNT3DObject vect_64[1] = {0};
  QNT3DAddObjectsToRigidSet (ctx, _[6], 0, vect_64);
  QNT3DRemoveContext (ctx);
  return 0;
}
