#ifndef QNT3DCONGENEQ_H
#define QNT3DCONGENEQ_H

#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNTProjectionMode.h"
#include "model/QNTOrientation.h"

class QNT3DEquationQuadratic;
class QNT3DEquations;
class QNT3DIntVariable;
class QNT3DTolerances;

// Multipliers that make a residual of QNTEPTolerance mean "at the tolerance": for equations on
// lengths, on unit vectors, and on squared lengths around x.
double NormCoeffLinear(QNT3DTolerances const& tolerances);
double NormCoeffAngular(QNT3DTolerances const& tolerances);
double NormCoeffQuadraticLinear(double x, QNT3DTolerances const& tolerances);

// The library of equation generators through which constraints put their equations into an
// equation system. Static members only; never instantiated.
//
// Conventions shared by every generator:
// - objects come as views (point unknowns at firstVarIdx, vector unknowns at vectorVarIdx);
// - a generator appends quadratic equations and answers the number it made (or the equation
//   itself); 0 or null is failure, and what it appended before failing stays in the system;
// - auxiliary unknowns come from a counter the caller reserved: taken by reference, the
//   generator advances it past what it used; taken by value, the caller's is left alone;
// - a "constant" vector enters with its start values as coefficients (the translation-only
//   model passes its flag here: directions and normals do not move there);
// - with the normalisation flag each equation is scaled by NormCoeffLinear, NormCoeffAngular
//   or NormCoeffQuadraticLinear as its kind asks;
// - a value variable (null for the constant d) enters through its equation unknown.
class QNT3DConGenEq {
public:
  QNT3DConGenEq() = delete;

  // Primitives.

  // Starts the help point H at the foot of P's start point on L's start line. False, nothing
  // written, when a view has no unknowns.
  static bool InitPoint(QNT3DConGenEqObject const& H, QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& L,
                        QNT3DEquations& equations, QNT3DTolerances const& tolerances);
  // V.(P1 - P2) = 0, "OrthogonalityToPointDifference"; normalised by k when k > 0, else
  // angularly.
  static QNT3DEquationQuadratic* OrthogonalityToPointDifference(QNT3DEquations& equations, unsigned int v,
                                                                unsigned int p1, unsigned int p2,
                                                                unsigned char vConstant,
                                                                QNT3DTolerances const& tolerances,
                                                                unsigned char normalise, double k);
  // V(N).(P(P) - P(N)) = 0, normalised linearly; comment "OrthogonalityToPointDifference".
  static QNT3DEquationQuadratic* PointPlaneCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                       QNT3DConGenEqObject const& N, unsigned char nConstant,
                                                       QNT3DTolerances const& tolerances, unsigned char normalise);
  // P(P) - P(L) - t V(L) = 0 with the line parameter t from the counter, started at
  // (P - L).V(L). 3, or 0.
  static unsigned int PointLineCoincidence(QNT3DEquations& equations, unsigned char vConstant,
                                           QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& L,
                                           unsigned int& counter, QNT3DTolerances const& tolerances,
                                           unsigned char normalise);
  // P - Q = 0. 3, or 0.
  static unsigned int PointPointCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                            QNT3DConGenEqObject const& Q, QNT3DTolerances const& tolerances,
                                            unsigned char normalise);
  // |P - Q|^2 - d^2 = 0. The equation is appended before the views are checked.
  static QNT3DEquationQuadratic* PointPointDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                    QNT3DConGenEqObject const& Q, double d,
                                                    QNT3DTolerances const& tolerances, unsigned char normalise);
  // |P - Q|^2 - d^2 = 0, or |P - Q|^2 - w^2 = 0 (never scaled) with a value variable.
  static QNT3DEquationQuadratic* PointPointDistanceWithWBox(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                            QNT3DConGenEqObject const& Q, double d,
                                                            QNT3DIntVariable const* w,
                                                            QNT3DTolerances const& tolerances,
                                                            unsigned char normalise);
  // D = Q - P for the vector unknown at d, started at the start difference. 3, or 0.
  static unsigned int PointPointDifference(QNT3DEquations& equations, unsigned int p, unsigned int q,
                                           unsigned int d, QNT3DTolerances const& tolerances,
                                           unsigned char normalise);
  // |V|^2 - l^2 = 0, or |V|^2 - w^2 = 0 (never scaled). 1, or 0.
  static unsigned int VectorLength(QNT3DEquations& equations, unsigned int v, double l, QNT3DIntVariable const* w,
                                   QNT3DTolerances const& tolerances, unsigned char normalise);
  // A.B - c = 0, or A.B - x[w] = 0 with x[w] started at the start dot product (w >= 0). Null,
  // nothing appended, when both vectors are constant.
  static QNT3DEquationQuadratic* VectorVectorScalarProduct(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                           int w, double c, unsigned char aConstant,
                                                           unsigned char bConstant,
                                                           QNT3DTolerances const& tolerances,
                                                           unsigned char normalise);
  // A.B = 0. 1, or 0 (also for two constant vectors).
  static unsigned int VectorVectorOrthogonality(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                unsigned char aConstant, unsigned char bConstant,
                                                QNT3DTolerances const& tolerances, unsigned char normalise);
  // A x B - C = 0, C started at the start cross product. 3, or 0.
  static unsigned int VectorVectorCrossProduct(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                               unsigned int c, unsigned char aConstant, unsigned char bConstant,
                                               unsigned char cConstant, QNT3DTolerances const& tolerances,
                                               unsigned char normalise);
  // '+' A - B = 0, any other set alignment A + B = 0, none A - l B = 0 with l from the counter.
  // Translation only: no equation, 1 when the start vectors already hold the relation. 3, 1, or 0.
  static unsigned int VectorVectorParallelism(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                              QNTAlignment alignment, unsigned int& counter,
                                              unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                              unsigned char normalise);
  // A - l B = 0 for vectors of any length (normalised linearly), plus the sign of A.B for a set
  // alignment. 3 or 4, or 0.
  static unsigned int NonIdentityVectorParallelism(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                   unsigned int& counter, QNTAlignment alignment,
                                                   QNT3DTolerances const& tolerances, unsigned char normalise);
  // A.B - u^2 = 0 (acute: A.B >= 0) or A.B + u^2 = 0, u from the counter; never scaled. 1, or 0.
  static unsigned int VectorVectorAngleSharpness(QNT3DEquations& equations, unsigned int a, unsigned int b,
                                                 unsigned int& counter, unsigned char acute);
  // The point unknown at p where the rigid set (unknowns from r: rotation rows, then
  // translation; only a translation when it moves by translation only) carries the local
  // point. Unnamed and unscaled. 3, or 0 for a missing index.
  static unsigned int HelpPointInRigidSet(QNT3DEquations& equations, unsigned char fixed, int r, int p,
                                          unsigned char translationOnly, Math3Point const& local,
                                          QNT3DTolerances const& tolerances, unsigned char normalise);
  // In equations e .. e+n-1 the vector at v becomes its start value.
  static void FixVector(QNT3DEquations& equations, unsigned int e, unsigned int n, unsigned int v);
  // Keeps the value unknown w non-negative through x[w] - u*u = 0 with u the counter's value;
  // the counter advances at once. Start of u: the square root of w's start when positive, else
  // 0.0. The equation, or null when it cannot be made or the start value not written.
  static QNT3DEquationQuadratic* VariablePositivism(QNT3DEquations& equations, unsigned int w, unsigned int& counter,
                                                    QNT3DTolerances const& tolerances);
  // The permutation symbol of 0, 1, 2; 0.0 for a repeated index or one above 2.
  static double LeviCivitaSimbol(unsigned int i, unsigned int j, unsigned int k);
  // The l that best fits a = l b; 1.0 for b shorter than the linear tolerance.
  static double CalcStartPointForVecProportionality(Math3Vector const& a, Math3Vector const& b,
                                                    QNT3DTolerances const& tolerances);
  // The u of A.B + sigma u^2 = 0 at the start vectors; 1.0 when the sign is wrong or A.B is 0.
  static double CalcStartPointForVectorVectorAngleSharpness(unsigned int a, unsigned int b,
                                                            QNT3DEquations const& equations, double sigma);

  // Points, lines and planes. A zero distance (a constant d below the linear tolerance) turns a
  // distance into the matching coincidence. The offset o shifts a variable distance to x[w] + o.

  // The point at the distance from the plane, on the side the orientation names (0: either, by
  // the slack at s and its square). out gets the equation that carries the distance. 1 or 2,
  // 0 on failure and for orientation 1, which the caller must decide first.
  static unsigned int PointPlaneDistance(QNT3DEquations& equations, QNT3DEquationQuadratic*& out,
                                         QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& N,
                                         unsigned char translationOnly, QNTOrientation orientation, unsigned int s,
                                         QNT3DIntVariable const* w, double d, QNT3DTolerances const& tolerances,
                                         unsigned char normalise, double o);
  // The point at the distance from the line through the help point H, its foot on the line,
  // with the line parameter at c. out gets the distance equation. 3 (zero distance) or 5, 0.
  static unsigned int PointLineDistanceWithWBox(QNT3DEquations& equations, QNT3DEquationQuadratic*& out,
                                                unsigned char translationOnly, QNT3DConGenEqObject const& P,
                                                QNT3DConGenEqObject const& L, QNT3DConGenEqObject const& H,
                                                unsigned int c, double d, QNT3DIntVariable const* w,
                                                QNT3DTolerances const& tolerances, unsigned char normalise);
  // Parallel normals (with the alignment the orientations imply) and the distance of one
  // plane's point from the other plane; the fixed plane serves as the reference.
  static unsigned int PlanePlaneDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                         QNT3DConGenEqObject const& B, unsigned char translationOnly,
                                         QNTOrientation orientationA, QNTOrientation orientationB,
                                         QNTAlignment alignment, unsigned int c, QNT3DIntVariable const* w, double d,
                                         QNT3DTolerances const& tolerances, unsigned char normalise);
  // The line's point at the distance from the plane and the line parallel to it. 1 on success,
  // 0 on failure; the counter advances by 1 either way.
  static unsigned int LinePlaneDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& L,
                                        QNT3DConGenEqObject const& N, unsigned int& counter,
                                        QNTOrientation orientation, double d, QNT3DIntVariable const* w,
                                        unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                        unsigned char normalise, double o);
  // Parallel directions and a point of the free line on the other one.
  static unsigned int LineLineCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                          QNT3DConGenEqObject const& B, unsigned int& counter,
                                          QNTAlignment alignment, unsigned char translationOnly,
                                          QNT3DTolerances const& tolerances, unsigned char normalise);
  // The distance between two lines through help points on a common perpendicular (constant
  // directions: a point-line distance for parallel lines, else along their common normal).
  static unsigned int LineLineDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                       QNT3DConGenEqObject const& B, unsigned int& counter,
                                       QNT3DIntVariable const* w, double d, unsigned char translationOnly,
                                       QNT3DTolerances const& tolerances, unsigned char normalise, double o);
  // A.B - cos(alpha) = 0 (unnamed). Translation only: checked on the start vectors. 1, or 0.
  static unsigned int VectorVectorCosAngle(QNT3DEquations& equations, unsigned int a, unsigned int b, double alpha,
                                           unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                           unsigned char normalise);
  // A x B = sin(alpha) N about the axis at n, or about a new unit axis from the counter.
  // 3 or 4, 0 on failure; translation only: checked on the start vectors (1 or 0).
  static unsigned int VectorVectorSinAngle(QNT3DEquations& equations, unsigned int a, unsigned int b, unsigned int n,
                                           unsigned char axisGiven, unsigned int& counter, double alpha,
                                           unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                           unsigned char normalise);
  // The angle between the lines' directions, about the axis at n when one is given. A value
  // variable is not handled (0). The counter is read only.
  static unsigned int LineLineAngle(QNT3DEquations& equations, QNT3DConGenEqObject const& A,
                                    QNT3DConGenEqObject const& B, int n, QNT3DIntVariable const* w,
                                    unsigned char axisGiven, int const& counter, double alpha,
                                    unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                    unsigned char normalise);

  // Circles, cylinders and spheres. A free radius enters through its unknown where the
  // generator says so; projection modes: 0 H on P's side of the centre or axis, 1 the other
  // side, 2 either. Orientations of distances: '-' the point inside, 0 either, else outside.

  // In the circle's plane and at the radius from the centre (at the centre for a zero radius).
  // 2 or 4, 0.
  static unsigned int PointCircleCoincindence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                              QNT3DConGenEqObject const& C, unsigned char translationOnly,
                                              QNT3DTolerances const& tolerances, unsigned char normalise);
  // At the radius (always the constant value) from the axis, through the foot H and the line
  // parameter at c. 3 or 5, 0.
  static unsigned int PointCylinderCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                               QNT3DConGenEqObject const& Y, QNT3DConGenEqObject const& H,
                                               unsigned int c, unsigned char translationOnly,
                                               QNT3DTolerances const& tolerances, unsigned char normalise);
  // At the radius (always the constant value) from the centre. 1 or 3, 0.
  static unsigned int PointSphereCoincidence(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                             QNT3DConGenEqObject const& S, QNT3DTolerances const& tolerances,
                                             unsigned char normalise);
  // H on the cylinder with its radial vector a = H - F (F its foot on the axis) parallel to the
  // vector at c. The indices of a and F are written where asked.
  static unsigned int PointIsProjectionToCylinder(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                  QNT3DConGenEqObject const& Y, QNT3DConGenEqObject const& H,
                                                  unsigned int c, unsigned int& counter, unsigned int* outA,
                                                  unsigned int* outF, QNTProjectionMode mode,
                                                  unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                                  unsigned char normalise);
  // H on the circle with the vector at c in the plane of H's radius and the normal.
  static unsigned int PointIsProjectionToCircle(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                QNT3DConGenEqObject const& C, QNT3DConGenEqObject const& H,
                                                unsigned int c, unsigned int& counter, QNTProjectionMode mode,
                                                unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                                unsigned char normalise);
  // H on the sphere with its radial vector a = H - centre parallel to the vector at c. The
  // translation-only flag is not used.
  static unsigned int PointIsProjectionToSphere(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                QNT3DConGenEqObject const& S, QNT3DConGenEqObject const& H,
                                                unsigned int c, unsigned int& counter, unsigned int* outA,
                                                QNTProjectionMode mode, unsigned char translationOnly,
                                                QNT3DTolerances const& tolerances, unsigned char normalise);
  // The distance to the surface through a help point, the point's radial projection.
  static unsigned int PointCylinderDistanceWWBox(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                 QNT3DConGenEqObject const& Y, unsigned int& counter, double d,
                                                 QNT3DIntVariable const* w, QNTOrientation orientation,
                                                 unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                                 unsigned char normalise);
  static unsigned int PointSphereDistanceWWBox(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                               QNT3DConGenEqObject const& S, unsigned int& counter, double d,
                                               QNT3DIntVariable const* w, QNTOrientation orientation,
                                               unsigned char translationOnly, QNT3DTolerances const& tolerances,
                                               unsigned char normalise);
  // The distance to the circle through a help point on it; unknowns from c on (by value).
  static unsigned int PointCircleDistanceWithWBox(QNT3DEquations& equations, unsigned char translationOnly,
                                                  QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& C,
                                                  unsigned int c, QNTProjectionMode mode, double d,
                                                  QNT3DIntVariable const* w, QNT3DTolerances const& tolerances,
                                                  unsigned char normalise);
  // The minimal distance between a line and a circle: by the centre's distance to the line
  // when the constant line runs along the axis, else through a foot on the line and a point
  // on the circle at a stationary distance.
  static unsigned int LineCircleMinimalDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& L,
                                                QNT3DConGenEqObject const& C, unsigned int& counter,
                                                QNT3DIntVariable const* w, double d, unsigned char translationOnly,
                                                QNT3DTolerances const& tolerances, unsigned char normalise);
};

#endif
