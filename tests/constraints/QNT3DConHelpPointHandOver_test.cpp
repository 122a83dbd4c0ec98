/*
 * Checks how a constraint given in terms of external objects is turned into an internal one. The
 * first test runs QNT3DHandOverHelpPoints from a tangency to a bare internal constraint and reads
 * back which help points arrived, and from which argument. The second asks a plane-plane
 * coincidence for its internal constraint and then moves one plane to see the discrepancy follow.
 * The geometry is owned by the fixture, because the constraints are handed raw pointers to it.
 */
#include "constraints/QNT3DConHelpPointHandOver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "constraints/QNT3DConCoincidence.h"
#include "constraints/QNT3DConTangency.h"
#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomExtObjectFactory.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

namespace {

// An internal class with help points and nothing else, to see what the hand-over gives it.
class HelpPointsOnly : public QNT3DGeomIntConstraintWithHelpPoints {
public:
  explicit HelpPointsOnly(QNT3DContextOptions const& options) : QNT3DGeomIntConstraintWithHelpPoints(options) {}
  char const* stype() const override { return "HelpPointsOnly"; }
  int nObjects() const override { return 0; }
  ConstraintType type() const override { return CON_CIRCLE_CYLINDER_TANGENCY; }
  double calcDiscrepancy(QNT3DTolerances const&) const override { return 2.0; }
  bool isInconsistent(QNT3DTolerances const&) const override { return false; }
  int idxAxis() const override { return -1; }
  QNT3DGeomObject* axis() const override { return nullptr; }
  using QNT3DGeomIntConstraintWithHelpPoints::setAxis;
  // This override would hide the base's other setAxis overloads; the using declaration above keeps
  // them callable.
  void setAxis(QNT3DGeomIntObject*) override {}
  QNT3DGeomIntConstraint* cloneInt() const override { return new HelpPointsOnly(*this); }
  void setAxisWhenExt2CM(QNT3DGeomExtObject const*) override {}
  QNT3DGeomIntObject* axisInt() const override { return nullptr; }
  unsigned int DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const override { return 0; }
  bool DOFRRGenEquations(QNT3DDOFRREqData&) const override { return false; }
  bool calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                      QNT3DTolerances const&) override {
    return false;
  }
  unsigned int CMGetVarNum(bool, QNT3DTolerances const&) const override { return 0; }
  bool CMGenEquations(bool, QNT3DEquations&, QNT3DTolerances const&, bool) override { return false; }
};

class HandOver : public ::testing::Test {
protected:
  // The returned pointer stays valid when later calls grow the vector, since the vector stores
  // owning pointers and not the objects themselves.
  QNT3DGeomExtObject* object(QNT3DGeomObject::ObjectType kind) {
    objects.emplace_back(QNT3DCreateGeomExtObject(kind, options));
    return objects.back().get();
  }

  QNT3DContextOptions options;
  // Declared after options, so the objects are destroyed before the options they were created
  // with.
  std::vector<std::unique_ptr<QNT3DGeomExtObject>> objects;
};

// (cylinder, circle) swaps into (circle, cylinder): internal help point 0 comes from the
// caller's second argument.
TEST_F(HandOver, FollowsTheSwapIntoKindOrder) {
  struct Case {
    unsigned char reverted;
    unsigned char use0, use1;
    bool handed;
    bool internal0, internal1;
  };
  // With reverted 1, use0 0 and use1 1, the caller's point 1 lands in internal slot 0 and slot 1
  // stays unused. The last row has no point in use, so the hand-over returns false and raises
  // neither flag.
  const Case cases[] = {
      {1, 0, 1, true, true, false},
      {1, 1, 0, true, false, true},
      {0, 1, 0, true, true, false},
      {0, 1, 1, true, true, true},
      {1, 0, 0, false, false, false},
  };
  Math3Point const p0(1.0, 0.0, 0.0), p1(0.0, 2.0, 0.0);
  for (Case const& c : cases) {
    QNT3DConTangency tangency(options);
    tangency.setArg(0, object(QNT3DGeomObject::OBJ_EXT_CYLINDER));
    tangency.setArg(1, object(QNT3DGeomObject::OBJ_EXT_CIRCLE));
    tangency.setHelpPoint(0, p0);
    tangency.setHelpPoint(1, p1);
    tangency.setUseHelpPoint(0, c.use0);
    tangency.setUseHelpPoint(1, c.use1);
    HelpPointsOnly internal(options);
    internal.setRevertedArgsOrder(c.reverted);
    // A marker that matches neither p0 nor p1: if slot 0 receives nothing, it must still be there
    // afterwards.
    internal.setHelpPoint(0, Math3Point(9.0, 9.0, 9.0));
    // Packs the case into one number for failure messages: reverted 1, use0 0, use1 1 reads as
    // 101.
    SCOPED_TRACE(int(c.reverted) * 100 + c.use0 * 10 + c.use1);
    EXPECT_EQ(c.handed, QNT3DHandOverHelpPoints(tangency, internal));
    EXPECT_EQ(c.internal0, internal.useHelpPoint(0));
    EXPECT_EQ(c.internal1, internal.useHelpPoint(1));
    Math3Point const& from0 = c.reverted ? p1 : p0;
    Math3Point const& from1 = c.reverted ? p0 : p1;
    EXPECT_EQ(c.internal0 ? from0 : Math3Point(9.0, 9.0, 9.0), internal.getHelpPoint(0));
    if (c.internal1) { EXPECT_EQ(from1, internal.getHelpPoint(1)); }
  }
}

TEST_F(HandOver, ACoincidenceOfTwoPlanesIsTheirZeroDistance) {
  QNT3DTolerances tolerances(1e-4, 1e-6);
  QNT3DConCoincidence coincidence(options);
  QNT3DGeomExtObject* a = object(QNT3DGeomObject::OBJ_EXT_PLANE);
  QNT3DGeomExtObject* b = object(QNT3DGeomObject::OBJ_EXT_PLANE);
  a->setVector(Math3Vector(0.0, 0.0, 1.0));
  b->setVector(Math3Vector(0.0, 0.0, 1.0));
  // The planes are parallel and 3 apart, far beyond the tolerances. The point of a is left as
  // created, and the last check relies on it lying in z = 0.
  b->setPoint(Math3Point(0.0, 0.0, 3.0));
  coincidence.setArg(0, a);
  coincidence.setArg(1, b);
  coincidence.setUseHelpPoint(1, 1);
  std::unique_ptr<QNT3DGeomIntConstraint> internal(coincidence.getInternalConstraint(tolerances));
  ASSERT_NE(nullptr, internal);
  EXPECT_EQ(22, static_cast<int>(internal->type()));
  EXPECT_EQ(0.0, internal->getParam(0));
  EXPECT_GT(coincidence.calcDiscrepancy(tolerances), 1.0);
  // The external constraint reads its arguments at the time of the call, so moving b is enough to
  // bring the discrepancy down to 1 or less, which counts as satisfied.
  b->setPoint(Math3Point(0.0, 0.0, 0.0));
  EXPECT_LE(coincidence.calcDiscrepancy(tolerances), 1.0);
}

}  // namespace
