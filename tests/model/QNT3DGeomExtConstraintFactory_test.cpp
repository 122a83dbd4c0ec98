/*
 * Checks the factory for caller-level constraints, which can be called with a code or with a type
 * name, and the name table behind the lookup. The expected rows come from expectedExtClasses, so
 * creation and table are held against one list. Codes that have no class yet are printed and
 * recorded as a test property; they do not fail the test.
 */
#include "model/QNT3DGeomExtConstraintFactory.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "ConstraintClassTable.h"
#include "context/QNT3DContextOptions.h"

namespace {

typedef QNT3DGeomConstraint::ConstraintType Code;

TEST(QNT3DGeomExtConstraintFactory, EveryCodeCreatesItsClassOrNothing) {
  // Both function arguments read the same, but the factory is overloaded on code and on name; the
  // parameter types of codesWithoutClass pick the overload each one stands for.
  std::string withoutClass = codesWithoutClass(expectedExtClasses, &QNT3DCreateGeomExtConstraint,
                                               &QNT3DCreateGeomExtConstraint);
  std::cout << "Caller-level constraint codes that create nothing yet:" << withoutClass << std::endl;
  RecordProperty("codesWithoutClass", withoutClass);
}

TEST(QNT3DGeomExtConstraintFactory, CodesOfTheInternalLayerCreateNothing) {
  QNT3DContextOptions options;
  const int codes[] = {-1, 0, 8, 22, 73, 79, 80};
  for (int code : codes) EXPECT_EQ(nullptr, QNT3DCreateGeomExtConstraint(Code(code), options)) << code;
  EXPECT_EQ(nullptr, QNT3DCreateGeomExtConstraint(QNTString("PointPointDistance"), options));
}

TEST(QNT3DGeomExtConstraintFactory, NameTableHoldsTheSevenKindsInCodeOrder) {
  unsigned int const count = sizeof expectedExtClasses / sizeof expectedExtClasses[0];
  ASSERT_EQ(7u, count);
  for (unsigned int i = 0; i < count; ++i) {
    EXPECT_EQ(std::string(expectedExtClasses[i].stype), QNT3DGeomExtConstraint::aExtConSType[i].name);
    EXPECT_EQ(expectedExtClasses[i].code, QNT3DGeomExtConstraint::aExtConSType[i].type);
  }
  // The row behind the last kind is the end marker, so reading index count is still inside the
  // table.
  EXPECT_EQ(std::string("None"), QNT3DGeomExtConstraint::aExtConSType[count].name);
  EXPECT_EQ(QNT3DGeomConstraint::CON_NONE, QNT3DGeomExtConstraint::aExtConSType[count].type);
}

TEST(QNT3DGeomExtConstraintFactory, NamesAreFoundExactly) {
  struct Case {
    char const* name;
    int code;  // 0: not found
  };
  const Case cases[] = {{"Angle", 1},     {"Radius", 7},       {"WhiteBoxEquation", 6}, {"distance", 0},
                        {"None", 0},      {"CircleAngle", 0},  {"", 0}};
  for (Case const& c : cases) {
    // Letter case matters, and the end marker's own name gives null, not the marker row.
    QNT3DGeomConstraint::ConSType const* row = QNT3DGeomExtConstraint::findExtConSType(QNTString(c.name));
    if (c.code == 0) {
      EXPECT_EQ(nullptr, row) << c.name;
    } else {
      ASSERT_NE(nullptr, row) << c.name;
      EXPECT_EQ(c.code, row->type) << c.name;
    }
  }
}

}  // namespace
