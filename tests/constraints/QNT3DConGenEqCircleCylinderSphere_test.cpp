/*
 * Runs the equation generators for circles, cylinders and spheres and checks what they add to an
 * equation system. Small factories return a geometry setup, which writes start values at fixed
 * unknown indices, and a generator call, which reads the same indices, so the two must agree on
 * the layout constants. The first fixture compares kinds, order and scale factors of the equations
 * with tables. The second looks into single equations and start points, and the third solves the
 * systems and measures the distance reached.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GeneratorTestSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "foundation/QNT3DCircleCylinderDistance.h"
#include "model/QNT3DIntVariable.h"

namespace {

// Layout: a point P at 0, a help point H at 3, a line at 6, a direction vector at 12, the
// circle, cylinder or sphere at 24 (normal or axis at 27), its radius unknown at 30, a value
// unknown at 31.
constexpr unsigned int kP = 0, kH = 3, kLine = 6, kVector = 12, kCurved = 24, kRadius = 30, kW = 31;

QNT3DTolerances const tol = generatorTolerances();

// A circle or cylinder about z through the origin (a sphere at the origin), radius 2, the point P and,
// when given, H with the vector at kVector = H - P.
GeometrySetup curved(Math3Point const& p, Math3Point const* h = nullptr) {
  // The point is copied here because the returned lambda runs later, when the caller's pointer may
  // no longer be valid. The lambda captures the copy and the flag by value, not the pointer.
  Math3Point const help = h != nullptr ? *h : Math3Point();
  bool const withHelp = h != nullptr;
  return [=](StartGeometry& g) {
    g.line(kCurved, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    g.value(kRadius, 2.0);
    // Matches the one row over this setup that makes the distance an unknown, sphereDistance(3.0,
    // 0, true): P = (3, 0, 4) is 5 from the centre, and 5 - 2 = 3.
    g.value(kW, 3.0);
    g.point(kP, p);
    if (withHelp) {
      g.point(kH, help);
      g.vector(kVector, help - p);
    }
  };
}

// The curved object that the setups below and above place at kCurved. An index of -1 means a
// constant radius; with free set, the radius is unknown 30, whose start value 2 agrees with the
// value passed here.
QNT3DConGenEqObject radius2(bool free = false) { return curvedView(kCurved, 2.0, free ? long(kRadius) : -1L); }

GeneratorCall onCircle(double radius, bool free) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    return answer(QNT3DConGenEq::PointCircleCoincindence(
        e, view(kP), curvedView(kCurved, radius, free ? long(kRadius) : -1L), 0, tol, norm));
  };
}

// The auxiliary unknowns are chosen by the caller instead of being drawn from a counter: a point
// on the axis at kAux and one scalar at kAux + 3. That is why answer gets no counter here.
GeneratorCall onCylinder(double radius, bool free) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    return answer(QNT3DConGenEq::PointCylinderCoincidence(
        e, view(kP), curvedView(kCurved, radius, free ? long(kRadius) : -1L), view(kAux), kAux + 3, 0, tol, norm));
  };
}

GeneratorCall onSphere(double radius) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    return answer(QNT3DConGenEq::PointSphereCoincidence(e, view(kP), curvedView(kCurved, radius), tol, norm));
  };
}

// H and the vector H - P are unknowns supplied by the setup, so the setup must have been made with
// a help point. Further unknowns come from the counter, which the generator advances by reference
// and which is passed on to answer.
GeneratorCall projectionToCylinder(QNTProjectionMode mode, bool free = false, unsigned char t = 0) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    unsigned int counter = kAux, a = 0, f = 0;
    unsigned int const r = QNT3DConGenEq::PointIsProjectionToCylinder(e, view(kP), radius2(free), view(kH), kVector,
                                                                      counter, &a, &f, mode, t, tol, norm);
    // The generator reports where it placed its radial vector and the foot point on the axis. They
    // must be the first two triples drawn from the counter, in this order.
    EXPECT_EQ(a, kAux);
    EXPECT_EQ(f, kAux + 3);
    return answer(r, counter);
  };
}

GeneratorCall projectionToCircle(QNTProjectionMode mode, unsigned char t = 0) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    unsigned int counter = kAux;
    unsigned int const r = QNT3DConGenEq::PointIsProjectionToCircle(e, view(kP), radius2(), view(kH), kVector, counter,
                                                                    mode, t, tol, norm);
    return answer(r, counter);
  };
}

// Like the cylinder projection but without a foot point, since the sphere's centre takes its
// place; only the index of the radial vector is reported.
GeneratorCall projectionToSphere(QNTProjectionMode mode, bool free = false) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    unsigned int counter = kAux, a = 0;
    unsigned int const r = QNT3DConGenEq::PointIsProjectionToSphere(e, view(kP), radius2(free), view(kH), kVector,
                                                                    counter, &a, mode, 0, tol, norm);
    EXPECT_EQ(a, kAux);
    return answer(r, counter);
  };
}

// No help point is passed, unlike in the projections: the generator draws its own from the
// counter. It is the first triple, at kAux, where HelpPointStarts reads it.
GeneratorCall cylinderDistance(double d, QNTOrientation orientation) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    unsigned int counter = kAux;
    unsigned int const r = QNT3DConGenEq::PointCylinderDistanceWWBox(e, view(kP), radius2(), counter, d, nullptr,
                                                                     orientation, 0, tol, norm);
    return answer(r, counter);
  };
}

// With variable set, the distance is unknown kW instead of the constant d. The value d is passed
// in both cases, and the setup starts kW at 3, so a row with a variable distance should use 3 to
// stay consistent with its start.
GeneratorCall sphereDistance(double d, QNTOrientation orientation, bool variable = false) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    QNT3DIntVariable const w(e.getContextOptions(), d, 0, kW);
    unsigned int counter = kAux;
    unsigned int const r = QNT3DConGenEq::PointSphereDistanceWWBox(e, view(kP), radius2(), counter, d,
                                                                   variable ? &w : nullptr, orientation, 0, tol, norm);
    return answer(r, counter);
  };
}

// The first auxiliary index goes in by value here, so there is no advanced counter to report. The
// side is chosen by a projection mode, not by an orientation as for cylinders and spheres.
GeneratorCall circleDistance(QNTProjectionMode mode, double d) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    return answer(
        QNT3DConGenEq::PointCircleDistanceWithWBox(e, 0, view(kP), radius2(), kAux, mode, d, nullptr, tol, norm));
  };
}

// The circle of radius 2 about z and a line.
GeometrySetup lineAndCircle(Math3Point const& p, Math3Vector const& u) {
  return [=](StartGeometry& g) {
    g.line(kCurved, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    g.line(kLine, p, u);
    // Equals the distance of the one row that passes a variable to lineCircle, lineCircle(1.0, 1,
    // true).
    g.value(kW, 1.0);
  };
}

// A value of 1 for t means that the directions are constant, 0 that they are free unknowns. The
// choice changes the number of equations: the same line gives 26 with t = 0 and 22 with t = 1 in
// LineCircleDistances.
GeneratorCall lineCircle(double d, unsigned char t, bool variable = false) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    QNT3DIntVariable const w(e.getContextOptions(), d, 0, kW);
    unsigned int counter = kAux;
    unsigned int const r = QNT3DConGenEq::LineCircleMinimalDistance(e, view(kLine), radius2(), counter,
                                                                    variable ? &w : nullptr, d, t, tol, norm);
    return answer(r, counter);
  };
}

// Expands runs in the order given: {{3, "A"}, {1, "B"}} becomes A, A, A, B. Position i stands for
// equation i, so the runs must follow the order in which the generator adds its equations.
std::vector<std::string> names(std::initializer_list<std::pair<unsigned int, char const*>> runs) {
  std::vector<std::string> all;
  for (auto const& run : runs) all = all + times(run.first, run.second);
  return all;
}

// The counterpart of names for scale factors. Its runs may be cut differently, since neighbouring
// equations of different kinds can share a factor, but the totals must agree.
std::vector<double> factors(std::initializer_list<std::pair<unsigned int, double>> runs) {
  std::vector<double> all;
  for (auto const& run : runs) all = all + times(run.first, run.second);
  return all;
}

class ConGenEqCircleCylinderSphere : public GeneratorFixture {};

// The start points lie on their shapes: 1.2^2 + 1.6^2 = 4 = 2^2, with z = 0 for the circle and an
// arbitrary z = 7 for the cylinder. At radius 0 the circle and the sphere shrink to their centre
// and the cylinder to its axis, and linear coincidences replace the quadratic distance equation.
TEST_F(ConGenEqCircleCylinderSphere, Coincidences) {
  // The circle's degenerate row uses 1e-5 and not 0, which shows that a radius this small is
  // already treated as zero. A free radius changes the circle's distance equation to an unscaled
  // one with factor 1, but leaves the cylinder's equations as they are.
  GeneratorCase const cases[] = {
      {"on a circle",
       curved(Math3Point(1.2, 1.6, 0)),
       onCircle(2.0, false),
       2,
       0,
       0,
       {"OrthogonalityToPointDifference", "PointPointDistance"},
       {kLinear, squared(2.0)}},
      {"on a circle of radius 0: at its centre", curved(Math3Point(0, 0, 0)), onCircle(1e-5, false), 4, 0, 0,
       names({{1, "OrthogonalityToPointDifference"}, {3, "PointPointCoincidence"}}), times(4, kLinear)},
      {"on a circle of free radius",
       curved(Math3Point(1.2, 1.6, 0)),
       onCircle(2.0, true),
       2,
       0,
       0,
       {"OrthogonalityToPointDifference", "PointPointDistanceWithWBox"},
       {kLinear, 1.0}},
      {"on a cylinder", curved(Math3Point(1.2, 1.6, 7)), onCylinder(2.0, false), 5, 0, 4,
       names({{3, "PointLineCoincidence"}, {1, "OrthogonalityToPointDifference"}, {1, "PointPointDistanceWithWBox"}}),
       factors({{3, kLinear}, {1, footFactor(2.0)}, {1, squared(2.0)}})},
      {"on a cylinder of free radius: the radius value", curved(Math3Point(1.2, 1.6, 7)), onCylinder(2.0, true), 5, 0,
       4,
       names({{3, "PointLineCoincidence"}, {1, "OrthogonalityToPointDifference"}, {1, "PointPointDistanceWithWBox"}}),
       factors({{3, kLinear}, {1, footFactor(2.0)}, {1, squared(2.0)}})},
      {"on a cylinder of radius 0: on its axis", curved(Math3Point(0, 0, 7)), onCylinder(0.0, false), 3, 0, 1,
       times(3, "PointLineCoincidence"), times(3, kLinear)},
      {"on a sphere", curved(Math3Point(1.2, 0, 1.6)), onSphere(2.0), 1, 0, 0, {"PointPointDistance"}, {squared(2.0)}},
      {"on a sphere of radius 0", curved(Math3Point(0, 0, 0)), onSphere(0.0), 3, 0, 0,
       times(3, "PointPointCoincidence"), times(3, kLinear)},
  };
  for (GeneratorCase const& c : cases) checkCase(c);
}

TEST_F(ConGenEqCircleCylinderSphere, Projections) {
  // The projections of the start points used below. Seen from the axis, (5, 0, 1) lies along x, so
  // the cylinder is met at x = 2 and x = -2 with z kept. For the sphere, (3, 0, 4) has length 5,
  // and scaling by 2/5 gives (1.2, 0, 1.6).
  Math3Point const nearCylinder(2, 0, 1), farCylinder(-2, 0, 1), nearCircle(2, 0, 0), onSphere(1.2, 0, 1.6);
  // Fifteen equations: the foot point on the axis, a radial vector with the length of the radius
  // and orthogonal to the axis, the link to P, the choice of side, and the parallelism that keeps
  // the projection direction radial. The circle and sphere lists follow the same idea with other
  // steps.
  std::vector<std::string> const cylinder = names({{3, "PointLineCoincidence"},
                                                   {3, "PointPointDifference"},
                                                   {1, "VectorLength"},
                                                   {1, "VectorVectorOrthogonality"},
                                                   {3, "PointPointDifference"},
                                                   {1, "VectorVectorAngleSharpness"},
                                                   {3, "NonIdentityVectorParallelism"}});
  std::vector<double> const cylinderFactors =
      factors({{6, kLinear}, {1, squared(2.0)}, {1, kAngular}, {3, kLinear}, {1, 1.0}, {3, kLinear}});
  std::vector<std::string> const circle = names({{3, "PointPointDifference"},
                                                 {1, "VectorLength"},
                                                 {1, "VectorVectorOrthogonality"},
                                                 {3, "VectorVectorCrossProduct"},
                                                 {1, "VectorVectorOrthogonality"},
                                                 {3, "PointPointDifference"},
                                                 {1, "VectorVectorAngleSharpness"}});
  std::vector<double> const circleFactors =
      factors({{3, kLinear}, {1, squared(2.0)}, {5, kAngular}, {3, kLinear}, {1, 1.0}});
  std::vector<std::string> const sphere = names({{3, "PointPointDifference"},
                                                 {1, "VectorLength"},
                                                 {3, "PointPointDifference"},
                                                 {1, "VectorVectorAngleSharpness"},
                                                 {3, "NonIdentityVectorParallelism"}});
  std::vector<double> const sphereFactors =
      factors({{3, kLinear}, {1, squared(2.0)}, {3, kLinear}, {1, 1.0}, {3, kLinear}});
  // The either mode leaves out just the sharpness equation, the one that picks the near or far
  // side. Its index follows from the runs before it: 3 + 3 + 1 + 1 + 3 = 11 for the cylinder, 12
  // for the circle and 7 for the sphere. The name and the factor must be removed at the same
  // index.
  auto without = [](std::vector<std::string> texts, unsigned int i) {
    texts.erase(texts.begin() + i);
    return texts;
  };
  auto withoutFactor = [](std::vector<double> values, unsigned int i) {
    values.erase(values.begin() + i);
    return values;
  };
  // A free radius alters one factor only, that of the VectorLength equation, which drops from
  // squared(2.0) to 1. The index must therefore hit that equation: 6 for the cylinder and 3 for
  // the sphere.
  auto freeRadius = [](std::vector<double> values, unsigned int i) {
    values[i] = 1.0;
    return values;
  };
  GeneratorCase const cases[] = {
      {"cylinder, near", curved(Math3Point(5, 0, 1), &nearCylinder), projectionToCylinder(QNTProjectionNear), 15, 12,
       12, cylinder, cylinderFactors},
      {"cylinder, far", curved(Math3Point(5, 0, 1), &farCylinder), projectionToCylinder(QNTProjectionFar), 15, 12, 12,
       cylinder, cylinderFactors},
      {"cylinder, either", curved(Math3Point(5, 0, 1), &nearCylinder), projectionToCylinder(QNTProjectionEither), 14,
       11, 11, without(cylinder, 11), withoutFactor(cylinderFactors, 11)},
      {"cylinder of free radius", curved(Math3Point(5, 0, 1), &nearCylinder),
       projectionToCylinder(QNTProjectionNear, true), 15, 12, 12, cylinder, freeRadius(cylinderFactors, 6)},
      {"circle, near", curved(Math3Point(5, 0, 3), &nearCircle), projectionToCircle(QNTProjectionNear), 13, 10, 10,
       circle, circleFactors},
      {"circle, either", curved(Math3Point(5, 0, 3), &nearCircle), projectionToCircle(QNTProjectionEither), 12, 9, 9,
       without(circle, 12), withoutFactor(circleFactors, 12)},
      {"sphere, near", curved(Math3Point(3, 0, 4), &onSphere), projectionToSphere(QNTProjectionNear), 11, 8, 8, sphere,
       sphereFactors},
      {"sphere, either", curved(Math3Point(3, 0, 4), &onSphere), projectionToSphere(QNTProjectionEither), 10, 7, 7,
       without(sphere, 7), withoutFactor(sphereFactors, 7)},
      {"sphere of free radius", curved(Math3Point(3, 0, 4), &onSphere), projectionToSphere(QNTProjectionNear, true), 11,
       8, 8, sphere, freeRadius(sphereFactors, 3)},
  };
  for (GeneratorCase const& c : cases) checkCase(c);
}

TEST_F(ConGenEqCircleCylinderSphere, DistancesToSurfacesAndCircles) {
  // The opening shared by the distance generators in this test: the vector from P to the help
  // point, then its length, which is the requested distance. The projection of P onto the surface
  // or circle follows.
  std::vector<std::string> const toHelp = names({{3, "PointPointDifference"}, {1, "VectorLength"}});
  // After the four opening equations come the same fifteen as in the cylinder projection with a
  // side, 4 + 15 = 19. An orientation adds one more sharpness equation at the end, giving 20. For
  // the sphere the sums are 4 + 11 = 15 and 16.
  std::vector<std::string> const cylinder = toHelp + names({{3, "PointLineCoincidence"},
                                                            {3, "PointPointDifference"},
                                                            {1, "VectorLength"},
                                                            {1, "VectorVectorOrthogonality"},
                                                            {3, "PointPointDifference"},
                                                            {1, "VectorVectorAngleSharpness"},
                                                            {3, "NonIdentityVectorParallelism"}});
  std::vector<double> const cylinderFactors = factors({{3, kLinear},
                                                       {1, squared(3.0)},
                                                       {6, kLinear},
                                                       {1, squared(2.0)},
                                                       {1, kAngular},
                                                       {3, kLinear},
                                                       {1, 1.0},
                                                       {3, kLinear}});
  std::vector<std::string> const sphere = toHelp + names({{3, "PointPointDifference"},
                                                          {1, "VectorLength"},
                                                          {3, "PointPointDifference"},
                                                          {1, "VectorVectorAngleSharpness"},
                                                          {3, "NonIdentityVectorParallelism"}});
  std::vector<double> const sphereFactors =
      factors({{3, kLinear}, {1, squared(3.0)}, {3, kLinear}, {1, squared(2.0)}, {3, kLinear}, {1, 1.0}, {3, kLinear}});
  std::vector<std::string> const sharp = {"VectorVectorAngleSharpness"};
  std::vector<double> const unscaled = {1.0};
  // The circle's list holds no sharpness equation of its own, 4 + 12 = 16, so the either mode is
  // the bare list and the near mode appends one to make 17.
  std::vector<std::string> const circle = toHelp + names({{3, "PointPointDifference"},
                                                          {1, "VectorLength"},
                                                          {1, "VectorVectorOrthogonality"},
                                                          {3, "VectorVectorCrossProduct"},
                                                          {1, "VectorVectorOrthogonality"},
                                                          {3, "PointPointDifference"}});
  // From (5, 0, 3) to the nearest circle point (2, 0, 0): 3^2 + 3^2 = 18.
  double const toCircle = std::sqrt(18.0);
  std::vector<double> const circleFactors =
      factors({{3, kLinear}, {1, squared(toCircle)}, {3, kLinear}, {1, squared(2.0)}, {5, kAngular}, {3, kLinear}});
  // The start points fit the requested distances: 5 - 2 = 3 for the cylinder and for the sphere.
  // The last row is the exception. Its help point starts at (-2, 0, 0), which is sqrt(58) from P
  // instead of sqrt(18), so its distance equation cannot hold at the start; it is also the one row
  // that ends in false.
  GeneratorCase const cases[] = {
      {"cylinder, either side", curved(Math3Point(5, 0, 1)), cylinderDistance(3.0, 0), 19, 18, 18, cylinder,
       cylinderFactors},
      {"cylinder, outside", curved(Math3Point(5, 0, 1)), cylinderDistance(3.0, 2), 20, 19, 19, cylinder + sharp,
       cylinderFactors + unscaled},
      {"sphere, either side", curved(Math3Point(3, 0, 4)), sphereDistance(3.0, 0), 15, 14, 14, sphere, sphereFactors},
      {"sphere, outside", curved(Math3Point(3, 0, 4)), sphereDistance(3.0, 2), 16, 15, 15, sphere + sharp,
       sphereFactors + unscaled},
      {"sphere, a variable distance", curved(Math3Point(3, 0, 4)), sphereDistance(3.0, 0, true), 15, 14, 14, sphere,
       [&] {
         std::vector<double> f = sphereFactors;
         // Index 3 is the length equation behind the three differences, the one that carries the
         // distance. Once the distance is an unknown, the scaling by squared(3.0) gives way to 1.
         f[3] = 1.0;
         return f;
       }()},
      {"circle, either side", curved(Math3Point(5, 0, 3)), circleDistance(QNTProjectionEither, toCircle), 16, 0, 15,
       circle, circleFactors},
      {"circle, near: the help point starts on the far side", curved(Math3Point(5, 0, 3)),
       circleDistance(QNTProjectionNear, toCircle), 17, 0, 16, circle + sharp, circleFactors + unscaled, nullptr,
       false},
  };
  for (GeneratorCase const& c : cases) checkCase(c);
}

TEST_F(ConGenEqCircleCylinderSphere, LineCircleDistances) {
  // The line x = 5, z = 1 runs parallel to the circle's plane; its nearest circle point is (2, 0, 0).
  GeometrySetup const across = lineAndCircle(Math3Point(5, -1, 1), Math3Vector(0, 1, 0));
  // From (2, 0, 0) to (5, 0, 1): 3^2 + 1^2 = 10.
  double const d = std::sqrt(10.0);
  // The 21 equations common to the rows whose line is not along the axis. They tie a point on the
  // line and a point on the circle to a connecting vector of length d and state its orthogonality
  // conditions; what each row appends to them depends on how much is known about the directions.
  std::vector<std::string> const stationary = names({{3, "PointLineCoincidence"},
                                                     {3, "PointPointDifference"},
                                                     {1, "VectorLength"},
                                                     {3, "PointPointDifference"},
                                                     {1, "VectorLength"},
                                                     {1, "VectorVectorOrthogonality"},
                                                     {3, "VectorVectorCrossProduct"},
                                                     {2, "VectorVectorOrthogonality"},
                                                     {3, "PointPointDifference"},
                                                     {1, "VectorVectorAngleSharpness"}});
  // The stationary part's factors for a distance d.
  auto stationaryFactors = [](double distance) {
    return factors(
        {{6, kLinear}, {1, squared(distance)}, {3, kLinear}, {1, squared(2.0)}, {6, kAngular}, {3, kLinear}, {1, 1.0}});
  };
  // The tail for free directions, where the line's position relative to the circle's plane is not
  // fixed: 21 + 5 = 26. With constant directions the case is settled beforehand, so a parallel
  // line needs one extra equation (22) and a slanted one three (24).
  std::vector<std::string> const signs = names({{3, "VectorVectorScalarProduct"}, {2, "Null"}});
  std::vector<double> const signFactors = {kLinear, kLinear, kAngular, 1.0, 1.0};
  // The line through (4.4, 0, -1.8) along (0.6, 0, 0.8) is 3 from (2, 0, 0), the segment along
  // the circle's radial plane and orthogonal to the line.
  GeometrySetup const slanted = lineAndCircle(Math3Point(4.4, 0, -1.8), Math3Vector(0.6, 0, 0.8));
  // A line parallel to the axis at distance a from the centre is |a - 2| from the circle. For d =
  // 5 only a = 7 is possible, so a single centre distance remains. For d = 1 both a = 3 and a = 1
  // are possible, which takes two further equations. In the last row the generator returns 0 after
  // its three coincidence equations have been added, so a result of 0 does not mean an unchanged
  // system.
  GeneratorCase const cases[] = {
      {"free directions", across, lineCircle(d, 0), 26, 25, 25, stationary + signs, stationaryFactors(d) + signFactors},
      {"constant directions, the line parallel to the plane", across, lineCircle(d, 1), 22, 21, 21,
       stationary + std::vector<std::string>{"VectorVectorAngleSharpness"},
       stationaryFactors(d) + std::vector<double>{1.0}},
      {"constant directions, a slanted line", slanted, lineCircle(3.0, 1), 24, 23, 23,
       stationary + names({{2, "VectorVectorScalarProduct"}, {1, "Null"}}),
       stationaryFactors(3.0) + std::vector<double>{kLinear, kLinear, 1.0}},
      {"the line along the axis beyond the radius", lineAndCircle(Math3Point(7, 0, 0), Math3Vector(0, 0, 1)),
       lineCircle(5.0, 1), 1, 3, 4,
       names({{3, "PointLineCoincidence"}, {1, "OrthogonalityToPointDifference"}, {1, "PointPointDistanceWithWBox"}}),
       factors({{3, kLinear}, {1, footFactor(7.0)}, {1, squared(7.0)}})},
      {"the line along the axis within the radius", lineAndCircle(Math3Point(3, 0, 0), Math3Vector(0, 0, 1)),
       lineCircle(1.0, 1), 7, 6, 6,
       names({{3, "PointLineCoincidence"},
              {1, "OrthogonalityToPointDifference"},
              {1, "PointPointDistanceWithWBox"},
              {2, "Null"}}),
       factors({{3, kLinear}, {1, footFactor(1.0)}, {1, squared(1.0)}, {1, 1.0}, {1, squared(1.0)}})},
      {"the line along the axis, a variable distance: the centre on the line, failure",
       lineAndCircle(Math3Point(0, 0, 0), Math3Vector(0, 0, 1)), lineCircle(1.0, 1, true), 0, 4, 1,
       times(3, "PointLineCoincidence"), times(3, kLinear)},
  };
  for (GeneratorCase const& c : cases) checkCase(c);
}

}  // namespace

namespace {

class ConGenEqCurvedEdges : public GeneratorFixture {};

// Tells whether some equation refers to an unknown in the half-open range from first to first +
// count. For example, kCurved + 3 with 3 covers 27, 28 and 29, the normal or axis.
bool usesAny(QNT3DEquations const& system, unsigned int first, unsigned int count) {
  // Sized for all unknowns, because an equation may name any number of them; the call returns how
  // many entries it filled.
  std::vector<unsigned int> present(kVariables);
  for (int i = 0; i < system.getNumberOfEqs(); ++i) {
    unsigned int const n = system.getEquation(static_cast<unsigned int>(i))->getPresentVariables(present.data());
    for (unsigned int k = 0; k < n; ++k)
      if (present[k] >= first && present[k] < first + count) return true;
  }
  return false;
}

// With constant directions the axis or normal enters every equation as its start value.
TEST_F(ConGenEqCurvedEdges, TranslationOnlyProjectionsFixTheAxis) {
  Math3Point const nearCylinder(2, 0, 1), nearCircle(2, 0, 0);
  struct Case {
    char const* name;
    Math3Point p;
    Math3Point const* h;
    GeneratorCall call;
    unsigned int result;
  };
  Case const cases[] = {
      {"cylinder", Math3Point(5, 0, 1), &nearCylinder, projectionToCylinder(QNTProjectionNear, false, 1), 15},
      {"circle", Math3Point(5, 0, 3), &nearCircle, projectionToCircle(QNTProjectionNear, 1), 13},
  };
  for (Case const& c : cases) {
    GeneratorRun outcome;
    std::unique_ptr<QNT3DEquations> system = run(curved(c.p, c.h), c.call, 1, outcome);
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_FALSE(usesAny(*system, kCurved + 3, 3)) << c.name;
    // The missing axis unknowns alone would not show that the right constants took their place. H
    // is the true projection of P, so the equations vanish at the start only if the axis went in
    // as (0, 0, 1).
    std::vector<double> const x = startValues(*system);
    for (int i = 0; i < system->getNumberOfEqs(); ++i)
      EXPECT_NEAR(system->getEquation(static_cast<unsigned int>(i))->eval(x.data()), 0.0, 1e-9) << c.name << " " << i;
  }
  // For a line and a circle both directions must disappear from the equations: the circle's normal
  // at 27 to 29 and the line's direction at 9 to 11.
  GeneratorRun outcome;
  std::unique_ptr<QNT3DEquations> system =
      run(lineAndCircle(Math3Point(4.4, 0, -1.8), Math3Vector(0.6, 0, 0.8)), lineCircle(3.0, 1), 0, outcome);
  EXPECT_EQ(outcome.result, 24u);
  EXPECT_FALSE(usesAny(*system, kCurved + 3, 3));
  EXPECT_FALSE(usesAny(*system, kLine + 3, 3));
}

// The start value of the radius unknown equals the value in the view, so looking at results alone
// would not tell the two apart. The test therefore checks whether unknown 30 occurs in the
// equations.
TEST_F(ConGenEqCurvedEdges, CoincidencesTakeTheRadiusValueOnCylindersAndSpheres) {
  GeneratorRun outcome;
  std::unique_ptr<QNT3DEquations> system = run(curved(Math3Point(1.2, 1.6, 7)), onCylinder(2.0, true), 0, outcome);
  EXPECT_EQ(outcome.result, 5u);
  EXPECT_FALSE(usesAny(*system, kRadius, 1));
  // Called directly because onSphere offers no free radius.
  system = run(
      curved(Math3Point(1.2, 0, 1.6)),
      [](QNT3DEquations& e, unsigned char norm) {
        return answer(QNT3DConGenEq::PointSphereCoincidence(e, view(kP), radius2(true), tol, norm));
      },
      0, outcome);
  EXPECT_EQ(outcome.result, 1u);
  EXPECT_FALSE(usesAny(*system, kRadius, 1));
  // A circle's free radius is its unknown: |P - C|^2 - x[r]^2.
  system = run(curved(Math3Point(1.2, 1.6, 0)), onCircle(2.0, true), 0, outcome);
  // Equation 0 is the orthogonality to the normal, so the distance is equation 1. Its constant
  // must be 0, otherwise the radius value would enter in addition to the unknown.
  QNT3DEquationQuadratic const* distance = quadratic(*system, 1);
  EXPECT_EQ(distance->getQuadratic(kRadius, kRadius), -1.0);
  EXPECT_EQ(distance->getConstant(), 0.0);
}

// The start help point of the near mode is the far one, and that of an inside distance too.
TEST_F(ConGenEqCurvedEdges, HelpPointStarts) {
  struct Case {
    char const* name;
    Math3Point p;
    GeneratorCall call;
    // First of the three unknowns of the help point. The circle generator places another triple
    // before it, hence kAux + 3 there and kAux for the cylinder and sphere.
    unsigned int help;
    Math3Point start;
  };
  // The expected points are P scaled radially to radius 2, or the mirrored point: (0.3, 0, 0.4)
  // has length 0.5, so its near point is (1.2, 0, 1.6) and the inside row expects the opposite
  // one. The circle's far mode likewise starts at the near point. Nothing is solved here, so the
  // distance of 1 in the circle rows need not fit P.
  Case const cases[] = {
      {"circle, near", Math3Point(5, 0, 3), circleDistance(QNTProjectionNear, 1.0), kAux + 3, Math3Point(-2, 0, 0)},
      {"circle, far", Math3Point(5, 0, 3), circleDistance(QNTProjectionFar, 1.0), kAux + 3, Math3Point(2, 0, 0)},
      {"cylinder, outside", Math3Point(5, 0, 1), cylinderDistance(3.0, 2), kAux, Math3Point(2, 0, 1)},
      {"cylinder, inside", Math3Point(1, 0, 1), cylinderDistance(1.0, 3), kAux, Math3Point(-2, 0, 1)},
      {"sphere, outside", Math3Point(3, 0, 4), sphereDistance(3.0, 2), kAux, Math3Point(1.2, 0, 1.6)},
      {"sphere, inside", Math3Point(0.3, 0, 0.4), sphereDistance(1.5, 3), kAux, Math3Point(-1.2, 0, -1.6)},
  };
  for (Case const& c : cases) {
    GeneratorRun outcome;
    std::unique_ptr<QNT3DEquations> system = run(curved(c.p), c.call, 0, outcome);
    EXPECT_GT(outcome.result, 0u) << c.name;
    Math3Point const start = system->getStartPointAsPoint(c.help);
    EXPECT_NEAR(start.getDistanceTo(c.start), 0.0, 1e-12) << c.name;
  }
}

// An inside distance asks a.e >= 0 of the radial vector and H - P, an outside one a.e <= 0.
TEST_F(ConGenEqCurvedEdges, OrientationsSignTheLastEquation) {
  struct Case {
    QNTOrientation orientation;
    double square;  // the coefficient of the sign unknown's square
  };
  Case const cases[] = {{2, 1.0}, {3, -1.0}, {1, 1.0}};
  for (Case const& c : cases) {
    GeneratorRun outcome;
    std::unique_ptr<QNT3DEquations> system =
        run(curved(Math3Point(5, 0, 1)), sphereDistance(3.0, c.orientation), 0, outcome);
    ASSERT_EQ(outcome.result, 16u);
    // The sign unknown u is the last one drawn from the counter, and its equation is the last of
    // the 16. The form is a.e + s u^2 = 0: s = 1 forces a.e <= 0 and s = -1 forces a.e >= 0,
    // whatever u is. Orientation 1 must give the same sign as 2.
    unsigned int const u = outcome.counter - 1;
    QNT3DEquationQuadratic const* sign = quadratic(*system, 15);
    EXPECT_EQ(sign->getQuadratic(u, u), c.square) << c.orientation;
    EXPECT_EQ(sign->getQuadratic(kAux + 6, kAux + 3), 1.0) << c.orientation;  // a . e
  }
}

}  // namespace

namespace {

class ConGenEqCurvedSolves : public GeneratorFixture {};

// From a start that violates them, the equations lead the solver to the asked-for distance on
// the asked-for side.
TEST_F(ConGenEqCurvedSolves, DistancesAreReachedFromAnotherStart) {
  struct Case {
    char const* name;
    GeometrySetup setup;
    GeneratorCall call;
    unsigned int held;  // unknowns from kCurved held, besides the curved object
    // Measures the result from the solved coordinates of P alone, independent of the generated
    // equations and their auxiliary unknowns.
    std::function<double(std::vector<double> const&)> distance;
    double d;
  };
  // These formulas rely on the curved object staying at the origin, along z where it has an axis,
  // with radius 2. The loop below ensures this by holding it.
  auto radial = [](std::vector<double> const& x) { return std::hypot(x[kP], x[kP + 1]) - 2.0; };
  auto central = [](std::vector<double> const& x) {
    return std::sqrt(x[kP] * x[kP] + x[kP + 1] * x[kP + 1] + x[kP + 2] * x[kP + 2]) - 2.0;
  };
  auto inside = [](std::vector<double> const& x) { return 2.0 - std::hypot(x[kP], x[kP + 1]); };
  // The starts miss their targets on purpose: the first is 3 from the cylinder and should reach 4,
  // the second is about 0.88 inside and should reach 0.5, and the sphere's point is 3 away and
  // should reach 1.
  Case const cases[] = {
      {"cylinder, outside", curved(Math3Point(5, 0, 1)), cylinderDistance(4.0, 2), 6, radial, 4.0},
      {"cylinder, inside", curved(Math3Point(1, 0.5, 1)), cylinderDistance(0.5, 3), 6, inside, 0.5},
      {"sphere, outside", curved(Math3Point(3, 0, 4)), sphereDistance(1.0, 2), 6, central, 1.0},
  };
  for (Case const& c : cases) {
    GeneratorRun outcome;
    std::unique_ptr<QNT3DEquations> system = run(c.setup, c.call, 1, outcome);
    ASSERT_GT(outcome.result, 0u) << c.name;
    // Six unknowns, the point and the direction at 24 to 29. Without this the solver could move
    // the surface instead of P, and the distance formulas would measure against the wrong place.
    // It has to happen before solving.
    hold(*system, kCurved, c.held);
    std::vector<double> x(kVariables);
    double discrepancy = 1.0;
    // A return of 0 is success, and x receives the solution for all unknowns.
    ASSERT_EQ(system->solveSystemOfEquations(nullptr, x.data(), &discrepancy, nullptr, nullptr), 0) << c.name;
    EXPECT_NEAR(c.distance(x), c.d, 1e-6) << c.name;
  }
}

TEST_F(ConGenEqCurvedSolves, LineCircleDistanceIsReached) {
  struct Case {
    char const* name;
    Math3Point p;
    Math3Vector u;
    unsigned char t;
    double d;
  };
  // The lines start sqrt(10), 3 and 1 away from the circle. The last one may end at 2.5 or at 1.5
  // from the axis, as both are 0.5 from the circle.
  Case const cases[] = {
      {"free directions", Math3Point(5, -1, 1), Math3Vector(0, 1, 0), 0, 2.0},
      {"constant directions", Math3Point(4.4, 0, -1.8), Math3Vector(0.6, 0, 0.8), 1, 2.0},
      {"constant directions along the axis", Math3Point(3, 0, 0), Math3Vector(0, 0, 1), 1, 0.5},
  };
  for (Case const& c : cases) {
    GeneratorRun outcome;
    std::unique_ptr<QNT3DEquations> system = run(lineAndCircle(c.p, c.u), lineCircle(c.d, c.t), 1, outcome);
    ASSERT_GT(outcome.result, 0u) << c.name;
    // The circle and the line's direction stay fixed, so only the line's point at 6 to 8 can move.
    // With constant directions the equations contain the start direction, and holding its unknowns
    // keeps the solved values equal to it for the measurement below.
    hold(*system, kCurved, 6);
    hold(*system, kLine + 3, 3);
    std::vector<double> x(kVariables);
    double discrepancy = 1.0;
    ASSERT_EQ(system->solveSystemOfEquations(nullptr, x.data(), &discrepancy, nullptr, nullptr), 0) << c.name;
    Math3Point nearCircle, nearLine;
    // An independent check by the foundation's distance function: a cylinder of radius 0 about the
    // solved line is the line itself, so the result is the distance between line and circle. The
    // two nearest points are required outputs and are not examined.
    double const reached = QNT3DCalcCircleCylinderDistance(
        Math3Point(0, 0, 0), Math3Vector(0, 0, 1), 2.0, Math3Point(x[kLine], x[kLine + 1], x[kLine + 2]),
        Math3Vector(x[kLine + 3], x[kLine + 4], x[kLine + 5]), 0.0, nearCircle, nearLine, tol);
    EXPECT_NEAR(reached, c.d, 1e-6) << c.name;
  }
}

}  // namespace
