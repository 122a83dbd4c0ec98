/*
 * Checks the factories and name tables of the external and internal layers against one shared list
 * of the eight kinds. Codes 1 to 8 belong to the external layer and 9 to 16 to the internal one,
 * in the same order of kinds, so a code minus the first code of its layer is the row in the list.
 * Creation by name goes through the layer's table, and neither layer creates objects for the
 * other's codes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeomExtObjectFactory.h"
#include "model/QNT3DGeomIntObjectFactory.h"

namespace {

typedef QNT3DGeomObject::ObjectType ObjectType;

struct Kind {
  char const* name;
  char const* prefix;
  unsigned int typeAPI;
  unsigned int parameters;
  bool measureMode;
};

const Kind KINDS[8] = {
    {"Point", "pt", 1, 3, false},   {"Line", "ln", 2, 6, false},         {"Plane", "pl", 4, 6, false},
    {"Curve", "cu", 8, 0, false},   {"Surface", "su", 16, 0, false},     {"Circle", "ci", 32, 7, true},
    {"Cylinder", "cy", 64, 7, true}, {"Sphere", "sp", 128, 4, true},
};

class ObjectFactoryTest : public ::testing::Test {
protected:
  QNT3DContextOptions options_;
};

// Walks every code of both layers: each code of a layer's range creates its kind, any other nothing.
TEST_F(ObjectFactoryTest, CodesOfEachLayerCreateTheKindsThatAreBuilt) {
  std::string const all = "Point Line Plane Curve Surface Circle Cylinder Sphere ";
  const std::string built[2] = {all, all};
  std::string created[2];
  // Runs one past both ends, as 0 and 17 belong to no layer.
  for (int code = 0; code <= 17; ++code) {
    std::unique_ptr<QNT3DGeomObject> objects[2] = {
        std::unique_ptr<QNT3DGeomObject>(QNT3DCreateGeomExtObject(ObjectType(code), options_)),
        std::unique_ptr<QNT3DGeomObject>(QNT3DCreateGeomIntObject(ObjectType(code), options_))};
    for (int layer = 0; layer < 2; ++layer) {
      QNT3DGeomObject const* object = objects[layer].get();
      int const first = layer == 0 ? 1 : 9;
      // A missing object is not an error at this point; a kind that should exist but does not
      // shows up in the comparison of the collected names after the loop.
      if (!object) continue;
      // These two checks must stop the test, since the code is used right after to index the list.
      ASSERT_GE(code, first) << "layer " << layer;
      ASSERT_LT(code, first + 8) << "layer " << layer;
      Kind const& kind = KINDS[code - first];
      EXPECT_EQ(object->type(), ObjectType(code));
      EXPECT_STREQ(object->stype(), kind.name);
      EXPECT_STREQ(object->prefix(), kind.prefix);
      EXPECT_EQ(object->typeAPI(), kind.typeAPI);
      EXPECT_EQ(object->getNbOfParameters(), kind.parameters);
      EXPECT_EQ(object->supportsMeasureMode(), kind.measureMode);
      // Comparing addresses shows that the object refers to the caller's options and holds no
      // copy, so the options must outlive it.
      EXPECT_EQ(&object->getContextOptions(), &options_);
      created[layer] += std::string(kind.name) + " ";
    }
  }
  EXPECT_EQ(created[0], built[0]);
  EXPECT_EQ(created[1], built[1]);
}

TEST_F(ObjectFactoryTest, NameTablesListTheKindsInOrderWithTheirLayersCodes) {
  QNT3DGeomObject::ObjSType const* tables[2] = {QNT3DGeomExtObject::aObjSType, QNT3DGeomIntObject::aObjSType};
  for (int layer = 0; layer < 2; ++layer) {
    for (int k = 0; k < 8; ++k) {
      EXPECT_STREQ(tables[layer][k].name, KINDS[k].name);
      EXPECT_EQ(tables[layer][k].type, ObjectType(k + (layer == 0 ? 1 : 9)));
    }
    // The ninth entry closes the table, which allows a search without a separate length.
    EXPECT_STREQ(tables[layer][8].name, "None");
    EXPECT_EQ(tables[layer][8].type, QNT3DGeomObject::OBJ_NONE);
  }
}

TEST_F(ObjectFactoryTest, NamesAreLookedUpExactlyInEachLayer) {
  struct Case {
    char const* name;
    int external;  // code found, 0 for none
    int internal;
  };
  const Case cases[] = {
      {"Circle", 6, 14}, {"Point", 1, 9}, {"Sphere", 8, 16}, {"None", 0, 0},
      {"circle", 0, 0},  {"Circle ", 0, 0}, {"", 0, 0},       {"Circl", 0, 0},
  };
  for (Case const& c : cases) {
    QNTString const name(c.name);
    QNT3DGeomObject::ObjSType const* external = QNT3DGeomExtObject::findObjSType(name);
    QNT3DGeomObject::ObjSType const* internal = QNT3DGeomIntObject::findObjSType(name);
    // A null result is mapped to 0, which lies outside the codes of both layers.
    EXPECT_EQ(external ? int(external->type) : 0, c.external) << c.name;
    EXPECT_EQ(internal ? int(internal->type) : 0, c.internal) << c.name;
  }
}

TEST_F(ObjectFactoryTest, CreationByNameFollowsTheLayersTable) {
  std::unique_ptr<QNT3DGeomIntObject> line(QNT3DCreateGeomIntObject(QNTString("Line"), options_));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->type(), QNT3DGeomObject::OBJ_INT_LINE);
  EXPECT_EQ(QNT3DCreateGeomIntObject(QNTString("line"), options_), nullptr);
  EXPECT_EQ(QNT3DCreateGeomIntObject(QNTString("None"), options_), nullptr);
  EXPECT_EQ(QNT3DCreateGeomExtObject(QNTString("None"), options_), nullptr);
  // Code 9 is the internal point and code 1 the external one; handed to the other factory, both
  // give null.
  EXPECT_EQ(QNT3DCreateGeomExtObject(ObjectType(9), options_), nullptr);
  EXPECT_EQ(QNT3DCreateGeomIntObject(ObjectType(1), options_), nullptr);
}

}  // namespace
