/*
 * Exercises the static equation generators of QNT3DConGenEq one by one, on a system of numbered
 * unknowns whose start values the tests choose. The first test is a table: its entries set up a
 * start geometry that already satisfies the constraint, call a generator and list the results
 * expected by checkCase. The later tests read single coefficients, constants and start values, and
 * check the inputs for which a generator refuses to add equations. The index constants are shared
 * by all tests, and auxiliary unknowns are placed from kAux upwards. Generators that may need an
 * auxiliary take a counter by reference and move it past what they used, so start values have to
 * be set before the call that reads them.
 */
#include "constraints/QNT3DConGenEq.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GeneratorTestSupport.h"
#include "model/QNT3DIntVariable.h"

namespace {

// Layout of the start geometry: points P at 0 and Q at 3, a line at 6 (direction at 9), a
// plane at 12 (normal at 15), vectors at 21 and 24, a value unknown at 31.
constexpr unsigned int kP = 0, kQ = 3, kLine = 6, kPlane = 12, kB = 21, kC = 24, kW = 31;
// A line or plane is a point followed by a vector, three values each, so the vector starts three
// places after the base. The case of the free rigid set uses twelve values from kPlane: nine for
// the rotation at 12 to 20 and the translation at 21 to 23. That covers kNormal and kB, so such a
// case cannot use those vectors as well.
constexpr unsigned int kDir = kLine + 3, kNormal = kPlane + 3;

class ConGenEqPrimitives : public GeneratorFixture {};

// An entry holds a name, a function that sets the start values, a function that calls the
// generator, three counts, the equation names and the expected factors. The norm argument comes
// from outside and is only passed on; where the generator has no such argument, the function
// leaves the parameter unnamed.
TEST_F(ConGenEqPrimitives, EachGeneratorMakesItsEquations) {
  // Of length 1, as 0.36 + 0.64 = 1, so a multiple such as 2.0 * unit has a known length and a
  // known proportion to unit.
  Math3Vector const unit(0.6, 0.8, 0.0);
  GeneratorCase const cases[] = {
      {"orthogonality to a point difference",
       [](StartGeometry& g) {
         // P and the line point share z = 3, so their difference (-3, -3, 0) is orthogonal to (0,
         // 0, 1).
         g.vector(kDir, Math3Vector(0, 0, 1));
         g.point(kP, Math3Point(1, 2, 3));
         g.point(kLine, Math3Point(4, 5, 3));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         // The last argument is the factor. With -1.0 the generator is expected to use its angular
         // factor; the next case passes 0.5 and expects exactly that value.
         return answer(QNT3DConGenEq::OrthogonalityToPointDifference(e, kDir, kP, kLine, 0, generatorTolerances(),
                                                                     norm, -1.0));
       },
       1, 0, 0, {"OrthogonalityToPointDifference"}, {kAngular}},
      {"orthogonality to a point difference, constant vector, own factor",
       [](StartGeometry& g) {
         g.vector(kDir, Math3Vector(0, 0, 1));
         g.point(kP, Math3Point(1, 2, 3));
         g.point(kLine, Math3Point(4, 5, 3));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::OrthogonalityToPointDifference(e, kDir, kP, kLine, 1, generatorTolerances(),
                                                                     norm, 0.5));
       },
       1, 0, 0, {"OrthogonalityToPointDifference"}, {0.5}},
      {"point in a plane",
       [](StartGeometry& g) {
         // The helper for lines also fills the plane, because both are a point followed by a
         // vector. P minus the plane point is (3, 4, 0), which has no part along the normal.
         g.line(kPlane, Math3Point(0, 0, 1), Math3Vector(0, 0, 1));
         g.point(kP, Math3Point(3, 4, 1));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         // The expected equation name is that of the orthogonality generator: the point lies in
         // the plane when the normal is orthogonal to the point difference. The factor is the
         // linear one here, since with a unit normal the residual is a distance.
         return answer(QNT3DConGenEq::PointPlaneCoincidence(e, view(kP), view(kPlane), 0, generatorTolerances(), norm));
       },
       1, 0, 0, {"OrthogonalityToPointDifference"}, {kLinear}},
      {"point on a line",
       [unit](StartGeometry& g) {
         g.line(kLine, Math3Point(1, 1, 1), unit);
         // P lies at parameter 2 along the direction, at (2.2, 2.6, 1). That parameter is the one
         // auxiliary unknown of the three equations P - L - t d = 0.
         g.point(kP, Math3Point(1, 1, 1) + 2.0 * unit);
       },
       [](QNT3DEquations& e, unsigned char norm) {
         // The generator changes the counter, so it must be a local variable that starts at kAux
         // for each call; answer then receives its final value.
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::PointLineCoincidence(e, 0, view(kP), view(kLine), counter, generatorTolerances(), norm);
         return answer(r, counter);
       },
       3, 1, 1, times(3, "PointLineCoincidence"), times(3, kLinear)},
      {"point on a line of constant direction",
       [unit](StartGeometry& g) {
         g.line(kLine, Math3Point(1, 1, 1), unit);
         // A negative parameter, -3, shows that the point may lie on either side of the line
         // point.
         g.point(kP, Math3Point(1, 1, 1) - 3.0 * unit);
       },
       [](QNT3DEquations& e, unsigned char norm) {
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::PointLineCoincidence(e, 1, view(kP), view(kLine), counter, generatorTolerances(), norm);
         return answer(r, counter);
       },
       3, 1, 1, times(3, "PointLineCoincidence"), times(3, kLinear)},
      {"coincident points",
       [](StartGeometry& g) {
         g.point(kP, Math3Point(1, 2, 3));
         g.point(kQ, Math3Point(1, 2, 3));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::PointPointCoincidence(e, view(kP), view(kQ), generatorTolerances(), norm));
       },
       3, 0, 0, times(3, "PointPointCoincidence"), times(3, kLinear)},
      {"distance of points",
       [](StartGeometry& g) {
         // The difference is (-3, -4, 0), and 9 + 16 = 25 = 5 * 5. The equation compares squares,
         // which is why the expected factor is built from the squared distance.
         g.point(kP, Math3Point(0, 0, 1));
         g.point(kQ, Math3Point(3, 4, 1));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::PointPointDistance(e, view(kP), view(kQ), 5.0, generatorTolerances(), norm));
       },
       1, 0, 0, {"PointPointDistance"}, {squared(5.0)}},
      {"distance 0 of points: scaled by 1e-8 / linear tolerance squared",
       [](StartGeometry& g) {
         // With distance 0 there is no length to scale by. The expected factor 1e-8 / 1e-10 = 100
         // corresponds to a linear tolerance of 1e-5.
         g.point(kP, Math3Point(1, 2, 3));
         g.point(kQ, Math3Point(1, 2, 3));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::PointPointDistance(e, view(kP), view(kQ), 0.0, generatorTolerances(), norm));
       },
       1, 0, 0, {"PointPointDistance"}, {1e-8 / 1e-10}},
      {"distance of points, constant",
       [](StartGeometry& g) {
         g.point(kP, Math3Point(0, 0, 1));
         g.point(kQ, Math3Point(3, 4, 1));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         // A null variable pointer means that the distance is the constant 5.0, and the factor is
         // then the same as for PointPointDistance.
         return answer(QNT3DConGenEq::PointPointDistanceWithWBox(e, view(kP), view(kQ), 5.0, nullptr,
                                                                 generatorTolerances(), norm));
       },
       1, 0, 0, {"PointPointDistanceWithWBox"}, {squared(5.0)}},
      {"distance of points, a value variable: never scaled",
       [](StartGeometry& g) {
         g.point(kP, Math3Point(0, 0, 1));
         g.point(kQ, Math3Point(3, 4, 1));
         g.value(kW, 5.0);
       },
       [](QNT3DEquations& e, unsigned char norm) {
         // The variable takes precedence over the constant argument. The constant is 1.0 on
         // purpose different from the real distance 5, so an equation built from it would not hold
         // at the start geometry.
         QNT3DIntVariable const w(e.getContextOptions(), 5.0, 0, kW);
         return answer(QNT3DConGenEq::PointPointDistanceWithWBox(e, view(kP), view(kQ), 1.0, &w,
                                                                 generatorTolerances(), norm));
       },
       1, 0, 0, {"PointPointDistanceWithWBox"}, {1.0}},
      {"difference of points",
       [](StartGeometry& g) {
         g.point(kP, Math3Point(1, 2, 3));
         g.point(kQ, Math3Point(-1, 5, 2));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         // The result index is handed over directly and no counter is involved, so the expected
         // counts are 0 taken from a counter but 3 unknowns from kAux on.
         return answer(QNT3DConGenEq::PointPointDifference(e, kP, kQ, kAux, generatorTolerances(), norm));
       },
       3, 0, 3, times(3, "PointPointDifference"), times(3, kLinear)},
      {"length of a vector",
       [unit](StartGeometry& g) { g.vector(kDir, 2.0 * unit); },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::VectorLength(e, kDir, 2.0, nullptr, generatorTolerances(), norm));
       },
       1, 0, 0, {"VectorLength"}, {squared(2.0)}},
      {"length of a vector, a value variable",
       [unit](StartGeometry& g) {
         g.vector(kDir, 2.0 * unit);
         // The equation holds the square of the value, so -2 fits as well as 2: 1.44 + 2.56 = 4 =
         // (-2) * (-2). The constant 7.0 in the call plays no part once a variable is given.
         g.value(kW, -2.0);
       },
       [](QNT3DEquations& e, unsigned char norm) {
         QNT3DIntVariable const w(e.getContextOptions(), 2.0, 0, kW);
         return answer(QNT3DConGenEq::VectorLength(e, kDir, 7.0, &w, generatorTolerances(), norm));
       },
       1, 0, 0, {"VectorLength"}, {1.0}},
      {"scalar product with a value",
       [](StartGeometry& g) {
         g.vector(kDir, Math3Vector(1, 0, 0));
         g.vector(kB, Math3Vector(0.5, 0.8, 0));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         // A result index of -1 selects the form with a fixed value, here 0.5 = 1 * 0.5 + 0 * 0.8.
         // The two flags after the value mark the first and the second vector as constant.
         return answer(QNT3DConGenEq::VectorVectorScalarProduct(e, kDir, kB, -1, 0.5, 0, 0, generatorTolerances(),
                                                                norm));
       },
       1, 0, 0, {"VectorVectorScalarProduct"}, {kAngular}},
      {"scalar product into an unknown, first vector constant",
       [](StartGeometry& g) {
         g.vector(kDir, Math3Vector(1, 2, 0));
         // The product is 0.5 + 1.6 + 0 = 2.1, which the unknown at kAux has to take. The value
         // argument 0.0 is not the target here, because a result index is given.
         g.vector(kB, Math3Vector(0.5, 0.8, 3));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::VectorVectorScalarProduct(e, kDir, kB, kAux, 0.0, 1, 0, generatorTolerances(),
                                                                norm));
       },
       1, 0, 1, {"VectorVectorScalarProduct"}, {kAngular}},
      {"scalar product into an unknown, second vector constant",
       [](StartGeometry& g) {
         g.vector(kDir, Math3Vector(1, 2, 0));
         g.vector(kB, Math3Vector(0.5, 0.8, 3));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::VectorVectorScalarProduct(e, kDir, kB, kAux, 0.0, 0, 1, generatorTolerances(),
                                                                norm));
       },
       1, 0, 1, {"VectorVectorScalarProduct"}, {kAngular}},
      {"orthogonal vectors",
       [](StartGeometry& g) {
         g.vector(kDir, Math3Vector(1, 0, 0));
         // Neither vector needs to be of unit length for this; 1 * 0 + 0 * 0.3 + 0 * 2 = 0.
         g.vector(kB, Math3Vector(0, 0.3, 2));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::VectorVectorOrthogonality(e, kDir, kB, 0, 0, generatorTolerances(), norm));
       },
       1, 0, 0, {"VectorVectorOrthogonality"}, {kAngular}},
      {"cross product",
       [](StartGeometry& g) {
         g.vector(kDir, Math3Vector(1, 2, 0.5));
         // The cross product is (6 - 0.4, -0.25 - 3, 0.8 + 1) = (5.6, -3.25, 1.8). All components
         // differ from zero and from each other, so mixed-up axes or signs would show.
         g.vector(kB, Math3Vector(-0.5, 0.8, 3));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(
             QNT3DConGenEq::VectorVectorCrossProduct(e, kDir, kB, kAux, 0, 0, 0, generatorTolerances(), norm));
       },
       3, 0, 3, times(3, "VectorVectorCrossProduct"), times(3, kAngular)},
      {"cross product, first vector constant",
       [](StartGeometry& g) {
         g.vector(kDir, Math3Vector(1, 2, 0.5));
         g.vector(kB, Math3Vector(-0.5, 0.8, 3));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         // The three flags after kAux mark the first vector, the second vector and the result as
         // constant. A constant vector enters with its start values, while the three result
         // unknowns remain.
         return answer(
             QNT3DConGenEq::VectorVectorCrossProduct(e, kDir, kB, kAux, 1, 0, 0, generatorTolerances(), norm));
       },
       3, 0, 3, times(3, "VectorVectorCrossProduct"), times(3, kAngular)},
      {"cross product, second vector constant",
       [](StartGeometry& g) {
         g.vector(kDir, Math3Vector(1, 2, 0.5));
         g.vector(kB, Math3Vector(-0.5, 0.8, 3));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(
             QNT3DConGenEq::VectorVectorCrossProduct(e, kDir, kB, kAux, 0, 1, 0, generatorTolerances(), norm));
       },
       3, 0, 3, times(3, "VectorVectorCrossProduct"), times(3, kAngular)},
      {"parallel vectors, no alignment: a = l b",
       [unit](StartGeometry& g) {
         // With alignment 0 the sense is left open, so the proportion l is an auxiliary unknown
         // and may be negative. Here l = -2.
         g.vector(kDir, -2.0 * unit);
         g.vector(kB, unit);
       },
       [](QNT3DEquations& e, unsigned char norm) {
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::VectorVectorParallelism(e, kDir, kB, 0, counter, 0, generatorTolerances(), norm);
         return answer(r, counter);
       },
       3, 1, 1, times(3, "VectorVectorParallelism"), times(3, kAngular)},
      {"parallel vectors '+': a = b",
       [unit](StartGeometry& g) {
         g.vector(kDir, unit);
         g.vector(kB, unit);
       },
       [](QNT3DEquations& e, unsigned char norm) {
         // A given sense fixes the proportion at 1 or -1, so no auxiliary is needed and the
         // counter must stay at kAux although it is passed by reference.
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::VectorVectorParallelism(e, kDir, kB, 2, counter, 0, generatorTolerances(), norm);
         return answer(r, counter);
       },
       3, 0, 0, times(3, "VectorVectorParallelism"), times(3, kAngular)},
      {"parallel vectors '-': a = -b",
       [unit](StartGeometry& g) {
         g.vector(kDir, -1.0 * unit);
         g.vector(kB, unit);
       },
       [](QNT3DEquations& e, unsigned char norm) {
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::VectorVectorParallelism(e, kDir, kB, 3, counter, 0, generatorTolerances(), norm);
         return answer(r, counter);
       },
       3, 0, 0, times(3, "VectorVectorParallelism"), times(3, kAngular)},
      {"parallel vectors, alignment 1 as '-'",
       [unit](StartGeometry& g) {
         g.vector(kDir, -1.0 * unit);
         g.vector(kB, unit);
       },
       [](QNT3DEquations& e, unsigned char norm) {
         unsigned int counter = kAux;
         // Alignment 1 has to give the same equations as alignment 3, hence the opposite start
         // vectors.
         unsigned int const r =
             QNT3DConGenEq::VectorVectorParallelism(e, kDir, kB, 1, counter, 0, generatorTolerances(), norm);
         return answer(r, counter);
       },
       3, 0, 0, times(3, "VectorVectorParallelism"), times(3, kAngular)},
      {"proportional vectors of any length",
       [](StartGeometry& g) {
         // The proportion is -2.5 in all components: 2 * -2.5 = -5, -1 * -2.5 = 2.5 and -4 * -2.5
         // = 10.
         g.vector(kDir, Math3Vector(-5, 2.5, 10));
         g.vector(kB, Math3Vector(2, -1, -4));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::NonIdentityVectorParallelism(e, kDir, kB, counter, 0, generatorTolerances(), norm);
         return answer(r, counter);
       },
       3, 1, 1, times(3, "NonIdentityVectorParallelism"), times(3, kLinear)},
      {"proportional vectors with the same sense",
       [](StartGeometry& g) {
         // The proportion is 2.5 and the scalar product 10 + 2.5 + 40 = 52.5 is positive. Since l
         // alone could take either sign, a required sense adds a fourth equation about the angle,
         // with a second auxiliary. This gives 3 + 1 equations and 1 + 1 auxiliaries, and the
         // fourth keeps factor 1.
         g.vector(kDir, Math3Vector(5, -2.5, -10));
         g.vector(kB, Math3Vector(2, -1, -4));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::NonIdentityVectorParallelism(e, kDir, kB, counter, 2, generatorTolerances(), norm);
         return answer(r, counter);
       },
       4, 2, 2,
       {"NonIdentityVectorParallelism", "NonIdentityVectorParallelism", "NonIdentityVectorParallelism",
        "VectorVectorAngleSharpness"},
       {kLinear, kLinear, kLinear, 1.0}},
      {"proportional vectors of opposite senses",
       [](StartGeometry& g) {
         // The scalar product is -52.5, so the added angle equation asks for an obtuse angle here.
         g.vector(kDir, Math3Vector(-5, 2.5, 10));
         g.vector(kB, Math3Vector(2, -1, -4));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::NonIdentityVectorParallelism(e, kDir, kB, counter, 3, generatorTolerances(), norm);
         return answer(r, counter);
       },
       4, 2, 2,
       {"NonIdentityVectorParallelism", "NonIdentityVectorParallelism", "NonIdentityVectorParallelism",
        "VectorVectorAngleSharpness"},
       {kLinear, kLinear, kLinear, 1.0}},
      {"acute angle: never scaled",
       [](StartGeometry& g) {
         // The scalar product 3 - 2 + 0 = 1 is positive. The inequality is turned into an equation
         // by an auxiliary whose square makes up the product, which costs one unknown.
         g.vector(kDir, Math3Vector(1, 2, 0));
         g.vector(kB, Math3Vector(3, -1, 1));
       },
       [](QNT3DEquations& e, unsigned char) {
         unsigned int counter = kAux;
         unsigned int const r = QNT3DConGenEq::VectorVectorAngleSharpness(e, kDir, kB, counter, 1);
        return answer(r, counter);
       },
       1, 1, 1, {"VectorVectorAngleSharpness"}, {1.0}},
      {"obtuse angle",
       [](StartGeometry& g) {
         g.vector(kDir, Math3Vector(1, 2, 0));
         // The scalar product is -3 - 2 + 0 = -5; the last argument 0 of the call asks for this
         // sign, where 1 asks for the acute one.
         g.vector(kB, Math3Vector(-3, -1, 1));
       },
       [](QNT3DEquations& e, unsigned char) {
         unsigned int counter = kAux;
         unsigned int const r = QNT3DConGenEq::VectorVectorAngleSharpness(e, kDir, kB, counter, 0);
        return answer(r, counter);
       },
       1, 1, 1, {"VectorVectorAngleSharpness"}, {1.0}},
      {"help point of a fixed rigid set: unnamed, unscaled",
       [](StartGeometry& g) { g.point(kP, Math3Point(1, -2, 3)); },
       [](QNT3DEquations& e, unsigned char norm) {
         // A fixed set has no placement unknowns, so the index of its placement is -1 and the
         // point must equal the given local point.
         return answer(QNT3DConGenEq::HelpPointInRigidSet(e, 1, -1, kP, 0, Math3Point(1, -2, 3),
                                                          generatorTolerances(), norm));
       },
       3, 0, 0, times(3, "Null"), times(3, 1.0)},
      {"help point of a translated rigid set",
       [](StartGeometry& g) {
         // With the translation flag set, the three values at kPlane are the translation itself
         // and no rotation precedes them: (1, -2, 3) + (0.5, 1, -1) = (1.5, -1, 2).
         g.vector(kPlane, Math3Vector(0.5, 1, -1));
         g.point(kP, Math3Point(1.5, -1, 2));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::HelpPointInRigidSet(e, 0, kPlane, kP, 1, Math3Point(1, -2, 3),
                                                          generatorTolerances(), norm));
       },
       3, 0, 0, times(3, "Null"), times(3, 1.0)},
      {"help point of a free rigid set",
       [](StartGeometry& g) {
         // A quarter turn about z by rows, then the translation.
         double const rows[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
         for (unsigned int i = 0; i < 9; ++i) g.value(kPlane + i, rows[i]);
         g.vector(kPlane + 9, Math3Vector(10, 20, 30));
         // The rows turn the local point (1, -2, 3) into (2, 1, 3), and the translation (10, 20,
         // 30) then gives (12, 21, 33).
         g.point(kP, Math3Point(12, 21, 33));
       },
       [](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::HelpPointInRigidSet(e, 0, kPlane, kP, 0, Math3Point(1, -2, 3),
                                                          generatorTolerances(), norm));
       },
       3, 0, 0, times(3, "Null"), times(3, 1.0)},
      {"positive value: never scaled",
       [](StartGeometry& g) { g.value(kW, 4.0); },
       [](QNT3DEquations& e, unsigned char) {
         unsigned int counter = kAux;
         // This generator returns a pointer to its equation, which is turned into a count of 0 or
         // 1 to fit the table. The value 4 is the square of an auxiliary at 2, so the condition
         // can hold as an equation.
         bool const made = QNT3DConGenEq::VariablePositivism(e, kW, counter, generatorTolerances()) != nullptr;
        return answer(made ? 1u : 0u, counter);
       },
       1, 1, 1, {"VariablePositivism"}, {1.0}},
  };
  for (GeneratorCase const& c : cases) checkCase(c);
}

TEST_F(ConGenEqPrimitives, ParallelismSignsAreEqualOrOpposite) {
  struct Case {
    QNTAlignment alignment;
    double sigma;  // coefficient of b in a + sigma b = 0
  };
  // Alignment 2 means a - b = 0, while 3 and 1 both mean a + b = 0.
  Case const cases[] = {{2, -1.0}, {3, 1.0}, {1, 1.0}};
  for (Case const& c : cases) {
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    unsigned int counter = kAux;
    // The last argument 0 turns scaling off, so the coefficients can be compared exactly with 1
    // and sigma.
    ASSERT_EQ(QNT3DConGenEq::VectorVectorParallelism(*system, kDir, kB, c.alignment, counter, 0, tolerances_, 0), 3u);
    for (unsigned int i = 0; i < 3; ++i) {
      QNT3DEquationQuadratic const* e = quadratic(*system, i);
      EXPECT_EQ(e->getLinear(kDir + i), 1.0) << c.alignment;
      EXPECT_EQ(e->getLinear(kB + i), c.sigma) << c.alignment;
      EXPECT_EQ(e->getConstant(), 0.0);
    }
  }
  std::unique_ptr<QNT3DEquations> system = makeSystem();
  // The vectors are parallel but of different lengths, so the start of the proportion shows
  // whether it is divided by b.b: 2.5 / 0.25 = 10.
  system->setStartPoint(kDir, Math3Vector(3, 0, 4));
  system->setStartPoint(kB, Math3Vector(0.3, 0, 0.4));
  unsigned int counter = kAux;
  ASSERT_EQ(QNT3DConGenEq::VectorVectorParallelism(*system, kDir, kB, 0, counter, 0, tolerances_, 0), 3u);
  // The equation of axis i is a[i] - l b[i] = 0, so the product of l and b[i] carries -1.
  EXPECT_EQ(quadratic(*system, 1)->getQuadratic(kAux, kB + 1), -1.0);
  EXPECT_DOUBLE_EQ(system->getStartPoint(kAux), 10.0);  // (a.b) / (b.b)
}

// With the flag after the counter set, the directions cannot change, so the generator only judges
// the start vectors. It returns 1 if they already fit the alignment and 0 if not, and adds neither
// equations nor auxiliaries. A result of 1 is therefore a verdict and not a number of equations.
TEST_F(ConGenEqPrimitives, TranslationOnlyParallelismChecksTheStartVectors) {
  struct Case {
    Math3Vector a, b;
    QNTAlignment alignment;
    unsigned int result;
  };
  Math3Vector const u(0.6, 0.8, 0.0), v(0.8, -0.6, 0.0);
  // Alignment 0 accepts opposite vectors but not the perpendicular pair u, v, whose product is
  // 0.48 - 0.48 = 0. Alignment 2 wants equal vectors and 3 opposite ones; u, u fails for 1 because
  // 1 counts as opposite.
  Case const cases[] = {{u, -1.0 * u, 0, 1}, {u, u, 2, 1}, {u, -1.0 * u, 2, 0}, {u, -1.0 * u, 3, 1},
                        {u, v, 0, 0},        {u, u, 1, 0}};
  for (Case const& c : cases) {
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    system->setStartPoint(kDir, c.a);
    system->setStartPoint(kB, c.b);
    unsigned int counter = kAux;
    EXPECT_EQ(QNT3DConGenEq::VectorVectorParallelism(*system, kDir, kB, c.alignment, counter, 1, tolerances_, 1),
              c.result)
        << c.alignment;
    EXPECT_EQ(system->getNumberOfEqs(), 0);
    EXPECT_EQ(counter, kAux);
  }
}

TEST_F(ConGenEqPrimitives, DistanceZeroHasNoConstantTerm) {
  std::unique_ptr<QNT3DEquations> system = makeSystem();
  QNT3DEquationQuadratic* e = QNT3DConGenEq::PointPointDistance(*system, view(kP), view(kQ), 0.0, tolerances_, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->compress());
  EXPECT_EQ(e->getConstant(), 0.0);
  // Each axis contributes p * p - 2 p q + q * q, which gives -2 for the mixed term and 1 for a
  // square. The constant would carry the squared distance, which is 0 here.
  EXPECT_EQ(e->getQuadratic(kP, kQ), -2.0);
  EXPECT_EQ(e->getQuadratic(kQ + 2, kQ + 2), 1.0);
}

TEST_F(ConGenEqPrimitives, HelpPointOfAFreeRigidSetUsesItsRowsAndTranslation) {
  std::unique_ptr<QNT3DEquations> system = makeSystem();
  // The local coordinates 2, 3 and 5 are all different, so each can be recognised as the
  // coefficient of its own rotation value. Scaling is requested, yet the coefficients below are
  // expected unscaled.
  ASSERT_EQ(QNT3DConGenEq::HelpPointInRigidSet(*system, 0, kPlane, kP, 0, Math3Point(2, 3, 5), tolerances_, 1), 3u);
  QNT3DEquationQuadratic const* axis1 = quadratic(*system, 1);
  EXPECT_EQ(axis1->getLinear(kP + 1), -1.0);
  EXPECT_EQ(axis1->getLinear(kPlane + 10), 1.0);
  // For axis 1 the equation is -P.y + T.y + 2 r3 + 3 r4 + 5 r5 = 0. The rotation is stored by
  // rows, so row 1 starts at kPlane + 3, and the translation follows the nine values. Together
  // these are the five variables counted below.
  EXPECT_EQ(axis1->getLinear(kPlane + 3), 2.0);
  EXPECT_EQ(axis1->getLinear(kPlane + 4), 3.0);
  EXPECT_EQ(axis1->getLinear(kPlane + 5), 5.0);
  std::vector<unsigned int> present(kVariables);
  EXPECT_EQ(axis1->getPresentVariables(present.data()), 5u);
  // A set that is not fixed needs a placement index, and a fixed one still needs a point index. If
  // it is -1 the generator returns 0 and leaves the three earlier equations alone.
  EXPECT_EQ(QNT3DConGenEq::HelpPointInRigidSet(*system, 0, -1, kP, 0, Math3Point(), tolerances_, 0), 0u);
  EXPECT_EQ(QNT3DConGenEq::HelpPointInRigidSet(*system, 1, -1, -1, 0, Math3Point(), tolerances_, 0), 0u);
  EXPECT_EQ(system->getNumberOfEqs(), 3);
}

TEST_F(ConGenEqPrimitives, CrossProductOfConstantsIsAConstant) {
  std::unique_ptr<QNT3DEquations> system = makeSystem();
  system->setStartPoint(kDir, Math3Vector(1, 2, 0.5));
  system->setStartPoint(kB, Math3Vector(-0.5, 0.8, 3));
  system->setStartPoint(kC, Math3Vector(1, 1, 1));
  ASSERT_EQ(QNT3DConGenEq::VectorVectorCrossProduct(*system, kDir, kB, kC, 1, 1, 1, tolerances_, 0), 3u);
  Math3Vector const cross = Math3Vector(1, 2, 0.5) ^ Math3Vector(-0.5, 0.8, 3);
  std::vector<unsigned int> present(kVariables);
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic const* e = quadratic(*system, i);
    // With all three vectors constant the equation is reduced to cross - result, for example 5.6 -
    // 1 = 4.6 on axis 0. The 1.0 is the start value set for kC above, so it must be read before
    // the generator overwrites that start with the cross product.
    EXPECT_DOUBLE_EQ(e->getConstant(), cross.getCoord(static_cast<int>(i)) - 1.0) << i;
    EXPECT_EQ(e->getPresentVariables(present.data()), 0u) << i;
  }
  // The start of the result follows the start cross product.
  EXPECT_EQ(system->getStartPointAsVector(kC), cross);
}

TEST_F(ConGenEqPrimitives, TwoConstantVectorsGiveNoScalarProduct) {
  std::unique_ptr<QNT3DEquations> system = makeSystem();
  // With both vectors constant no unknown would be left in the equation. The generators signal
  // this by a null pointer or a count of 0 and add nothing.
  EXPECT_EQ(QNT3DConGenEq::VectorVectorScalarProduct(*system, kDir, kB, -1, 0.0, 1, 1, tolerances_, 0), nullptr);
  EXPECT_EQ(QNT3DConGenEq::VectorVectorOrthogonality(*system, kDir, kB, 1, 1, tolerances_, 0), 0u);
  EXPECT_EQ(system->getNumberOfEqs(), 0);
}

TEST_F(ConGenEqPrimitives, ViewsWithoutUnknownsFailBeforeAddingExceptTheDistance) {
  std::unique_ptr<QNT3DEquations> system = makeSystem();
  unsigned int counter = kAux;
  // An index of -1 stands for an object without unknowns. Apart from the distance, the calls must
  // detect it before they change the system or the counter, whichever argument it is.
  QNT3DConGenEqObject const none = view(-1);
  EXPECT_EQ(QNT3DConGenEq::PointLineCoincidence(*system, 0, none, view(kLine), counter, tolerances_, 0), 0u);
  EXPECT_EQ(QNT3DConGenEq::PointPointCoincidence(*system, view(kP), none, tolerances_, 0), 0u);
  EXPECT_EQ(QNT3DConGenEq::PointPlaneCoincidence(*system, none, view(kPlane), 0, tolerances_, 0), nullptr);
  EXPECT_FALSE(QNT3DConGenEq::InitPoint(view(kAux), view(kP), none, *system, tolerances_));
  EXPECT_EQ(system->getNumberOfEqs(), 0);
  EXPECT_EQ(counter, kAux);
  // The distance appends its equation first; the empty equation stays.
  EXPECT_EQ(QNT3DConGenEq::PointPointDistance(*system, none, view(kQ), 1.0, tolerances_, 0), nullptr);
  EXPECT_EQ(system->getNumberOfEqs(), 1);
}

TEST_F(ConGenEqPrimitives, StartValuesOfAuxiliaries) {
  QNT3DTolerances const t = tolerances_;
  // The proportion of a = l b; 1.0 for a b shorter than the linear tolerance.
  EXPECT_DOUBLE_EQ(QNT3DConGenEq::CalcStartPointForVecProportionality(Math3Vector(2, 4, 0), Math3Vector(1, 2, 0), t), 2.0);
  // Dividing by such a short vector would give 2e-6 / 1e-12 = 2e6 as the start, so the function
  // falls back to 1.0.
  EXPECT_EQ(QNT3DConGenEq::CalcStartPointForVecProportionality(Math3Vector(2, 4, 0), Math3Vector(1e-6, 0, 0), t), 1.0);

  struct Case {
    Math3Vector a, b;
    double sigma, start;
  };
  // The sign -1 asks for an acute angle and 1 for an obtuse one. If the scalar product has the
  // sign asked for, the start is the root of its size, so 4 gives 2. A zero product or one of the
  // wrong sign has no usable root and gives 1.0.
  Case const cases[] = {
      {Math3Vector(1, 0, 0), Math3Vector(0, 1, 0), -1.0, 1.0},  // perpendicular
      {Math3Vector(2, 0, 0), Math3Vector(2, 1, 0), -1.0, 2.0},  // acute as asked: sqrt(4)
      {Math3Vector(2, 0, 0), Math3Vector(-2, 1, 0), 1.0, 2.0},  // obtuse as asked
      {Math3Vector(2, 0, 0), Math3Vector(-2, 1, 0), -1.0, 1.0}, // the wrong sign
  };
  for (Case const& c : cases) {
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    system->setStartPoint(kDir, c.a);
    system->setStartPoint(kB, c.b);
    EXPECT_DOUBLE_EQ(QNT3DConGenEq::CalcStartPointForVectorVectorAngleSharpness(kDir, kB, *system, c.sigma), c.start);
  }

  std::unique_ptr<QNT3DEquations> system = makeSystem();
  // A negative value has no real root, so the auxiliary starts at 0. The second call, with 2.25,
  // starts at 1.5 and takes the next index, because the same counter is carried on.
  system->setStartPoint(kW, -4.0);
  unsigned int counter = kAux;
  ASSERT_NE(QNT3DConGenEq::VariablePositivism(*system, kW, counter, t), nullptr);
  EXPECT_EQ(system->getStartPoint(kAux), 0.0);
  system->setStartPoint(kW, 2.25);
  ASSERT_NE(QNT3DConGenEq::VariablePositivism(*system, kW, counter, t), nullptr);
  EXPECT_EQ(system->getStartPoint(kAux + 1), 1.5);
  EXPECT_EQ(counter, kAux + 2);
}

TEST_F(ConGenEqPrimitives, LeviCivitaSymbol) {
  struct Case {
    unsigned int i, j, k;
    double value;
  };
  // Cyclic orders of 0, 1, 2 give 1 and the reversed orders -1. A repeated index or one above 2
  // gives 0, so the function needs no range check by its caller.
  Case const cases[] = {{0, 1, 2, 1.0},  {1, 2, 0, 1.0},  {2, 0, 1, 1.0}, {2, 1, 0, -1.0}, {1, 0, 2, -1.0},
                        {0, 2, 1, -1.0}, {0, 0, 1, 0.0},  {1, 1, 1, 0.0}, {3, 0, 1, 0.0},  {0, 1, 5, 0.0}};
  for (Case const& c : cases)
    EXPECT_EQ(QNT3DConGenEq::LeviCivitaSimbol(c.i, c.j, c.k), c.value) << c.i << c.j << c.k;
}

TEST_F(ConGenEqPrimitives, FixVectorTurnsTheVectorIntoItsStartValue) {
  std::unique_ptr<QNT3DEquations> system = makeSystem();
  system->setStartPoint(kLine, Math3Point(1, 1, 1));
  system->setStartPoint(kDir, Math3Vector(0.6, 0.8, 0));
  system->setStartPoint(kP, Math3Point(4, 5, 6));
  unsigned int counter = kAux;
  ASSERT_EQ(QNT3DConGenEq::PointLineCoincidence(*system, 0, view(kP), view(kLine), counter, tolerances_, 0), 3u);
  // The arguments 1 and 2 select the second and the third equation. The start direction must be
  // set before this call, as its values replace the unknowns.
  QNT3DConGenEq::FixVector(*system, 1, 2, kDir);
  std::vector<double> x = genericPoint();
  // Equal to x except for the direction, which takes its start values. If a fixed equation gives
  // the same result at both points, it no longer depends on the direction.
  std::vector<double> atStart = x;
  for (unsigned int i = 0; i < 3; ++i) atStart[kDir + i] = system->getStartPoint(kDir + i);
  for (unsigned int q = 0; q < 3; ++q) {
    QNT3DEquation const* e = system->getEquation(q);
    // Equation q contains only component q of the direction, so that is the one to look for.
    EXPECT_EQ(e->isPresent(kDir + q), q == 0) << q;  // the first equation was left alone
    if (q > 0)
      EXPECT_NEAR(e->eval(x.data()), e->eval(atStart.data()), 1e-12);
  }
  // The direction component is replaced by its start value 0.8, which leaves P.y - L.y - 0.8 t
  // with the auxiliary t still free.
  EXPECT_NEAR(system->getEquation(1)->eval(x.data()),
              x[kP + 1] - x[kLine + 1] - 0.8 * x[kAux], 1e-12);
}

}  // namespace
