/*
 * Makes internal constraints from a numeric code or from a type name. Two tables carry the work:
 * one lists the codes 8 to 79 with the creators of their classes, the other translates names into
 * codes, with several names for one code in places. A name passes through the second table to a
 * code and then through the first to a creator, so both ways end at the same classes. The three
 * factory functions keep no state; they differ only in how the code is found and where the object
 * is placed. The name table is a member of QNT3DGeomIntConstraint but is defined here, beside the
 * classes it must agree with.
 */
#include "model/QNT3DGeomIntConstraintFactory.h"

#include "constraints/QNT3DConCircleCircleCoincidence.h"
#include "constraints/QNT3DConCircleCircleDistance.h"
#include "constraints/QNT3DConCircleCircleTangency.h"
#include "constraints/QNT3DConCircleConcentric.h"
#include "constraints/QNT3DConCircleRadius.h"
#include "constraints/QNT3DConCurveCircleTangency.h"
#include "constraints/QNT3DConCurveCurveTangency.h"
#include "constraints/QNT3DConCurveCylinderTangency.h"
#include "constraints/QNT3DConCurveSphereTangency.h"
#include "constraints/QNT3DConCurveSurfaceTangency.h"
#include "constraints/QNT3DConCylinderConcentric.h"
#include "constraints/QNT3DConCylinderCylinderCoincidence.h"
#include "constraints/QNT3DConCylinderCylinderDistance.h"
#include "constraints/QNT3DConCylinderCylinderTangency.h"
#include "constraints/QNT3DConCylinderRadius.h"
#include "constraints/QNT3DConCylinderSphereDistance.h"
#include "constraints/QNT3DConCylinderSphereTangency.h"
#include "constraints/QNT3DConEquationInt.h"
#include "constraints/QNT3DConCircleCylinderCoincidence.h"
#include "constraints/QNT3DConCircleCylinderDistance.h"
#include "constraints/QNT3DConCircleCylinderTangency.h"
#include "constraints/QNT3DConCircleSphereCoincidence.h"
#include "constraints/QNT3DConCircleSphereDistance.h"
#include "constraints/QNT3DConCircleSphereTangency.h"
#include "constraints/QNT3DConLineCircleDistance.h"
#include "constraints/QNT3DConLineCircleTangency.h"
#include "constraints/QNT3DConLineCurveTangency.h"
#include "constraints/QNT3DConLineCylinderCoincidence.h"
#include "constraints/QNT3DConLineCylinderDistance.h"
#include "constraints/QNT3DConLineCylinderTangency.h"
#include "constraints/QNT3DConLineLineAngle.h"
#include "constraints/QNT3DConLineLineCoincidence.h"
#include "constraints/QNT3DConLineLineDistance.h"
#include "constraints/QNT3DConLineLineParallelism.h"
#include "constraints/QNT3DConLineLinePerpendicularity.h"
#include "constraints/QNT3DConLinePlaneDistance.h"
#include "constraints/QNT3DConLineSphereDistance.h"
#include "constraints/QNT3DConLineSphereTangency.h"
#include "constraints/QNT3DConLineSurfaceTangency.h"
#include "constraints/QNT3DConPlaneCircleCoincidence.h"
#include "constraints/QNT3DConPlaneCircleDistance.h"
#include "constraints/QNT3DConPlaneCircleTangency.h"
#include "constraints/QNT3DConPlaneCurveTangency.h"
#include "constraints/QNT3DConPlaneCylinderDistance.h"
#include "constraints/QNT3DConPlaneCylinderTangency.h"
#include "constraints/QNT3DConPlanePlaneDistance.h"
#include "constraints/QNT3DConPlaneSphereDistance.h"
#include "constraints/QNT3DConPlaneSphereTangency.h"
#include "constraints/QNT3DConPlaneSurfaceTangency.h"
#include "constraints/QNT3DConPointCircleCoincidence.h"
#include "constraints/QNT3DConPointCircleDistance.h"
#include "constraints/QNT3DConPointCurveCoincidence.h"
#include "constraints/QNT3DConPointCylinderCoincidence.h"
#include "constraints/QNT3DConPointCylinderDistance.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "constraints/QNT3DConPointLineDistance.h"
#include "constraints/QNT3DConPointPlaneDistance.h"
#include "constraints/QNT3DConPointPointCoincidence.h"
#include "constraints/QNT3DConPointPointDistance.h"
#include "constraints/QNT3DConPointSphereCoincidence.h"
#include "constraints/QNT3DConPointSphereDistance.h"
#include "constraints/QNT3DConPointSurfaceCoincidence.h"
#include "constraints/QNT3DConSphereConcentric.h"
#include "constraints/QNT3DConSphereRadius.h"
#include "constraints/QNT3DConSphereSphereCoincidence.h"
#include "constraints/QNT3DConSphereSphereDistance.h"
#include "constraints/QNT3DConSphereSphereTangency.h"
#include "constraints/QNT3DConSurfaceCircleTangency.h"
#include "constraints/QNT3DConSurfaceCylinderTangency.h"
#include "constraints/QNT3DConSurfaceSphereTangency.h"
#include "constraints/QNT3DConSurfaceSurfaceTangency.h"
#include "model/QNT3DConstraintCreators.h"

// A class joins the factory through its row below: include its header here and replace the
// row's nullptr by the creator that its comment names, as in
//     {QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, Creators::valued<QNT3DConLineLineAngle>},

namespace {

// The creator templates bound to the internal base class, so that the factory functions can hand
// out each class as a QNT3DGeomIntConstraint. The table below uses valued for the angle, distance
// and radius classes, and plain for parallelism, perpendicularity, tangency, coincidence,
// concentricity and the equation. Code 8, the line-line angle, is valued, for example, while code
// 9, the line-line parallelism, is plain. A new row has to choose between the two in the same way.
typedef QNT3DConstraintCreators<QNT3DGeomIntConstraint> Creators;

// One row per code from 8 to 79, in code order; a null creator makes nothing. Code 73 has a
// name and never a class.
constexpr Creators::Row classes[] = {
    {QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, Creators::valued<QNT3DConLineLineAngle>},
    {QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM, Creators::plain<QNT3DConLineLineParallelism>},
    {QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY, Creators::plain<QNT3DConLineLinePerpendicularity>},
    {QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, Creators::valued<QNT3DConPointPointDistance>},
    {QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE, Creators::valued<QNT3DConPointLineDistance>},
    {QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, Creators::valued<QNT3DConPointPlaneDistance>},
    {QNT3DGeomConstraint::CON_POINT_CIRCLE_DISTANCE, Creators::valued<QNT3DConPointCircleDistance>},
    {QNT3DGeomConstraint::CON_POINT_CYLINDER_DISTANCE, Creators::valued<QNT3DConPointCylinderDistance>},
    {QNT3DGeomConstraint::CON_POINT_SPHERE_DISTANCE, Creators::valued<QNT3DConPointSphereDistance>},
    {QNT3DGeomConstraint::CON_LINE_LINE_DISTANCE, Creators::valued<QNT3DConLineLineDistance>},
    {QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE, Creators::valued<QNT3DConLinePlaneDistance>},
    {QNT3DGeomConstraint::CON_LINE_CIRCLE_DISTANCE, Creators::valued<QNT3DConLineCircleDistance>},
    {QNT3DGeomConstraint::CON_LINE_CYLINDER_DISTANCE, Creators::valued<QNT3DConLineCylinderDistance>},
    {QNT3DGeomConstraint::CON_LINE_SPHERE_DISTANCE, Creators::valued<QNT3DConLineSphereDistance>},
    {QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE, Creators::valued<QNT3DConPlanePlaneDistance>},
    {QNT3DGeomConstraint::CON_PLANE_CIRCLE_DISTANCE, Creators::valued<QNT3DConPlaneCircleDistance>},
    {QNT3DGeomConstraint::CON_PLANE_CYLINDER_DISTANCE, Creators::valued<QNT3DConPlaneCylinderDistance>},
    {QNT3DGeomConstraint::CON_PLANE_SPHERE_DISTANCE, Creators::valued<QNT3DConPlaneSphereDistance>},
    {QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_DISTANCE, Creators::valued<QNT3DConCircleCircleDistance>},
    {QNT3DGeomConstraint::CON_CIRCLE_CYLINDER_DISTANCE, Creators::valued<QNT3DConCircleCylinderDistance>},
    {QNT3DGeomConstraint::CON_CIRCLE_SPHERE_DISTANCE, Creators::valued<QNT3DConCircleSphereDistance>},
    {QNT3DGeomConstraint::CON_CYLINDER_CYLINDER_DISTANCE, Creators::valued<QNT3DConCylinderCylinderDistance>},
    {QNT3DGeomConstraint::CON_CYLINDER_SPHERE_DISTANCE, Creators::valued<QNT3DConCylinderSphereDistance>},
    {QNT3DGeomConstraint::CON_SPHERE_SPHERE_DISTANCE, Creators::valued<QNT3DConSphereSphereDistance>},
    {QNT3DGeomConstraint::CON_LINE_CIRCLE_TANGENCY, Creators::plain<QNT3DConLineCircleTangency>},
    {QNT3DGeomConstraint::CON_LINE_CYLINDER_TANGENCY, Creators::plain<QNT3DConLineCylinderTangency>},
    {QNT3DGeomConstraint::CON_LINE_SPHERE_TANGENCY, Creators::plain<QNT3DConLineSphereTangency>},
    {QNT3DGeomConstraint::CON_PLANE_CIRCLE_TANGENCY, Creators::plain<QNT3DConPlaneCircleTangency>},
    {QNT3DGeomConstraint::CON_PLANE_CYLINDER_TANGENCY, Creators::plain<QNT3DConPlaneCylinderTangency>},
    {QNT3DGeomConstraint::CON_PLANE_SPHERE_TANGENCY, Creators::plain<QNT3DConPlaneSphereTangency>},
    {QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_TANGENCY, Creators::plain<QNT3DConCircleCircleTangency>},
    {QNT3DGeomConstraint::CON_CIRCLE_CYLINDER_TANGENCY, Creators::plain<QNT3DConCircleCylinderTangency>},
    {QNT3DGeomConstraint::CON_CIRCLE_SPHERE_TANGENCY, Creators::plain<QNT3DConCircleSphereTangency>},
    {QNT3DGeomConstraint::CON_CYLINDER_CYLINDER_TANGENCY, Creators::plain<QNT3DConCylinderCylinderTangency>},
    {QNT3DGeomConstraint::CON_CYLINDER_SPHERE_TANGENCY, Creators::plain<QNT3DConCylinderSphereTangency>},
    {QNT3DGeomConstraint::CON_SPHERE_SPHERE_TANGENCY, Creators::plain<QNT3DConSphereSphereTangency>},
    {QNT3DGeomConstraint::CON_LINE_CURVE_TANGENCY, Creators::plain<QNT3DConLineCurveTangency>},
    {QNT3DGeomConstraint::CON_PLANE_CURVE_TANGENCY, Creators::plain<QNT3DConPlaneCurveTangency>},
    {QNT3DGeomConstraint::CON_CURVE_CURVE_TANGENCY, Creators::plain<QNT3DConCurveCurveTangency>},
    {QNT3DGeomConstraint::CON_CURVE_CIRCLE_TANGENCY, Creators::plain<QNT3DConCurveCircleTangency>},
    {QNT3DGeomConstraint::CON_CURVE_CYLINDER_TANGENCY, Creators::plain<QNT3DConCurveCylinderTangency>},
    {QNT3DGeomConstraint::CON_CURVE_SPHERE_TANGENCY, Creators::plain<QNT3DConCurveSphereTangency>},
    {QNT3DGeomConstraint::CON_LINE_SURFACE_TANGENCY, Creators::plain<QNT3DConLineSurfaceTangency>},
    {QNT3DGeomConstraint::CON_PLANE_SURFACE_TANGENCY, Creators::plain<QNT3DConPlaneSurfaceTangency>},
    {QNT3DGeomConstraint::CON_CURVE_SURFACE_TANGENCY, Creators::plain<QNT3DConCurveSurfaceTangency>},
    {QNT3DGeomConstraint::CON_SURFACE_CIRCLE_TANGENCY, Creators::plain<QNT3DConSurfaceCircleTangency>},
    {QNT3DGeomConstraint::CON_SURFACE_CYLINDER_TANGENCY, Creators::plain<QNT3DConSurfaceCylinderTangency>},
    {QNT3DGeomConstraint::CON_SURFACE_SPHERE_TANGENCY, Creators::plain<QNT3DConSurfaceSphereTangency>},
    {QNT3DGeomConstraint::CON_SURFACE_SURFACE_TANGENCY, Creators::plain<QNT3DConSurfaceSurfaceTangency>},
    {QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, Creators::plain<QNT3DConPointPointCoincidence>},
    {QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE, Creators::plain<QNT3DConPointLineCoincidence>},
    {QNT3DGeomConstraint::CON_POINT_CIRCLE_COINCIDENCE, Creators::plain<QNT3DConPointCircleCoincidence>},
    {QNT3DGeomConstraint::CON_POINT_CYLINDER_COINCIDENCE, Creators::plain<QNT3DConPointCylinderCoincidence>},
    {QNT3DGeomConstraint::CON_POINT_SPHERE_COINCIDENCE, Creators::plain<QNT3DConPointSphereCoincidence>},
    {QNT3DGeomConstraint::CON_POINT_CURVE_COINCIDENCE, Creators::plain<QNT3DConPointCurveCoincidence>},
    {QNT3DGeomConstraint::CON_POINT_SURFACE_COINCIDENCE, Creators::plain<QNT3DConPointSurfaceCoincidence>},
    {QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE, Creators::plain<QNT3DConLineLineCoincidence>},
    {QNT3DGeomConstraint::CON_LINE_CYLINDER_COINCIDENCE, Creators::plain<QNT3DConLineCylinderCoincidence>},
    {QNT3DGeomConstraint::CON_PLANE_CIRCLE_COINCIDENCE, Creators::plain<QNT3DConPlaneCircleCoincidence>},
    {QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_COINCIDENCE, Creators::plain<QNT3DConCircleCircleCoincidence>},
    {QNT3DGeomConstraint::CON_CIRCLE_CYLINDER_COINCIDENCE, Creators::plain<QNT3DConCircleCylinderCoincidence>},
    {QNT3DGeomConstraint::CON_CIRCLE_SPHERE_COINCIDENCE, Creators::plain<QNT3DConCircleSphereCoincidence>},
    {QNT3DGeomConstraint::CON_CYLINDER_CYLINDER_COINCIDENCE, Creators::plain<QNT3DConCylinderCylinderCoincidence>},
    {QNT3DGeomConstraint::CON_SPHERE_SPHERE_COINCIDENCE, Creators::plain<QNT3DConSphereSphereCoincidence>},
    {QNT3DGeomConstraint::CON_CIRCLE_CONCENTRIC, Creators::plain<QNT3DConCircleConcentric>},
    {QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_CONCENTRIC, nullptr},       // a name without a class
    {QNT3DGeomConstraint::CON_CYLINDER_CONCENTRIC, Creators::plain<QNT3DConCylinderConcentric>},
    {QNT3DGeomConstraint::CON_SPHERE_CONCENTRIC, Creators::plain<QNT3DConSphereConcentric>},
    {QNT3DGeomConstraint::CON_EQUATION_INT, Creators::plain<QNT3DConEquationInt>},
    {QNT3DGeomConstraint::CON_CIRCLE_RADIUS, Creators::valued<QNT3DConCircleRadius>},
    {QNT3DGeomConstraint::CON_CYLINDER_RADIUS, Creators::valued<QNT3DConCylinderRadius>},
    {QNT3DGeomConstraint::CON_SPHERE_RADIUS, Creators::valued<QNT3DConSphereRadius>},
};
// Checked while compiling, which is why the table is constexpr: a missing, doubled or swapped row
// stops the build instead of showing up at run time. The codes run from 8 to 79, so there are 79 -
// 8 + 1 = 72 rows, and a code stands at the index code - 8: code 8 at 0, code 73 at 65, code 79 at
// 71. Code 73 therefore keeps its row although its creator is null; without it the codes 74 to 79
// would each move one place forward. A new code belongs at its numeric place.
static_assert(Creators::rowsFollowCodes(classes), "one row per code, in code order");

}  // namespace

// The rows are not in code order, unlike those of classes: "LineLineDistance" stands before
// "PointPointDistance", although its code is 17 and the other's is 11. A row's position therefore
// says nothing about its code. Five angle names share CON_LINE_LINE_ANGLE and three parallelism
// names share CON_LINE_LINE_PARALLELISM, which gives six names more than the 72 codes; 72 + 6 + 1
// for "None" makes the 79 rows. The bound is repeated in the class declaration, so adding or
// removing a name means changing both numbers, and "None" has to stay last.
QNT3DGeomConstraint::ConSType const QNT3DGeomIntConstraint::aIntConSType[79] = {
    {"LineLineAngle", QNT3DGeomConstraint::CON_LINE_LINE_ANGLE},
    {"LinePlaneAngle", QNT3DGeomConstraint::CON_LINE_LINE_ANGLE},
    {"PlanePlaneAngle", QNT3DGeomConstraint::CON_LINE_LINE_ANGLE},
    {"CircleAngle", QNT3DGeomConstraint::CON_LINE_LINE_ANGLE},
    {"CylinderAngle", QNT3DGeomConstraint::CON_LINE_LINE_ANGLE},
    {"LineLineParallelism", QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM},
    {"LinePlaneParallelism", QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM},
    {"PlanePlaneParallelism", QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM},
    {"LineLinePerpendicularity", QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY},
    {"LineLineDistance", QNT3DGeomConstraint::CON_LINE_LINE_DISTANCE},
    {"LinePlaneDistance", QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE},
    {"PointLineDistance", QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE},
    {"PointPointDistance", QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE},
    {"PointPlaneDistance", QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE},
    {"PlanePlaneDistance", QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE},
    {"PointCircleDistance", QNT3DGeomConstraint::CON_POINT_CIRCLE_DISTANCE},
    {"PointSphereDistance", QNT3DGeomConstraint::CON_POINT_SPHERE_DISTANCE},
    {"PointCylinderDistance", QNT3DGeomConstraint::CON_POINT_CYLINDER_DISTANCE},
    {"LineCircleDistance", QNT3DGeomConstraint::CON_LINE_CIRCLE_DISTANCE},
    {"LineSphereDistance", QNT3DGeomConstraint::CON_LINE_SPHERE_DISTANCE},
    {"LineCylinderDistance", QNT3DGeomConstraint::CON_LINE_CYLINDER_DISTANCE},
    {"PlaneCircleDistance", QNT3DGeomConstraint::CON_PLANE_CIRCLE_DISTANCE},
    {"PlaneSphereDistance", QNT3DGeomConstraint::CON_PLANE_SPHERE_DISTANCE},
    {"PlaneCylinderDistance", QNT3DGeomConstraint::CON_PLANE_CYLINDER_DISTANCE},
    {"CircleCircleDistance", QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_DISTANCE},
    {"CircleCylinderDistance", QNT3DGeomConstraint::CON_CIRCLE_CYLINDER_DISTANCE},
    {"CircleSphereDistance", QNT3DGeomConstraint::CON_CIRCLE_SPHERE_DISTANCE},
    {"CylinderCylinderDistance", QNT3DGeomConstraint::CON_CYLINDER_CYLINDER_DISTANCE},
    {"CylinderSphereDistance", QNT3DGeomConstraint::CON_CYLINDER_SPHERE_DISTANCE},
    {"SphereSphereDistance", QNT3DGeomConstraint::CON_SPHERE_SPHERE_DISTANCE},
    {"PlaneSphereTangency", QNT3DGeomConstraint::CON_PLANE_SPHERE_TANGENCY},
    {"PlaneCircleTangency", QNT3DGeomConstraint::CON_PLANE_CIRCLE_TANGENCY},
    {"CircleCircleTangency", QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_TANGENCY},
    {"CircleSphereTangency", QNT3DGeomConstraint::CON_CIRCLE_SPHERE_TANGENCY},
    {"CircleCylinderTangency", QNT3DGeomConstraint::CON_CIRCLE_CYLINDER_TANGENCY},
    {"LineCircleTangency", QNT3DGeomConstraint::CON_LINE_CIRCLE_TANGENCY},
    {"LineSphereTangency", QNT3DGeomConstraint::CON_LINE_SPHERE_TANGENCY},
    {"LineCylinderTangency", QNT3DGeomConstraint::CON_LINE_CYLINDER_TANGENCY},
    {"PlaneCylinderTangency", QNT3DGeomConstraint::CON_PLANE_CYLINDER_TANGENCY},
    {"CylinderSphereTangency", QNT3DGeomConstraint::CON_CYLINDER_SPHERE_TANGENCY},
    {"CylinderCylinderTangency", QNT3DGeomConstraint::CON_CYLINDER_CYLINDER_TANGENCY},
    {"SphereSphereTangency", QNT3DGeomConstraint::CON_SPHERE_SPHERE_TANGENCY},
    {"LineCurveTangency", QNT3DGeomConstraint::CON_LINE_CURVE_TANGENCY},
    {"PlaneCurveTangency", QNT3DGeomConstraint::CON_PLANE_CURVE_TANGENCY},
    {"CurveCurveTangency", QNT3DGeomConstraint::CON_CURVE_CURVE_TANGENCY},
    {"CurveCircleTangency", QNT3DGeomConstraint::CON_CURVE_CIRCLE_TANGENCY},
    {"CurveCylinderTangency", QNT3DGeomConstraint::CON_CURVE_CYLINDER_TANGENCY},
    {"CurveSphereTangency", QNT3DGeomConstraint::CON_CURVE_SPHERE_TANGENCY},
    {"LineSurfaceTangency", QNT3DGeomConstraint::CON_LINE_SURFACE_TANGENCY},
    {"PlaneSurfaceTangency", QNT3DGeomConstraint::CON_PLANE_SURFACE_TANGENCY},
    {"CurveSurfaceTangency", QNT3DGeomConstraint::CON_CURVE_SURFACE_TANGENCY},
    {"SurfaceSurfaceTangency", QNT3DGeomConstraint::CON_SURFACE_SURFACE_TANGENCY},
    {"SurfaceCircleTangency", QNT3DGeomConstraint::CON_SURFACE_CIRCLE_TANGENCY},
    {"SurfaceCylinderTangency", QNT3DGeomConstraint::CON_SURFACE_CYLINDER_TANGENCY},
    {"SurfaceSphereTangency", QNT3DGeomConstraint::CON_SURFACE_SPHERE_TANGENCY},
    {"LineLineCoincidence", QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE},
    {"PointLineCoincidence", QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE},
    {"PointPointCoincidence", QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE},
    {"PointCurveCoincidence", QNT3DGeomConstraint::CON_POINT_CURVE_COINCIDENCE},
    {"PointSurfaceCoincidence", QNT3DGeomConstraint::CON_POINT_SURFACE_COINCIDENCE},
    {"PointSphereCoincidence", QNT3DGeomConstraint::CON_POINT_SPHERE_COINCIDENCE},
    {"SphereSphereCoincidence", QNT3DGeomConstraint::CON_SPHERE_SPHERE_COINCIDENCE},
    {"PointCircleCoincidence", QNT3DGeomConstraint::CON_POINT_CIRCLE_COINCIDENCE},
    {"PlaneCircleCoincidence", QNT3DGeomConstraint::CON_PLANE_CIRCLE_COINCIDENCE},
    {"CircleCircleCoincidence", QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_COINCIDENCE},
    {"CircleSphereCoincidence", QNT3DGeomConstraint::CON_CIRCLE_SPHERE_COINCIDENCE},
    {"CircleCylinderCoincidence", QNT3DGeomConstraint::CON_CIRCLE_CYLINDER_COINCIDENCE},
    {"PointCylinderCoincidence", QNT3DGeomConstraint::CON_POINT_CYLINDER_COINCIDENCE},
    {"LineCylinderCoincidence", QNT3DGeomConstraint::CON_LINE_CYLINDER_COINCIDENCE},
    {"CylinderCylinderCoincidence", QNT3DGeomConstraint::CON_CYLINDER_CYLINDER_COINCIDENCE},
    {"CircleConcentric", QNT3DGeomConstraint::CON_CIRCLE_CONCENTRIC},
    {"CircleCircleConcentric", QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_CONCENTRIC},
    {"CylinderConcentric", QNT3DGeomConstraint::CON_CYLINDER_CONCENTRIC},
    {"SphereConcentric", QNT3DGeomConstraint::CON_SPHERE_CONCENTRIC},
    {"EquationInt", QNT3DGeomConstraint::CON_EQUATION_INT},
    {"CircleRadius", QNT3DGeomConstraint::CON_CIRCLE_RADIUS},
    {"CylinderRadius", QNT3DGeomConstraint::CON_CYLINDER_RADIUS},
    {"SphereRadius", QNT3DGeomConstraint::CON_SPHERE_RADIUS},
    {"None", QNT3DGeomConstraint::CON_NONE},
};

// No two rows share a name, so at most one can match and the order of the rows does not affect the
// result. The way back is not unique: code 8 alone does not tell which of the five angle names was
// asked for, so a caller that needs the name must keep it. The returned row belongs to the static
// table; it stays valid while the program runs and must not be deleted.
QNT3DGeomConstraint::ConSType const* QNT3DGeomIntConstraint::findIntConSType(QNTString const& name) {
  return findConSType(aIntConSType, name);
}

// Expects a code of the internal layer. The caller-level codes 1 to 7 and CON_NONE have no row in
// classes, and code 73 has a row that makes nothing, so a caller has to be ready for null. The
// base constructor leaves a new constraint with both arguments empty and its first equation
// variable at -1: getArg gives null and getArgIdx gives -1 until the constraint is given its
// arguments by setArg or setArgWhenExt2CM.
QNT3DGeomIntConstraint* QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::ConstraintType type,
                                                     QNT3DContextOptions const& options) {
  // No room is passed, so the object lies outside the storage of any geometry and is the caller's
  // to delete. Code 11, for example, leads to the row at index 11 - 8 = 3 and so to a
  // QNT3DConPointPointDistance.
  return Creators::create(classes, type, options);
}

// The choice of class is the same as without a room, since both functions read the same table;
// only the place of the object differs. An object made here lives in the storage of the geometry
// that owns the room, so that geometry has to end it: the caller must not delete it, nor use it
// once the room is gone.
QNT3DGeomIntConstraint* QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::ConstraintType type,
                                                     QNT3DContextOptions const& options, QNTGeometryBytes& room) {
  // The room goes on as a pointer because it is optional for the shared create; the function above
  // leaves it out. The reference in this function's signature makes sure that a room is really
  // there, so an object asked for in a room does not end up outside it by way of a null pointer.
  return Creators::create(classes, type, options, &room);
}

// There is no variant with a room, so an object made by name is the caller's own. An alias leaves
// no trace in the class that is made: "PlanePlaneAngle" and "CylinderAngle" both give a
// QNT3DConLineLineAngle, just as "LineLineAngle" does. The names are those of the internal layer,
// such as "PointPlaneDistance", and not the names of the caller-level constraints.
QNT3DGeomIntConstraint* QNT3DCreateGeomIntConstraint(QNTString const& name, QNT3DContextOptions const& options) {
  // Both tables are needed: aIntConSType turns the name into a code and classes turns the code
  // into an object. "PlanePlaneParallelism" gives CON_LINE_LINE_PARALLELISM, code 9, whose row at
  // index 1 makes a QNT3DConLineLineParallelism. "CircleCircleConcentric" is a known name as well,
  // but its code 73 has a null creator, so nothing is made. A null result therefore does not prove
  // that the name is unknown; findIntConSType tells the two cases apart, as it returns a row for
  // this name.
  return Creators::create(classes, QNT3DGeomIntConstraint::aIntConSType, name, options);
}
