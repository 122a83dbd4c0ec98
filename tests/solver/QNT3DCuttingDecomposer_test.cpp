/*
 * Detaches free rigid sets that a few constraints place against the rest, one after another, and
 * checks which patterns allow it. Part 0 keeps what remains; the other parts hold one detached
 * rigid set plus a second rigid set that gathers copies of the objects it hangs on. They come in
 * reverse order of cutting, so going up through the parts meets the neighbours of a part before
 * the part itself. Once a solution for those neighbours exists, updateAndFixCuttedGeometry moves
 * the copies there and fixes them. The parts can be built by decompose or one at a time on demand.
 */
#include "solver/QNT3DCuttingDecomposer.h"

#include <gtest/gtest.h>

#include "DecomposerTestSupport.h"
#include "foundation/CVectorImp_int.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DSolution.h"

namespace {

typedef QNT3DGeomConstraint C;
using Ints = std::vector<int>;

class CuttingDecomposer : public ::testing::Test {
protected:
  // Hands the model over on every call, so a test can change it and try again. The result is 1
  // both when the geometry is refused and when nothing could be cut.
  int decompose() {
    decomposer_.setGeometry(&model_.geometry);
    return decomposer_.decompose();
  }
  QNT3DGeometryCM const& part(unsigned int i) const { return *decomposer_.getGeometries()[i]; }

  // A free rigid set holding a point placed against fixed points elsewhere by `count`
  // distances.
  void freePointWithDistances(int count) {
    // The rigid sets get the indices 0 for the ground, 1 for the free one and 2 for an empty one.
    // The empty one lifts the count above two, since smaller geometries are refused. The free
    // point is object 0 and the fixed points follow from 1.
    int const ground = model_.rigidSet(true);
    int const free = model_.rigidSet();
    model_.rigidSet();
    int const p = model_.point(free);
    for (int k = 0; k < count; ++k) model_.distance(p, model_.point(ground, k));
  }

  // Rigid set 3 with one point, placed by one distance to a free circle of rigid set 2, at
  // the end of a chain of three rigid sets whose first is fixed.
  struct Leaf {
    int rigidSet;
    int point;
    int circle;
  };
  Leaf leafOnACircle();

  DecomposerGeometry model_;
  QNT3DCuttingDecomposer decomposer_;
};

// Rigid sets 0..n-1, each with one point, distance k between points k and k+1; the fixed
// end is rigid set 0 or n-1.
void chain(DecomposerGeometry& model, int n, bool fixedFirst) {
  // On an empty model point k lies in rigid set k and distance k joins k and k + 1, so one number
  // serves for all three in the expected lists.
  for (int k = 0; k < n; ++k) model.point(model.rigidSet(fixedFirst ? k == 0 : k == n - 1), k);
  for (int k = 0; k + 1 < n; ++k) model.distance(k, k + 1);
}

// Gives rigid set 3 with point 3, and circle 4 in rigid set 2, tied by constraint 2. The circle
// belongs to a rigid set that is itself cut, so its place and radius are known only after an
// earlier part is solved.
CuttingDecomposer::Leaf CuttingDecomposer::leafOnACircle() {
  chain(model_, 3, true);
  Leaf leaf;
  leaf.rigidSet = model_.rigidSet();
  leaf.point = model_.point(leaf.rigidSet);
  leaf.circle = model_.freeCircle(2);
  model_.constrain(C::CON_POINT_CIRCLE_DISTANCE, leaf.point, leaf.circle, 1.0);
  return leaf;
}

TEST_F(CuttingDecomposer, RefusesSmallGeometriesMovingModeAndNoGeometry) {
  EXPECT_EQ(decomposer_.decompose(), 1);
  int const ground = model_.rigidSet(true);
  int const a = model_.point(ground);
  int const b = model_.point(model_.rigidSet());
  model_.distance(a, b);
  // A second constraint, because a single one is refused as well. It lies inside the fixed rigid
  // set and so does not affect the free one.
  model_.distance(a, model_.point(ground));
  EXPECT_EQ(decompose(), 1) << "two rigid sets";
  model_.point(model_.rigidSet());
  EXPECT_EQ(decompose(), 0);
  // The same geometry was cut a moment ago, so moving mode alone causes the refusal. The parts of
  // the earlier run must be gone afterwards.
  decomposer_.setMUC(1);
  EXPECT_EQ(decompose(), 1);
  EXPECT_EQ(decomposer_.getNbOfGeometries(), 0u);
  EXPECT_EQ(decomposer_.getGeometries(), nullptr);
}

TEST_F(CuttingDecomposer, RefusesASingleConstraint) {
  int const ground = model_.rigidSet(true);
  model_.distance(model_.point(ground), model_.point(model_.rigidSet()));
  // With three rigid sets the size is sufficient, which leaves the single constraint as the reason
  // for the refusal.
  model_.rigidSet();
  EXPECT_EQ(decompose(), 1);
  EXPECT_EQ(decomposer_.getNbOfGeometries(), 0u);
}


TEST_F(CuttingDecomposer, CutsAChainLinkByLinkTheLastCutFirst) {
  // The free end has the highest index: each pass cuts one link, the next one waits for the
  // following pass.
  chain(model_, 5, true);
  model_.geometry.addVariable(3.0, 0);
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 5u);
  EXPECT_EQ(rigidSetOrigins(part(0)), Ints({0}));
  EXPECT_EQ(objectOrigins(part(0)), Ints({0}));
  EXPECT_EQ(part(0).getNbOfConstraints(), 0u);
  // Variables stay with the remaining geometry; the cut parts are expected to have none.
  ASSERT_EQ(part(0).getNbOfVariables(), 1u);
  EXPECT_EQ(part(0).getVariable(0)->value(), 3.0);
  for (unsigned int i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    int const r = static_cast<int>(i);
    // Cut part i is rigid set i (the last cut comes first), hanging on the point of rigid set i - 1.
    EXPECT_EQ(rigidSetOrigins(part(i)), Ints({r, -1}));
    // The detached rigid set's own object comes first, then the neighbour it hangs on. The origin
    // -1 above belongs to the gathering rigid set, which is a copy of none in the model.
    EXPECT_EQ(objectOrigins(part(i)), Ints({r, r - 1}));
    EXPECT_EQ(constraintOrigins(part(i)), Ints({r - 1}));
    EXPECT_EQ(part(i).getRigidSet(0)->getNbOfObjects(), 1u);
    EXPECT_EQ(part(i).getRigidSet(1)->getNbOfObjects(), 1u);
    // Inside a part the objects refer to the part's own rigid sets: 0 for the detached one, 1 for
    // the neighbours.
    EXPECT_EQ(part(i).getObjectInt(0)->idxRigidSet(), 0);
    EXPECT_EQ(part(i).getObjectInt(1)->idxRigidSet(), 1);
    // Cutting does not fix the neighbours, even where they come from a fixed rigid set; that waits
    // for updateAndFixCuttedGeometry.
    EXPECT_FALSE(part(i).getRigidSet(1)->isFixed());
    EXPECT_EQ(part(i).getNbOfVariables(), 0u);
    EXPECT_TRUE(boundToOwnCopies(part(i), model_.geometry));
  }
}

TEST_F(CuttingDecomposer, CutsAChainInOnePassWhenTheFreeEndComesFirst) {
  chain(model_, 4, false);
  // Rigid set 3 is fixed. A pass going up through the indices cuts 0, which frees 1, which in turn
  // frees 2, all before the pass ends.
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 4u);
  EXPECT_EQ(rigidSetOrigins(part(0)), Ints({3}));
  // Detached 0, 1, 2: the cut parts come in reverse.
  EXPECT_EQ(rigidSetOrigins(part(1)), Ints({2, -1}));
  EXPECT_EQ(objectOrigins(part(1)), Ints({2, 3}));
  EXPECT_EQ(rigidSetOrigins(part(3)), Ints({0, -1}));
  EXPECT_EQ(objectOrigins(part(3)), Ints({0, 1}));
}

TEST_F(CuttingDecomposer, PartsBuiltOnDemandMatchThePartsBuiltUpFront) {
  leafOnACircle();
  ASSERT_EQ(decompose(), 0);
  QNT3DCuttingDecomposer onDemand;
  // Has to be set before decompose, which then builds part 0 and leaves the entries of the others
  // null until cutPart is called.
  onDemand.setBuildOnDemand(true);
  onDemand.setGeometry(&model_.geometry);
  ASSERT_EQ(onDemand.decompose(), 0);
  unsigned int const n = decomposer_.getNbOfGeometries();
  ASSERT_EQ(onDemand.getNbOfGeometries(), n);
  ASSERT_EQ(n, 4u);
  EXPECT_EQ(objectOrigins(*onDemand.getGeometries()[0]), objectOrigins(part(0)));
  QNT3DSolution solution;
  solution.Init(&model_.geometry);
  // Moves rigid set 2, on whose circle the leaf hangs, so that a part built later shows whether
  // this placement reached its copies.
  solution[2].setVector(0.0, 5.0, 0.0);
  for (unsigned int i = 1; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(onDemand.getGeometries()[i], nullptr) << "not built before it is asked for";
    // The part does not exist yet at this point. The call still succeeds, and the placement must
    // appear when cutPart builds the part.
    ASSERT_EQ(onDemand.updateAndFixCuttedGeometry(i, solution), 0);
    ASSERT_EQ(decomposer_.updateAndFixCuttedGeometry(i, solution), 0);
    // Round 0 builds the part with the requested placement. Round 1 builds it again after its
    // release, when the placement is gone, so coordinates are compared in round 0 alone.
    for (int round = 0; round < 2; ++round) {
      QNT3DGeometryCM const* built = onDemand.cutPart(i);
      ASSERT_NE(built, nullptr);
      EXPECT_EQ(onDemand.getGeometries()[i], built);
      EXPECT_EQ(rigidSetOrigins(*built), rigidSetOrigins(part(i)));
      EXPECT_EQ(objectOrigins(*built), objectOrigins(part(i)));
      EXPECT_EQ(constraintOrigins(*built), constraintOrigins(part(i)));
      EXPECT_EQ(built->getRigidSet(1)->getNbOfObjects(), part(i).getRigidSet(1)->getNbOfObjects());
      EXPECT_TRUE(boundToOwnCopies(*built, model_.geometry));
      // Rebuilt after release, the part is as decompose left it: its neighbours not fixed.
      EXPECT_EQ(built->getRigidSet(1)->isFixed(), round == 0);
      for (unsigned int k = 0; round == 0 && k < built->getNbOfObjects(); ++k)
        for (unsigned int axis = 0; axis < 3; ++axis)
          EXPECT_EQ(built->getObjectInt(k)->point().getCoord(axis), part(i).getObjectInt(k)->point().getCoord(axis));
      onDemand.releaseCutPart(i);
      EXPECT_EQ(onDemand.getGeometries()[i], nullptr);
    }
  }
  // Index 0 is the remaining geometry and n lies past the last part, so neither names a cut part.
  EXPECT_EQ(onDemand.cutPart(0), nullptr);
  EXPECT_EQ(onDemand.cutPart(n), nullptr);
}

TEST_F(CuttingDecomposer, LongChainsBesideALargeRestCostLittle) {
  // One pass per link: rescanning all 100000 other rigid sets per pass would be quadratic.
  int const n = 2000;
  // With the fixed end first, the 1999 free rigid sets take a pass each; visiting 100000 others
  // every time would come to about 200 million visits.
  chain(model_, n, true);
  int const rest = 100000;
  for (int k = 0; k < rest; ++k) model_.point(model_.rigidSet(true));
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), static_cast<unsigned int>(n));
  // The fixed rigid sets are not candidates for cutting, so part 0 keeps the 100000 extra ones and
  // the fixed end of the chain.
  EXPECT_EQ(part(0).getNbOfRigidSets(), static_cast<unsigned int>(rest + 1));
  EXPECT_EQ(rigidSetOrigins(part(1)), Ints({1, -1}));
  EXPECT_EQ(rigidSetOrigins(part(n - 1)), Ints({n - 1, -1}));
}

TEST_F(CuttingDecomposer, PlaneOnThreeEqualPointDistancesIsDetached) {
  struct Case {
    double third;
    bool detached;
  };
  // Three equal distances place the plane parallel to the one through the three points. A
  // difference of 1e-7 still counts as equal, while 2.5 against 2.0 does not, and the rigid set
  // stays.
  Case const cases[] = {{2.0, true}, {2.0 + 1e-7, true}, {2.5, false}};
  for (Case const& c : cases) {
    DecomposerGeometry model;
    int const ground = model.rigidSet(true);
    int const plane = model.plane(model.rigidSet());
    model.rigidSet(true);
    int const points[3] = {model.point(ground, 1.0), model.point(ground, 2.0), model.point(ground, 3.0)};
    model.constrain(C::CON_POINT_PLANE_DISTANCE, points[0], plane, 2.0);
    model.constrain(C::CON_POINT_PLANE_DISTANCE, points[1], plane, 2.0);
    model.constrain(C::CON_POINT_PLANE_DISTANCE, points[2], plane, c.third);
    QNT3DCuttingDecomposer decomposer;
    decomposer.setGeometry(&model.geometry);
    ASSERT_EQ(decomposer.decompose(), c.detached ? 0 : 1) << c.third;
    if (!c.detached) continue;
    // The plane comes first, followed by its three points in the order of the constraints. They
    // share one gathering rigid set, which is why it holds three objects.
    QNT3DGeometryCM const& cutPart = *decomposer.getGeometries()[1];
    EXPECT_EQ(objectOrigins(cutPart), Ints({plane, points[0], points[1], points[2]}));
    EXPECT_EQ(cutPart.getRigidSet(1)->getNbOfObjects(), 3u);
    EXPECT_EQ(constraintOrigins(cutPart), Ints({0, 1, 2}));
    EXPECT_TRUE(boundToOwnCopies(cutPart, model.geometry));
    EXPECT_EQ(rigidSetOrigins(*decomposer.getGeometries()[0]), Ints({0, 2}));
  }
}

// A free rigid set with one object of `kind` tied to a fixed rigid set by the listed types.
bool detachedWith(QNT3DGeomObject::ObjectType kind, std::vector<QNT3DGeomConstraint::ConstraintType> const& types,
                  std::vector<double> const& values = {}) {
  DecomposerGeometry model;
  int const ground = model.rigidSet(true);
  int const free = model.rigidSet();
  model.rigidSet(true);
  int const object = model.object(kind, free);
  // The far object is a line whatever the constraint type, so the cases differ in the type, the
  // kind of the near object and the value. Values that are not listed become 1.0, which makes them
  // equal to one another.
  for (unsigned int k = 0; k < types.size(); ++k)
    model.constrain(types[k], model.line(ground), object, k < values.size() ? values[k] : 1.0);
  // Between fixed objects, so that one constraint on the free set is enough to decompose.
  model.distance(model.point(ground), model.point(ground));
  QNT3DCuttingDecomposer decomposer;
  decomposer.setGeometry(&model.geometry);
  // The other two rigid sets are fixed, so success can only mean that the free one was cut.
  return decomposer.decompose() == 0;
}

// Walks through the combinations of up to four constraints on a single object. What counts is
// whether they fix a direction and a position that do not compete, and for some pairs and triples
// whether their values agree.
TEST_F(CuttingDecomposer, PatternsOfOneObjectDecideTheCut) {
  struct Case {
    char const* name;
    QNT3DGeomObject::ObjectType kind;
    std::vector<QNT3DGeomConstraint::ConstraintType> types;
    std::vector<double> values;
    bool detached;
  };
  auto const line = QNT3DGeomObject::OBJ_INT_LINE;
  auto const plane = QNT3DGeomObject::OBJ_INT_PLANE;
  auto const point = QNT3DGeomObject::OBJ_INT_POINT;
  // For a line, a parallelism and a distance are accepted in either order, but two parallelisms
  // are not. Two point-line distances pass with 2.0 and 2.0 and fail with 2.0 and 3.0. A plane is
  // kept on two equal point distances although three are enough, and four constraints are too
  // many.
  Case const cases[] = {
      {"parallel line at a distance", line, {C::CON_LINE_LINE_PARALLELISM, C::CON_POINT_LINE_DISTANCE}, {}, true},
      {"distance then parallel", line, {C::CON_LINE_LINE_DISTANCE, C::CON_LINE_LINE_PARALLELISM}, {}, true},
      {"two parallelisms", line, {C::CON_LINE_LINE_PARALLELISM, C::CON_LINE_LINE_PARALLELISM}, {}, false},
      {"two perpendicularities",
       line,
       {C::CON_LINE_LINE_PERPENDICULARITY, C::CON_LINE_LINE_PERPENDICULARITY},
       {},
       true},
      {"two point-line coincidences", line, {C::CON_POINT_LINE_COINCIDENCE, C::CON_POINT_LINE_COINCIDENCE}, {}, true},
      {"equal point-line distances", line, {C::CON_POINT_LINE_DISTANCE, C::CON_POINT_LINE_DISTANCE}, {2.0, 2.0}, true},
      {"different point-line distances",
       line,
       {C::CON_POINT_LINE_DISTANCE, C::CON_POINT_LINE_DISTANCE},
       {2.0, 3.0},
       false},
      {"angle of one line then distance", line, {C::CON_LINE_LINE_ANGLE, C::CON_LINE_PLANE_DISTANCE}, {}, true},
      {"three on a line",
       line,
       {C::CON_LINE_LINE_PARALLELISM, C::CON_POINT_LINE_DISTANCE, C::CON_POINT_LINE_DISTANCE},
       {},
       false},
      {"plane direction and point", plane, {C::CON_LINE_LINE_PERPENDICULARITY, C::CON_POINT_PLANE_DISTANCE}, {}, true},
      {"plane point and tangency", plane, {C::CON_PLANE_CIRCLE_TANGENCY, C::CON_LINE_LINE_ANGLE}, {}, true},
      {"plane line and point, equal",
       plane,
       {C::CON_LINE_PLANE_DISTANCE, C::CON_POINT_PLANE_DISTANCE},
       {1.0, 1.0},
       true},
      {"plane line and point, different",
       plane,
       {C::CON_LINE_PLANE_DISTANCE, C::CON_POINT_PLANE_DISTANCE},
       {1.0, 2.0},
       false},
      {"plane two equal point distances", plane, {C::CON_POINT_PLANE_DISTANCE, C::CON_POINT_PLANE_DISTANCE}, {}, false},
      {"one distance", point, {C::CON_POINT_POINT_DISTANCE}, {}, true},
      {"one user equation", point, {C::CON_EQUATION_INT}, {}, false},
      {"one angle of one line", line, {C::CON_LINE_LINE_ANGLE}, {}, true},
      {"point on two distances", point, {C::CON_POINT_POINT_DISTANCE, C::CON_POINT_POINT_DISTANCE}, {}, false},
      {"four constraints",
       plane,
       {C::CON_POINT_PLANE_DISTANCE, C::CON_POINT_PLANE_DISTANCE, C::CON_POINT_PLANE_DISTANCE,
        C::CON_POINT_PLANE_DISTANCE},
       {},
       false},
  };
  for (Case const& c : cases) EXPECT_EQ(detachedWith(c.kind, c.types, c.values), c.detached) << c.name;
}

// The free rigid set holds a line and a point with one constraint on each. It is cut when one
// constraint gives a direction and the other a position, whichever comes first; two of the same
// sort keep it in place.
TEST_F(CuttingDecomposer, TwoObjectsNeedADirectionAndAPosition) {
  struct Case {
    QNT3DGeomConstraint::ConstraintType first;
    QNT3DGeomConstraint::ConstraintType second;
    bool detached;
  };
  Case const cases[] = {
      {C::CON_LINE_LINE_PARALLELISM, C::CON_POINT_POINT_DISTANCE, true},
      {C::CON_POINT_POINT_COINCIDENCE, C::CON_LINE_LINE_ANGLE, true},
      {C::CON_POINT_POINT_DISTANCE, C::CON_POINT_POINT_DISTANCE, false},
      {C::CON_LINE_LINE_PARALLELISM, C::CON_LINE_LINE_PERPENDICULARITY, false},
  };
  for (Case const& c : cases) {
    DecomposerGeometry model;
    int const ground = model.rigidSet(true);
    int const free = model.rigidSet();
    model.rigidSet(true);
    int const a = model.line(free);
    int const b = model.point(free);
    // The type decides, not the fit of the objects: the second case puts a point coincidence on
    // the line and is still cut.
    model.constrain(c.first, model.line(ground), a);
    model.constrain(c.second, model.point(ground), b);
    QNT3DCuttingDecomposer decomposer;
    decomposer.setGeometry(&model.geometry);
    EXPECT_EQ(decomposer.decompose(), c.detached ? 0 : 1) << c.first << " " << c.second;
  }
}

TEST_F(CuttingDecomposer, AngleBetweenTwoLinesOfTheRigidSetIsNoDirection) {
  int const ground = model_.rigidSet(true);
  int const free = model_.rigidSet();
  model_.rigidSet(true);
  int const a = model_.line(free);
  int const b = model_.line(free);
  // Both lines lie in the free rigid set and turn together, so the angle between them says nothing
  // about its direction to the ground, which enters only as the axis. One angle on a single line,
  // by contrast, is enough for a cut.
  model_.constrain(C::CON_LINE_LINE_ANGLE, a, b, 1.0, model_.line(ground));
  model_.distance(model_.point(ground), model_.point(ground));
  EXPECT_EQ(decompose(), 1);
}

TEST_F(CuttingDecomposer, FixedObjectsVariablesAndFreeCirclesElsewhereBlockTheCut) {
  freePointWithDistances(1);
  // Object 1 is the fixed point made by the helper. This distance stays within the ground and
  // brings the number of constraints to two, the least that is accepted.
  model_.distance(1, model_.point(0));
  ASSERT_EQ(decompose(), 0);

  // First shows that the model can be cut, then adds one obstacle at a time and takes it away
  // again, so a refusal has a single cause.
  model_.geometry.getRigidSet(1)->setNumberFixedObjects(1);
  EXPECT_EQ(decompose(), 1) << "a rigid set holding a fixed object";
  model_.geometry.getRigidSet(1)->setNumberFixedObjects(0);

  QNT3DIntVariable* variable = model_.geometry.addVariable(1.0, 0);
  // Cut parts carry no variables, so a constraint bound to one has to remain with the rest, and
  // its rigid set with it.
  model_.geometry.getConstraintInt(0)->setVariable(0, variable);
  EXPECT_EQ(decompose(), 1) << "a distance bound to a variable";
  model_.geometry.getConstraintInt(0)->setVariable(0, nullptr);
  EXPECT_EQ(decompose(), 0);
}

TEST_F(CuttingDecomposer, CoincidenceWithAFreeCircleElsewhereBlocksTheCut) {
  for (bool freeRadius : {false, true}) {
    DecomposerGeometry model;
    int const ground = model.rigidSet(true);
    int const circle = model.object(QNT3DGeomObject::OBJ_INT_CIRCLE, model.rigidSet());
    int const other = model.rigidSet(true);
    // A coincidence of circles ties their radii too, so with a free radius the constraint also
    // bears on the other rigid set and may not be taken away from it. A point at a distance from a
    // free circle, as in leafOnACircle, can be cut.
    int const target = freeRadius ? model.freeCircle(other) : model.object(QNT3DGeomObject::OBJ_INT_CIRCLE, other);
    model.constrain(C::CON_CIRCLE_CIRCLE_COINCIDENCE, circle, target);
    model.distance(model.point(ground), model.point(ground));
    QNT3DCuttingDecomposer decomposer;
    decomposer.setGeometry(&model.geometry);
    EXPECT_EQ(decomposer.decompose(), freeRadius ? 1 : 0) << freeRadius;
  }
}

TEST_F(CuttingDecomposer, RemainingGeometryIsRenumberedAndRebound) {
  // 0 fixed, 1 and 2 a rigid pair (four distances), 3 hangs on 2 and is cut.
  int const ground = model_.rigidSet(true);
  int const g0 = model_.point(ground);
  int const a = model_.rigidSet();
  int const b = model_.rigidSet();
  int const leaf = model_.rigidSet();
  int const hanging = model_.point(leaf);
  int const pa = model_.point(a);
  int const pb = model_.point(b);
  QNT3DIntVariable* variable = model_.geometry.addVariable(5.0, 1);
  model_.geometry.addVariable(6.0, 0);
  // Four distances at a time, more than a cut accepts, keep rigid sets 1 and 2 in the remaining
  // geometry. Rigid set 3 hangs on one distance and goes.
  for (int k = 0; k < 4; ++k) model_.distance(g0, pa);
  for (int k = 0; k < 4; ++k) model_.distance(pa, pb);
  model_.geometry.getConstraintInt(7)->setVariable(0, variable);
  for (int k = 0; k < 4; ++k) model_.distance(pb, model_.point(ground));
  model_.distance(hanging, pb);
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 2u);
  QNT3DGeometryCM const& rest = part(0);
  EXPECT_EQ(rigidSetOrigins(rest), Ints({0, 1, 2}));
  // Object 1, the hanging point, has left with its rigid set, so later objects move up by one:
  // object 2 is now at position 1 and object 3 at position 2.
  EXPECT_EQ(objectOrigins(rest), Ints({0, 2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(rest.getNbOfConstraints(), 12u);
  EXPECT_EQ(rest.getObjectInt(1)->idxRigidSet(), 1);
  EXPECT_EQ(rest.getObjectInt(2)->idxRigidSet(), 2);
  EXPECT_TRUE(boundToOwnCopies(rest, model_.geometry));
  // Constraint 7 must refer to the copied variable and its neighbour 6 must stay unbound, which
  // shows that the binding is carried over one constraint at a time.
  EXPECT_EQ(rest.getConstraintInt(7)->getVariable(0), rest.getVariable(0));
  EXPECT_EQ(rest.getConstraintInt(6)->getVariable(0), nullptr);
  ASSERT_EQ(rest.getNbOfVariables(), 2u);
  // Besides the value and the name, the fixed state given by the second argument of addVariable
  // has to survive the copy.
  EXPECT_TRUE(rest.getVariable(0)->isFixed());
  EXPECT_EQ(rest.getVariable(1)->value(), 6.0);
  EXPECT_EQ(rest.getVariable(1)->name(), model_.geometry.getVariable(1)->name());
  EXPECT_EQ(rigidSetOrigins(part(1)), Ints({leaf, -1}));
  EXPECT_EQ(constraintOrigins(part(1)), Ints({12}));
}

TEST_F(CuttingDecomposer, PlacesAndFixesTheNeighboursOfACutPart) {
  Leaf const hanging = leafOnACircle();
  int const leaf = hanging.rigidSet;
  int const p = hanging.point;
  int const circle = hanging.circle;
  ASSERT_EQ(decompose(), 0);
  ASSERT_EQ(decomposer_.getNbOfGeometries(), 4u);
  QNT3DSolution solution;
  solution.Init(&model_.geometry);
  solution[2].setVector(0.0, 5.0, 0.0);
  // Plays the result of solving the earlier parts: rigid set 2 has moved by 5 in y and the free
  // radius of its circle has come out as 4.
  solution.getParamsOfObject(static_cast<unsigned int>(circle))[0] = 4.0;
  // Cut part 3 is the rigid set cut first, hanging on the circle of rigid set 2.
  QNT3DGeometryCM& cutPart = *decomposer_.getGeometries()[3];
  ASSERT_EQ(rigidSetOrigins(cutPart), Ints({leaf, -1}));
  ASSERT_EQ(objectOrigins(cutPart), Ints({p, circle}));
  // The circle counts as an own object of rigid set 2 and stands before the neighbour, point 1,
  // although the constraint that uses it went to part 3.
  EXPECT_EQ(objectOrigins(part(2)), Ints({2, circle, 1}));
  EXPECT_EQ(decomposer_.updateAndFixCuttedGeometry(3, solution), 0);
  EXPECT_TRUE(cutPart.getRigidSet(1)->isFixed());
  EXPECT_FALSE(cutPart.getRigidSet(0)->isFixed());
  EXPECT_EQ(cutPart.getObjectInt(0)->point().getCoord(1), 0.0) << "the cut part's own object stays";
  EXPECT_EQ(cutPart.getObjectInt(1)->point().getCoord(1), 5.0);
  // The copy takes the solved radius and stops being free, so the leaf is solved against a known
  // circle and cannot change it.
  EXPECT_EQ(cutPart.getObjectInt(1)->radius(), 4.0);
  EXPECT_FALSE(cutPart.getObjectInt(1)->isFreeFormObject());
  // Part 0 has no gathered neighbours to place and is refused. After the reset below the cut parts
  // are gone, so index 1 is refused too.
  EXPECT_EQ(decomposer_.updateAndFixCuttedGeometry(0, solution), 1);
  decomposer_.resetDecomposer(1);
  EXPECT_EQ(decomposer_.updateAndFixCuttedGeometry(1, solution), 1);
}

}  // namespace
