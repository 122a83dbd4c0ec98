/*
 * Checks a table that maps constraint type codes to functions creating constraint objects. A row
 * holds a code and its creator, or null where the code creates nothing; rowsFollowCodes verifies
 * at compile time that the codes are consecutive, and create looks a code up at run time. Two
 * small constraint classes, one taking options and one also taking a value, show which creator ran
 * and what it passed.
 */
#include "model/QNT3DConstraintCreators.h"

#include <gtest/gtest.h>

#include <memory>

#include "ConstraintTestTypes.h"

namespace {

// Stand-ins for constraint classes with the two constructor forms the factories use.
class PlainClass : public TestIntConstraint {
public:
  explicit PlainClass(QNT3DContextOptions const& options) : TestIntConstraint(options, CON_POINT_POINT_COINCIDENCE) {}
};

class ValuedClass : public TestIntConstraint {
public:
  ValuedClass(QNT3DContextOptions const& options, double value)
      : TestIntConstraint(options, CON_POINT_LINE_DISTANCE, 1) {
    setParam(0, value + 100.0);  // shows which value the creator passed
  }
};

typedef QNT3DConstraintCreators<QNT3DGeomIntConstraint> Creators;

constexpr Creators::Row rows[] = {
    {QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, nullptr},
    {QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE, Creators::valued<ValuedClass>},
    {QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, Creators::plain<PlainClass>},
};
static_assert(Creators::rowsFollowCodes(rows), "consecutive codes");

// Leaves out the point-line code that lies between these two.
constexpr Creators::Row gap[] = {
    {QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, nullptr},
    {QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, nullptr},
};
static_assert(!Creators::rowsFollowCodes(gap), "a gap in the codes is caught at compile time");

TEST(QNT3DConstraintCreators, RowsCreateTheirClassWithValueZeroAndNothingElse) {
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DGeomIntConstraint> valued(
      Creators::create(rows, QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<ValuedClass*>(valued.get()));
  // The creator passes 0 and the constructor stores 0 + 100; an unset parameter would not read
  // 100.
  EXPECT_EQ(100.0, valued->getParam(0));
  EXPECT_EQ(&options, &valued->getContextOptions());
  std::unique_ptr<QNT3DGeomIntConstraint> plain(
      Creators::create(rows, QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, options));
  EXPECT_NE(nullptr, dynamic_cast<PlainClass*>(plain.get()));

  // The first code has a row without creator; the others, including 0 and a negative one, have no
  // row at all.
  const int nothing[] = {QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, QNT3DGeomConstraint::CON_LINE_LINE_DISTANCE,
                         QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY, 0, -5};
  for (int code : nothing)
    EXPECT_EQ(nullptr, Creators::create(rows, QNT3DGeomConstraint::ConstraintType(code), options)) << code;
}

}  // namespace
