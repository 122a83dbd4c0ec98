/*
 * Checks how a caller-level constraint, such as a distance or a tangency, is turned into the
 * internal class for its pair of object kinds. A hand-written table gives the expected code for
 * each unordered pair, and the sweep runs through both argument orders of all eight kinds. For
 * each cell the fixture compares the chosen code with the table, then compares the conversion with
 * what the internal factory can create for that code. Radius constraints, which take one argument,
 * and pairs without a row are tested separately.
 */
#include "constraints/QNT3DConPairCodes.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "constraints/QNT3DConAngle.h"
#include "constraints/QNT3DConCoincidence.h"
#include "constraints/QNT3DConConcentricity.h"
#include "constraints/QNT3DConDistance.h"
#include "constraints/QNT3DConRadius.h"
#include "constraints/QNT3DConTangency.h"
#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomExtObjectFactory.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

namespace {

// The conversion table as the caller-level kinds must follow it, one row per unordered pair
// of kinds (P 1, L 2, Pl 3, Cu 4, Su 5, Ci 6, Cy 7, Sp 8); 0 where the pair has no class.
struct Expected {
  // The lower kind comes first, because expectedFor sorts the pair before it searches. A row
  // entered the other way round would never be found.
  int low, high;
  int distance;
  int zeroWithoutMode;  // a fixed distance below linTol, neither measure mode 1
  int zeroWithMode;     // the same with measure mode 1 on an argument
  int coincidence, concentricity, tangency;
};

// There are 8 * 9 / 2 = 36 rows. As an example, 1-6 keeps its distance code 14 for a zero
// distance, but with measure mode 1 it becomes 59, the code of its coincidence; 3-6 instead goes
// from 23 to 35, the code of its tangency.
const Expected table[] = {
    {1, 1, 11, 57, 57, 57, 57, 0},  {1, 2, 12, 58, 58, 58, 58, 0},  {1, 3, 13, 13, 13, 13, 0, 0},
    {1, 4, 0, 0, 0, 62, 0, 0},      {1, 5, 0, 0, 0, 63, 0, 0},      {1, 6, 14, 14, 59, 59, 72, 0},
    {1, 7, 15, 15, 60, 60, 74, 0},  {1, 8, 16, 16, 61, 61, 75, 0},  {2, 2, 17, 17, 17, 64, 64, 0},
    {2, 3, 18, 18, 18, 18, 0, 0},   {2, 4, 0, 0, 0, 0, 0, 44},      {2, 5, 0, 0, 0, 0, 0, 50},
    {2, 6, 19, 19, 19, 0, 72, 32},  {2, 7, 20, 20, 20, 65, 74, 33}, {2, 8, 21, 21, 21, 0, 75, 34},
    {3, 3, 22, 22, 22, 22, 0, 0},   {3, 4, 0, 0, 0, 0, 0, 45},      {3, 5, 0, 0, 0, 0, 0, 51},
    {3, 6, 23, 23, 35, 66, 0, 35},  {3, 7, 24, 24, 24, 0, 0, 36},   {3, 8, 25, 25, 25, 0, 0, 37},
    {4, 4, 0, 0, 0, 0, 0, 46},      {4, 5, 0, 0, 0, 0, 0, 52},      {4, 6, 0, 0, 0, 0, 0, 47},
    {4, 7, 0, 0, 0, 0, 0, 48},      {4, 8, 0, 0, 0, 0, 0, 49},      {5, 5, 0, 0, 0, 0, 0, 56},
    {5, 6, 0, 0, 0, 0, 0, 53},      {5, 7, 0, 0, 0, 0, 0, 54},      {5, 8, 0, 0, 0, 0, 0, 55},
    {6, 6, 26, 26, 26, 67, 72, 38}, {6, 7, 27, 27, 27, 68, 74, 39}, {6, 8, 28, 28, 28, 69, 75, 40},
    {7, 7, 29, 29, 29, 70, 74, 41}, {7, 8, 30, 30, 30, 0, 75, 42},  {8, 8, 31, 31, 31, 71, 75, 43},
};

// The kinds whose direction an angle's classes read: line, plane, circle, cylinder. An angle
// between any other kinds has no class.
bool hasDirection(int kind) { return kind == 2 || kind == 3 || kind == 6 || kind == 7; }

// The internal classes that the point, line and plane constraints bring: these must create.
const int pointLinePlaneClasses[] = {8, 9, 10, 11, 12, 13, 17, 18, 22, 57, 58, 64};

bool isPointLinePlaneClass(int code) {
  for (int c : pointLinePlaneClasses)
    if (c == code) return true;
  return false;
}

Expected const& expectedFor(int a, int b) {
  int const low = a < b ? a : b, high = a < b ? b : a;
  for (Expected const& row : table)
    if (row.low == low && row.high == high) return row;
  // The failure is recorded without stopping the test, so a valid row still has to be returned for
  // the reference.
  ADD_FAILURE() << "no row for " << low << "-" << high;
  return table[0];
}

class PairConversion : public ::testing::Test {
protected:
  // One object stands for each kind, stored at index kind - 1. The linear tolerance of 1e-4
  // decides which distances in the sweep count as zero.
  PairConversion() : tolerances(1e-4, 1e-6) {
    for (int kind = 1; kind <= 8; ++kind) {
      objects.emplace_back(QNT3DCreateGeomExtObject(QNT3DGeomObject::ObjectType(kind), options));
      objects.back()->setIdx(kind - 1);
      objects.back()->setPoint(Math3Point(0.1 * kind, 0.2, 0.3));
      objects.back()->setVector(Math3Vector(0.0, 0.0, 1.0));
      objects.back()->setRadius(1.0);
    }
  }

  QNT3DGeomExtObject* object(int kind) { return objects[kind - 1].get(); }

  // Checks the code chosen and that a conversion creates exactly when the internal factory
  // has the code's class, which then is of that code; adds the cell to the printed table.
  template <class Kind>
  void check(Kind& constraint, int expected, char const* column, int a, int b) {
    SCOPED_TRACE(std::string(column) + " " + std::to_string(a) + "-" + std::to_string(b));
    int const code = static_cast<int>(constraint.internalType(tolerances));
    EXPECT_EQ(expected, code);
    std::unique_ptr<QNT3DGeomIntConstraint> internal(constraint.getInternalConstraint(tolerances));
    // Asking the factory directly for the same code tells whether the class exists, so the table
    // may name codes that cannot be created yet. Code 0 must give nothing on both sides.
    std::unique_ptr<QNT3DGeomIntConstraint> made(
        code != 0 ? QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::ConstraintType(code), options) : nullptr);
    EXPECT_EQ(made != nullptr, internal != nullptr);
    // The comparison above also holds when both are null, so the classes that have to exist are
    // checked on their own.
    if (isPointLinePlaneClass(code)) { EXPECT_NE(nullptr, internal); }
    if (internal != nullptr) {
      EXPECT_EQ(code, static_cast<int>(internal->type()));
      // For 7-2 the internal constraint must hold the line as argument 0 and report its order as
      // reverted; for 2-7 the same line comes first with no reversal.
      int const low = a <= b ? a : b;
      EXPECT_EQ(object(low), internal->getArg(0)) << "arguments in ascending kind order";
      EXPECT_EQ(a > b ? 1 : 0, internal->getRevertedArgsOrder());
    }
    shown << " " << column << "=" << code << (internal != nullptr ? "+" : "");
  }

  // When a equals b, the same object is passed as both arguments.
  template <class Kind>
  void join(Kind& constraint, int a, int b) {
    constraint.setArg(0, object(a));
    constraint.setArg(1, object(b));
  }

  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
  std::vector<std::unique_ptr<QNT3DGeomExtObject>> objects;
  std::ostringstream shown;
};

TEST_F(PairConversion, EveryOrderedPairOfKindsChoosesTheTablesCodeAndCreatesWhatIsBuilt) {
  for (int a = 1; a <= 8; ++a) {
    for (int b = 1; b <= 8; ++b) {
      Expected const& row = expectedFor(a, b);
      shown << a << "-" << b << ":";
      QNT3DConDistance distance(options, 2.5);
      join(distance, a, b);
      check(distance, row.distance, "di", a, b);
      // Half of the linear tolerance 1e-4, so this counts as zero, whereas 2.5 above does not.
      QNT3DConDistance zero(options, 0.5e-4);
      join(zero, a, b);
      check(zero, row.zeroWithoutMode, "di0", a, b);
      // Mode 1 goes on argument 1, or on argument 0 when the kinds are equal. Since both orders
      // are swept, each kind of a mixed pair carries the mode once: 3-6 puts it on the circle and
      // 6-3 on the plane, and both must give 35. The constraint has already been converted once,
      // so the code must be worked out afresh from the current mode.
      zero.setMMode(b == a ? 0 : 1, 1);
      check(zero, row.zeroWithMode, "di0m", a, b);
      QNT3DConCoincidence coincidence(options);
      join(coincidence, a, b);
      check(coincidence, row.coincidence, "co", a, b);
      QNT3DConConcentricity concentricity(options);
      join(concentricity, a, b);
      check(concentricity, row.concentricity, "cn", a, b);
      QNT3DConTangency tangency(options);
      join(tangency, a, b);
      check(tangency, row.tangency, "ta", a, b);
      QNT3DConAngle angle(options, 1.0);
      join(angle, a, b);
      // Angles need no table column: each pair of kinds with a direction shares code 8, for
      // example 2-6, while 2-8 has none because a sphere has no direction.
      check(angle, hasDirection(a) && hasDirection(b) ? 8 : 0, "an", a, b);
      shown << "\n";
    }
  }
  std::cout << "Conversion codes by ordered pair (+: created):\n" << shown.str();
}

TEST_F(PairConversion, ARadiusChoosesItsClassByTheKindOfItsOneArgument) {
  // Indexed by kind - 1: only circle, cylinder and sphere have a radius class, with codes 77 to
  // 79.
  const int codes[] = {0, 0, 0, 0, 0, 77, 78, 79};
  for (int kind = 1; kind <= 8; ++kind) {
    QNT3DConRadius radius(options, 2.0);
    radius.setArg(0, object(kind));
    SCOPED_TRACE(kind);
    EXPECT_EQ(codes[kind - 1], static_cast<int>(radius.internalType(tolerances)));
    std::unique_ptr<QNT3DGeomIntConstraint> internal(radius.getInternalConstraint(tolerances));
    std::unique_ptr<QNT3DGeomIntConstraint> made(
        codes[kind - 1] != 0 ? QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::ConstraintType(codes[kind - 1]), options)
                             : nullptr);
    EXPECT_EQ(made != nullptr, internal != nullptr);
    // The value has to survive the conversion as parameter 0.
    if (internal != nullptr) { EXPECT_EQ(2.0, internal->getParam(0)); }
  }
  QNT3DConRadius alone(options, 2.0);
  EXPECT_EQ(QNT3DGeomConstraint::CON_NONE, alone.internalType(tolerances));
  EXPECT_EQ(nullptr, alone.getInternalConstraint(tolerances));
}

TEST_F(PairConversion, AMissingArgumentOrAnUnknownKindHasNoRow) {
  QNT3DConDistance distance(options, 1.0);
  distance.setArg(0, object(1));
  EXPECT_EQ(nullptr, QNT3DConPairCodes::of(distance));
  EXPECT_EQ(QNT3DGeomConstraint::CON_NONE, distance.internalType(tolerances));
  EXPECT_EQ(nullptr, distance.getInternalConstraint(tolerances));
  // Kinds run from 1 to 8, so 0, 9 and -1 must be turned down in either position and not used to
  // index the rows.
  const int kinds[][2] = {{0, 1}, {1, 0}, {9, 1}, {-1, 3}};
  for (auto const& k : kinds) EXPECT_EQ(nullptr, QNT3DConPairCodes::of(k[0], k[1])) << k[0] << "-" << k[1];
  EXPECT_EQ(QNT3DConPairCodes::of(2, 7), QNT3DConPairCodes::of(7, 2));
}

}  // namespace
