#ifndef PATTERNTESTSUPPORT_H
#define PATTERNTESTSUPPORT_H

// A geometry of a few rigid sets for the tests of link patterns and placements: objects by kind,
// constraints between them, stand-ins for the classes whose own code comes later, and the motion
// of a placed rigid set.

#include "constraints/QNT3DConPointPointCoincidence.h"
#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCMRigidSet.h"
#include "modelisation/QNT3DCMRigidSets.h"
#include "modelisation/QNT3DCanonicalTransformations.h"
#include "modelisation/QNT3DDOFRRPattern.h"
#include "modelisation/QNT3DDOFRRPatternData.h"
#include "modelisation/SVectorImp_QNT3DDOFRRConstraintPriority.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace patterntest {

typedef QNT3DGeomObject::ObjectType Kind;
Kind const POINT = QNT3DGeomObject::OBJ_INT_POINT;
Kind const LINE = QNT3DGeomObject::OBJ_INT_LINE;
Kind const PLANE = QNT3DGeomObject::OBJ_INT_PLANE;
Kind const CIRCLE = QNT3DGeomObject::OBJ_INT_CIRCLE;
Kind const CYLINDER = QNT3DGeomObject::OBJ_INT_CYLINDER;
Kind const SPHERE = QNT3DGeomObject::OBJ_INT_SPHERE;
Kind const CURVE = QNT3DGeomObject::OBJ_INT_CURVE;

// A two-argument constraint that answers another class's name, type code and priority.
class StandIn : public QNT3DConPointPointCoincidence {
public:
  StandIn(QNT3DContextOptions const& options, char const* name, ConstraintType type, int priority)
      : QNT3DConPointPointCoincidence(options), name_(name), type_(type), priority_(priority) {}
  char const* stype() const override { return name_; }
  ConstraintType type() const override { return type_; }
  int DOFRRPriority() const override { return priority_; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new StandIn(*this); }

private:
  char const* name_;
  ConstraintType type_;
  int priority_;
};

inline StandIn* sphereCoincidence(QNT3DContextOptions const& options) {
  return new StandIn(options, "SphereSphereCoincidence", QNT3DGeomConstraint::CON_SPHERE_SPHERE_COINCIDENCE, 0);
}

inline StandIn* planeCircleCoincidence(QNT3DContextOptions const& options) {
  return new StandIn(options, "PlaneCircleCoincidence", QNT3DGeomConstraint::CON_PLANE_CIRCLE_COINCIDENCE, 2);
}

class Bench {
public:
  explicit Bench(unsigned int sets = 2, QNT3DTolerances const& tolerances = QNT3DTolerances())
      : geometry_(tolerances, options_) {
    for (unsigned int i = 0; i < sets; ++i) geometry_.addRigidSet();
  }

  QNT3DGeometryCM& geometry() { return geometry_; }
  QNT3DContextOptions const& options() const { return options_; }
  QNT3DTolerances const& tolerances() const { return geometry_.getTolerances(); }

  // An object of the kind on the set, with its point and vector; its index.
  unsigned int add(Kind kind, unsigned int set, Math3Point const& p, Math3Vector const& v = Math3Vector(0, 0, 0)) {
    double const parameters[6] = {p.getX(), p.getY(), p.getZ(), v.getX(), v.getY(), v.getZ()};
    QNT3DGeomObject* const object = geometry_.addObject(kind, set, parameters, nullptr);
    EXPECT_NE(nullptr, object);
    return object != nullptr ? static_cast<unsigned int>(object->idx()) : 0;
  }
  QNT3DGeomIntObject& object(unsigned int i) { return *geometry_.getObjectInt(i); }

  QNT3DGeomIntConstraint* constrain(QNT3DGeomConstraint::ConstraintType type, unsigned int a, unsigned int b,
                                    QNTAlignment alignment = 0, QNTMeasureMode secondMode = 0) {
    QNT3DGeomConstraint* const c = geometry_.addConstraint(type, a, b, 0, 0, alignment, 0, secondMode, -1, nullptr, 0);
    EXPECT_NE(nullptr, c);
    return static_cast<QNT3DGeomIntConstraint*>(c);
  }
  // With orientation codes of both arguments and a value (a distance or an angle in radians).
  QNT3DGeomIntConstraint* constrainWith(QNT3DGeomConstraint::ConstraintType type, unsigned int a, unsigned int b,
                                        QNTOrientation oa, QNTOrientation ob, QNTAlignment alignment, double value) {
    double const parameters[2] = {value, 0.0};
    QNT3DGeomConstraint* const c =
        geometry_.addConstraint(type, a, b, oa, ob, alignment, 0, 0, -1, parameters, 0);
    EXPECT_NE(nullptr, c);
    return static_cast<QNT3DGeomIntConstraint*>(c);
  }
  // Adopts the constraint and binds its arguments.
  QNT3DGeomIntConstraint* adopt(QNT3DGeomIntConstraint* c, unsigned int a, unsigned int b) {
    EXPECT_NE(nullptr, geometry_.addConstraint(c));
    geometry_.setConstraintArg(c, 0, a);
    geometry_.setConstraintArg(c, 1, b);
    return c;
  }

private:
  QNT3DContextOptions options_;
  QNT3DGeometryCM geometry_;
};

// A link's constraints in priority order.
inline void link(SVectorImp_QNT3DDOFRRConstraintPriority& links, std::vector<QNT3DGeomIntConstraint const*> const& cs) {
  for (QNT3DGeomIntConstraint const* c : cs) links.Add(QNT3DDOFRRConstraintPriority(c));
}

// The local motion of a placed set when its free variables take the values x.
inline QNT3DTransformation motionAt(QNT3DCMRigidSet& set, std::vector<double> const& x) {
  return set.GetTransformation(x.data(), 1);
}

inline ::testing::AssertionResult PointNear(Math3Point const& actual, Math3Point const& expected, double tol) {
  double const d = (actual - expected).getNorm();
  if (d <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.getX() << ", " << actual.getY() << ", " << actual.getZ()
                                       << ") is " << d << " from (" << expected.getX() << ", " << expected.getY()
                                       << ", " << expected.getZ() << ")";
}

inline std::vector<int> slotsOf(QNT3DCMRigidSet const& set) {
  int v[QNT3DCMRigidSet::nbSlots];
  set.GetVariablesIdx(v);
  return std::vector<int>(v, v + QNT3DCMRigidSet::nbSlots);
}

// 18 slot entries: slot s_k of the list is variable k, every other slot -1.
inline std::vector<int> freed(std::vector<unsigned int> const& slots) {
  std::vector<int> v(QNT3DCMRigidSet::nbSlots, -1);
  for (unsigned int k = 0; k < slots.size(); ++k) v[slots[k]] = static_cast<int>(k);
  return v;
}

// Set 1 of a bench's geometry placed on set 0 through a link, as the reduced model places it.
class Placement {
public:
  explicit Placement(Bench& bench, unsigned int sets = 2) : bench_(bench), sets_(sets, bench.tolerances()) {
    for (unsigned int i = 0; i < sets; ++i) sets_[i].SetIndex(i);
  }

  int place(std::vector<QNT3DGeomIntConstraint const*> const& cs, unsigned char sixVars = 1) {
    return placeWith(cs, sixVars, &table_);
  }
  int placeWith(std::vector<QNT3DGeomIntConstraint const*> const& cs, unsigned char sixVars, QNT3DDOFRRPattern* table) {
    for (unsigned int i = 0; i < 2; ++i) sets_[i].SetModelisation(sixVars);
    links_.Flush();
    link(links_, cs);
    sets_[1].SetParent(&sets_[0], &links_);
    return sets_[1].CreateTransformation(&bench_.geometry(), table);
  }

  QNT3DCMRigidSet& child() { return sets_[1]; }
  QNT3DCMRigidSet& set(unsigned int i) { return sets_[i]; }
  // Where object i of the child goes when its free variables take the values x.
  Math3Point moved(unsigned int i, std::vector<double> const& x) {
    return motionAt(child(), x) * bench_.object(i).point();
  }
  Math3Vector turned(unsigned int i, std::vector<double> const& x) {
    return motionAt(child(), x) * bench_.object(i).vector();
  }

private:
  Bench& bench_;
  QNT3DCMRigidSets sets_;
  SVectorImp_QNT3DDOFRRConstraintPriority links_;
  QNT3DDOFRRPattern table_{0};
};

// Three sets of values for the free variables of a placement: angles in the 6-parameter form.
inline std::vector<std::vector<double> > someValues(unsigned int n) {
  std::vector<std::vector<double> > values;
  double const seeds[3] = {0.0, 0.7, -2.3};
  for (double seed : seeds) {
    std::vector<double> x;
    for (unsigned int k = 0; k < n; ++k) x.push_back(seed * (1.0 + 0.37 * k));
    values.push_back(x);
  }
  return values;
}

// Set 1 hangs on set 0: objects by side, and what a placement left.
class PlacementTest : public ::testing::Test {
protected:
  unsigned int child(Kind kind, Math3Point const& p, Math3Vector const& v = Math3Vector(0, 0, 0)) {
    return bench.add(kind, 1, p, v);
  }
  unsigned int parent(Kind kind, Math3Point const& p, Math3Vector const& v = Math3Vector(0, 0, 0)) {
    return bench.add(kind, 0, p, v);
  }
  // Placed, still on the parent, with the given free slots and absorbed links.
  void expectPlaced(std::vector<unsigned int> const& slots, unsigned int absorbed) {
    EXPECT_EQ(&placement.set(0), placement.child().GetParent());
    EXPECT_EQ(freed(slots), slotsOf(placement.child()));
    EXPECT_EQ(absorbed, placement.child().GetNbConstraints());
  }
  // Detached and moving as a free body, with no adjustment left.
  void expectFree(unsigned char sixVars = 1) {
    EXPECT_EQ(nullptr, placement.child().GetParent());
    EXPECT_EQ(0u, placement.child().GetNbConstraints());
    EXPECT_EQ(sixVars ? freed({0, 1, 2, 3, 4, 5}) : freed({0, 1, 2, 3, 4, 5, 6, 7, 8}), slotsOf(placement.child()));
    ASSERT_EQ(1u, placement.child().GetCanonicalTransformations().size());
    EXPECT_FALSE(placement.child().GetCanonicalTransformations().transformation(0)->hasLeftAdjustment());
  }
  // The signed height of the moved child point i over the parent plane j.
  double heightOver(unsigned int i, unsigned int j, std::vector<double> const& x) {
    return (placement.moved(i, x) - bench.object(j).point()) * bench.object(j).vector();
  }
  // The angle between the moved child direction i and the parent direction j.
  double angleTo(unsigned int i, unsigned int j, std::vector<double> const& x) {
    Math3Vector const a = placement.turned(i, x), b = bench.object(j).vector();
    return std::atan2((a ^ b).getNorm(), a * b);
  }

  Bench bench;
  Placement placement{bench};
};

inline Math3Vector unit(double x, double y, double z) {
  Math3Vector v(x, y, z);
  v.normalize(0);
  return v;
}

}  // namespace patterntest

#endif
