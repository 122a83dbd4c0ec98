#ifndef QNT3DPUBLICAPIEXT_H
#define QNT3DPUBLICAPIEXT_H

// The public interface of the geometric solver: plain functions that take the context first,
// give the listed result for a null context, and otherwise forward to one operation of the
// context. This header stands alone, so that a journal compiles against it and the handle
// table header only.

class QNT3DExtContext;

typedef QNT3DExtContext* QNT3DContext;
typedef unsigned int QNT3DObject;
typedef unsigned int QNT3DVariable;
typedef double QNT3DReal;
typedef unsigned int QNT3DInt;

// Result codes. The guard is the one of the solver's own result-code header, so that a file
// that includes both sees one definition.
#ifndef QNT3DRESULTCODES_H
#define QNT3DRESULTCODES_H
constexpr int QNT3D_OK = 0;
constexpr int QNT3D_ERROR = 1;
constexpr int QNT3D_INTERRUPTED_CALCULATION = 2;
constexpr int QNT3D_INVALID_OBJECT = 3;
constexpr int QNT3D_OUT_OF_RANGE = 4;
constexpr int QNT3D_NOT_SOLVED = 5;
constexpr int QNT3D_INCONSISTENT = 6;
#endif

// One wanted motion of a move: the rotation row by row, then the translation.
struct QNT3DMoveRotateTransfo {
  QNT3DReal row1[3];
  QNT3DReal row2[3];
  QNT3DReal row3[3];
  QNT3DReal translation[3];
};

extern "C" {

// The set the bridge uses. Null context: the creators 0, QNT3DRemoveContext 0,
// QNT3DGetObjectState 0, every other function 1 (error).
// Tolerances are positive and at most 1 length unit (linear) and 0.1 rad (angular): larger ones
// would let contradictory constraints pass as solved. Others give no context.
QNT3DContext QNT3DCreateContext(QNT3DReal linearTolerance, QNT3DReal angularTolerance);
QNT3DInt QNT3DRemoveContext(QNT3DContext ctx);
QNT3DInt QNT3DRemoveObject(QNT3DContext ctx, QNT3DObject h);
QNT3DInt QNT3DGetObjectParamValue(QNT3DContext ctx, QNT3DObject h, QNT3DInt index, QNT3DReal* value);
QNT3DObject QNT3DCreatePoint(QNT3DContext ctx, QNT3DReal const* p);
QNT3DObject QNT3DCreateLine(QNT3DContext ctx, QNT3DReal const* p, QNT3DReal const* direction);
QNT3DObject QNT3DCreatePlane(QNT3DContext ctx, QNT3DReal const* p, QNT3DReal const* normal);
QNT3DObject QNT3DCreateFixation(QNT3DContext ctx, QNT3DObject h);
QNT3DObject QNT3DCreateDistance(QNT3DContext ctx, QNT3DReal value, QNT3DObject h1, QNT3DObject h2);
QNT3DObject QNT3DCreateCoincidence(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2);
QNT3DObject QNT3DCreateAngle(QNT3DContext ctx, QNT3DReal value, QNT3DObject h1, QNT3DObject h2);
QNT3DObject QNT3DCreatePlanarAngle(QNT3DContext ctx, QNT3DObject axis, QNT3DReal value, QNT3DObject h1,
                                   QNT3DObject h2);
QNT3DObject QNT3DCreatePerpendicularity(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2);
QNT3DObject QNT3DCreateParallelism(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2);
QNT3DObject QNT3DCreateRigidSet(QNT3DContext ctx, QNT3DInt count, QNT3DObject const* handles);
QNT3DInt QNT3DAddObjectsToRigidSet(QNT3DContext ctx, QNT3DObject rigidSet, QNT3DInt count, QNT3DObject const* handles);
QNT3DVariable QNT3DCreateVariable(QNT3DContext ctx, QNT3DReal value);
QNT3DInt QNT3DFixVariable(QNT3DContext ctx, QNT3DVariable variable, QNT3DInt flag);
QNT3DInt QNT3DSetConstraintParameter(QNT3DContext ctx, QNT3DObject constraint, QNT3DVariable variable);
QNT3DObject QNT3DCreateWhiteBoxEquation(QNT3DContext ctx, QNT3DInt count, QNT3DVariable const* variables,
                                        char const* text);
QNT3DInt QNT3DApplyChanges(QNT3DContext ctx);
QNT3DInt QNT3DGetObjectState(QNT3DContext ctx, QNT3DObject h);
QNT3DInt QNT3DModifyObjectParamValue(QNT3DContext ctx, QNT3DObject h, QNT3DInt index, QNT3DReal value);
QNT3DInt QNT3DGetTransformations(QNT3DContext ctx, QNT3DObject h, QNT3DReal rotation[3][3], QNT3DReal translation[3]);

// The other statements a journal can hold, so that every journal replays. Null context as above.
QNT3DObject QNT3DCreateObject(QNT3DContext ctx, QNT3DInt type, QNT3DObject handle, QNT3DObject axis,
                              QNT3DInt paramCount, QNT3DReal const* params, QNT3DInt argCount,
                              QNT3DObject const* args, QNT3DInt attributeCount, QNT3DInt const* attributes);
QNT3DObject QNT3DCreateCurve(QNT3DContext ctx, QNT3DReal const* a, QNT3DReal const* b, QNT3DReal const* c);
QNT3DObject QNT3DCreateSurface(QNT3DContext ctx, QNT3DReal const* a, QNT3DReal const* b, QNT3DReal const* c);
QNT3DObject QNT3DCreateSweptSurface(QNT3DContext ctx, QNT3DReal const* a, QNT3DReal const* b, QNT3DReal const* c,
                                    QNT3DReal const* d);
QNT3DObject QNT3DCreateCircle(QNT3DContext ctx, QNT3DReal const* centre, QNT3DReal const* normal, QNT3DReal radius);
QNT3DObject QNT3DCreateCylinder(QNT3DContext ctx, QNT3DReal const* p, QNT3DReal const* axis, QNT3DReal radius);
QNT3DObject QNT3DCreateSphere(QNT3DContext ctx, QNT3DReal const* centre, QNT3DReal radius);
QNT3DObject QNT3DCreateConcentricity(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2);
QNT3DObject QNT3DCreateTangency(QNT3DContext ctx, QNT3DObject h1, QNT3DObject h2);
QNT3DObject QNT3DCreateRadius(QNT3DContext ctx, QNT3DReal value, QNT3DObject h);
QNT3DInt QNT3DRemoveObjectsFromRigidSet(QNT3DContext ctx, QNT3DObject rigidSet, QNT3DInt count,
                                        QNT3DObject const* handles);
QNT3DInt QNT3DSetObjectAttribute(QNT3DContext ctx, QNT3DObject h, QNT3DInt number, QNT3DInt value);
// 4 (out of range) for a tolerance outside the bounds of QNT3DCreateContext, which is not kept.
QNT3DInt QNT3DSetAngularTolerance(QNT3DContext ctx, QNT3DReal value);
QNT3DInt QNT3DSetLinearTolerance(QNT3DContext ctx, QNT3DReal value);
QNT3DInt QNT3DModifyHelpPoint(QNT3DContext ctx, QNT3DObject h, QNT3DInt index, QNT3DReal const* point);
QNT3DInt QNT3DRemoveHelpPoint(QNT3DContext ctx, QNT3DObject h, QNT3DInt index);
QNT3DInt QNT3DModifyWhiteBox(QNT3DContext ctx, QNT3DObject h, char const* text);
QNT3DInt QNT3DSetObjectID(QNT3DContext ctx, QNT3DObject h, QNT3DInt id);
QNT3DInt QNT3DSetAngleAxis(QNT3DContext ctx, QNT3DObject angle, QNT3DObject axis);
QNT3DInt QNT3DSetRadius(QNT3DContext ctx, QNT3DObject h, QNT3DReal value);
QNT3DInt QNT3DRunDiagnostics(QNT3DContext ctx);
QNT3DInt QNT3DMoveRotate(QNT3DContext ctx, QNT3DInt count, QNT3DObject const* handles, QNT3DReal const rotation[3][3],
                         QNT3DReal const translation[3]);
QNT3DInt QNT3DMoveRotateEx(QNT3DContext ctx, QNT3DInt count, QNT3DObject const* handles,
                           QNT3DMoveRotateTransfo const* motions);
QNT3DInt QNT3DReset(QNT3DContext ctx);

}  // extern "C"

#endif
