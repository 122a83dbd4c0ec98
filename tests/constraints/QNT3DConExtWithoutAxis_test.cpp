/*
 * Creates one external constraint for each type code from 1 to 7 and compares what it reports
 * about itself with a table row. After the plain queries, each kind is offered the same axis
 * object. The kinds that take a parameter then go through a write, a read and a clone.
 */
#include "constraints/QNT3DConExtWithoutAxis.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeomExtConstraintFactory.h"
#include "model/QNT3DGeomExtObjectFactory.h"

namespace {

// The constant slots of the seven caller-level kinds, made through their factory.
TEST(CallerLevelKinds, ConstantSlots) {
  struct Case {
    int code;
    char const* prefix;
    char const* stype;
    unsigned int arguments, parameters;
    bool dimensional, measureMode;
    int angle;
    bool axis;
  };
  const Case cases[] = {
      {1, "an", "Angle", 2, 1, true, false, 0, true},
      {2, "di", "Distance", 2, 1, true, true, -1, false},
      {3, "ta", "Tangency", 2, 0, false, false, -1, false},
      {4, "co", "Coincidence", 2, 0, false, false, -1, false},
      {5, "cn", "Concentricity", 2, 0, false, false, -1, false},
      {6, "wb", "WhiteBoxEquation", 0, 0, false, false, -1, false},
      {7, "ra", "Radius", 1, 1, true, false, -1, false},
  };
  QNT3DContextOptions options;
  std::unique_ptr<QNT3DGeomExtObject> line(QNT3DCreateGeomExtObject(QNT3DGeomObject::OBJ_EXT_LINE, options));
  // A recognisable index: an accepted axis must read back as 5, while kinds that ignore it report
  // -1.
  line->setIdx(5);
  for (Case const& c : cases) {
    std::unique_ptr<QNT3DGeomExtConstraint> k(QNT3DCreateGeomExtConstraint(QNT3DGeomConstraint::ConstraintType(c.code), options));
    ASSERT_NE(nullptr, k) << c.code;
    SCOPED_TRACE(c.stype);
    EXPECT_EQ(c.code, static_cast<int>(k->type()));
    EXPECT_EQ(std::string(c.prefix), k->prefix());
    EXPECT_EQ(std::string(c.stype), k->stype());
    EXPECT_EQ(c.arguments, k->getNbOfArguments());
    EXPECT_EQ(c.parameters, k->getNbOfParameters());
    EXPECT_EQ(c.dimensional, k->isDimensional());
    EXPECT_EQ(c.measureMode, k->supportsMeasureMode());
    EXPECT_EQ(c.angle, k->idxAngle());
    // Offered to kinds without an axis slot as well. Only the Angle row expects the line and its
    // index 5 back; the others must still give null and -1.
    static_cast<QNT3DGeomConstraint&>(*k).setAxis(line.get());
    EXPECT_EQ(c.axis ? 5 : -1, k->idxAxis());
    EXPECT_EQ(c.axis ? line.get() : nullptr, k->axis());
    // The kinds that pass this point have exactly one parameter, so index 0 is valid and index 1
    // is the first one refused.
    if (c.parameters == 0) continue;
    EXPECT_TRUE(k->setParam(0, 1.5));
    EXPECT_EQ(1.5, k->getParam(0));
    EXPECT_FALSE(k->setParam(1, 2.0));
    EXPECT_EQ(0.0, k->getParam(1));
    std::unique_ptr<QNT3DGeomExtConstraint> copy(k->cloneExt());
    EXPECT_EQ(1.5, copy->getParam(0));
    EXPECT_EQ(k->nObjects(), copy->nObjects());
  }
}

}  // namespace
