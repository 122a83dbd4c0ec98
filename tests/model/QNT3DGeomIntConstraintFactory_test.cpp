/*
 * Checks the factory for internal constraints and its name table, which are reached by code or by
 * name. Several names may share one code, so the tests hold the two ways against each other: a
 * name must create the same class as its code, or nothing when the code has no class. The expected
 * lists come from ConstraintClassTable.h, and codes without a class are reported, not failed.
 */
#include "model/QNT3DGeomIntConstraintFactory.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "ConstraintClassTable.h"
#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeomExtConstraintFactory.h"

namespace {

typedef QNT3DGeomConstraint::ConstraintType Code;

// Walks every internal code: a class that exists is the one of its row, by code and by its
// type name alike; the codes that still create nothing are listed in the test's output.
TEST(QNT3DGeomIntConstraintFactory, EveryCodeCreatesItsClassOrNothing) {
  std::string withoutClass = codesWithoutClass(expectedIntClasses, &QNT3DCreateGeomIntConstraint,
                                               &QNT3DCreateGeomIntConstraint);
  std::cout << "Internal constraint codes that create nothing yet:" << withoutClass << std::endl;
  RecordProperty("codesWithoutClass", withoutClass);
}

TEST(QNT3DGeomIntConstraintFactory, CodesOutsideTheLayerAndTheEmptyCodeCreateNothing) {
  QNT3DContextOptions options;
  // Codes 1 and 7 belong to the caller-level layer and 80 lies just past SphereRadius, 79. Code 73
  // is different: it has a row in the name table but no class.
  const int codes[] = {-1, 0, 1, 7, 73, 80, 1000};
  for (int code : codes) EXPECT_EQ(nullptr, QNT3DCreateGeomIntConstraint(Code(code), options)) << code;
}

TEST(QNT3DGeomIntConstraintFactory, NameTableHoldsEveryNameInOrderAndEndsWithNone) {
  unsigned int const count = sizeof expectedIntNames / sizeof expectedIntNames[0];
  // The count is of names, not codes, because aliases have rows of their own. A new name has to be
  // added to the expected list and to this number.
  ASSERT_EQ(78u, count);
  for (unsigned int i = 0; i < count; ++i) {
    EXPECT_EQ(std::string(expectedIntNames[i].name), QNT3DGeomIntConstraint::aIntConSType[i].name) << i;
    EXPECT_EQ(expectedIntNames[i].code, QNT3DGeomIntConstraint::aIntConSType[i].type) << i;
  }
  EXPECT_EQ(std::string("None"), QNT3DGeomIntConstraint::aIntConSType[count].name);
  EXPECT_EQ(QNT3DGeomConstraint::CON_NONE, QNT3DGeomIntConstraint::aIntConSType[count].type);
}

TEST(QNT3DGeomIntConstraintFactory, NamesAndAliasesFindTheirCodeExactly) {
  struct Case {
    char const* name;
    int code;  // 0: not found
  };
  // LineLineAngle, CircleAngle and CylinderAngle all lead to code 8. The near misses differ by a
  // small first letter or a trailing blank, and Distance is a name of the caller-level layer.
  const Case cases[] = {
      {"LineLineAngle", 8},     {"CircleAngle", 8},          {"CylinderAngle", 8},
      {"LinePlaneParallelism", 9}, {"PlanePlaneParallelism", 9}, {"CircleCircleConcentric", 73},
      {"SphereRadius", 79},     {"None", 0},                 {"distance", 0},
      {"pointPlaneDistance", 0}, {"PointPlaneDistance ", 0},  {"", 0},
      {"Distance", 0},
  };
  for (Case const& c : cases) {
    QNT3DGeomConstraint::ConSType const* row = QNT3DGeomIntConstraint::findIntConSType(QNTString(c.name));
    if (c.code == 0) {
      EXPECT_EQ(nullptr, row) << c.name;
    } else {
      ASSERT_NE(nullptr, row) << c.name;
      EXPECT_EQ(c.code, row->type) << c.name;
      // An alias must return its own row, not the first row with the same code.
      EXPECT_EQ(std::string(c.name), row->name);
    }
  }
}

TEST(QNT3DGeomIntConstraintFactory, AnAliasCreatesTheClassOfItsCodeAndTheEmptyNameNothing) {
  QNT3DContextOptions options;
  for (ExpectedName const& name : expectedIntNames) {
    std::unique_ptr<QNT3DGeomIntConstraint> byName(QNT3DCreateGeomIntConstraint(QNTString(name.name), options));
    std::unique_ptr<QNT3DGeomIntConstraint> byCode(QNT3DCreateGeomIntConstraint(Code(name.code), options));
    // Covers codes that have no class yet: both ways must then give null, so the test holds
    // unchanged once a class is added.
    EXPECT_EQ(byCode == nullptr, byName == nullptr) << name.name;
    if (byName != nullptr) {
      EXPECT_EQ(name.code, static_cast<int>(byName->type())) << name.name;
    }
  }
  // Being found in the table is not enough: this name resolves to code 73, and the creation still
  // gives null.
  EXPECT_EQ(nullptr, QNT3DCreateGeomIntConstraint(QNTString("CircleCircleConcentric"), options));
  EXPECT_EQ(nullptr, QNT3DCreateGeomIntConstraint(QNTString("None"), options));
  EXPECT_EQ(nullptr, QNT3DCreateGeomIntConstraint(QNTString("Angle"), options));
}

}  // namespace
