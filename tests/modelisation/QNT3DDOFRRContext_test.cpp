/*
 * Checks the context record: its default values, its bounded slots, its separate geometry fields
 * and its assignment. Transformations are held by address and stay the caller's, whereas equations
 * put into a slot belong to the context, which deletes them and clones them on assignment. An
 * equation class that counts its live instances makes this ownership measurable: the tests compare
 * the count with the one taken at their start.
 */
#include "modelisation/QNT3DDOFRRContext.h"

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DEquation.h"

#include <gtest/gtest.h>

namespace {

// An equation that counts its live instances and remembers which original it copies.
class CountedEquation : public QNT3DEquation {
public:
  explicit CountedEquation(int id) : id_(id) { ++live; }
  ~CountedEquation() override { --live; }
  int id() const { return id_; }

  // Building the copy through the id constructor raises the live count; the implicit copy
  // constructor would not, and the count would then go wrong on destruction.
  QNT3DEquation* clone() const override { return new CountedEquation(id_); }
  // The arguments are ignored, since the tests need only the identity of the original.
  QNT3DEquation* clone(unsigned int, unsigned int const*, unsigned char const*, double const*) const override {
    return clone();
  }
  QNT3DEquation* getDerivative(unsigned int) const override { return nullptr; }
  double getLinear(unsigned int) const override { return 0.0; }
  QNT3DEquationImp* getEquationImp() override { return nullptr; }
  QNT3DEquationImp const* getEquationImp() const override { return nullptr; }

  // Shared by all tests of the file, so they compare it with a value saved at their start rather
  // than with zero.
  static int live;

private:
  int id_;
};

int CountedEquation::live = 0;

// Gives -1 for an empty slot as well, because dynamic_cast turns a null pointer into null.
int idAt(QNT3DDOFRRContext const& c, unsigned int i) {
  CountedEquation const* e = dynamic_cast<CountedEquation const*>(c.equation(i));
  return e != nullptr ? e->id() : -1;
}

TEST(QNT3DDOFRRContextTest, NewContextHasUnitSignAndMultiplierNoValueVariableAndNoBorrowedObjects) {
  QNT3DDOFRRContext const c;
  EXPECT_EQ(c.sign(), 1.0);
  EXPECT_EQ(c.multiplier(), 1.0);
  EXPECT_EQ(c.WBvar(), -1);
  EXPECT_EQ(c.rigidSets(), nullptr);
  EXPECT_EQ(c.dist(), 0.0);
  EXPECT_EQ(c.dist2(), 0.0);
  EXPECT_EQ(c.cos(), 0.0);
  EXPECT_EQ(c.RS2(), 0u);
  EXPECT_EQ(Math3Vector(c.norm3()), Math3Vector());
  EXPECT_EQ(Math3Point(c.line2P()), Math3Point());
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_EQ(c.blackBox(i), nullptr);
    EXPECT_EQ(c.transfo(i), nullptr);
  }
  for (unsigned int i = 0; i < QNT3DDOFRRContext::nbEquations; ++i) EXPECT_EQ(c.equation(i), nullptr);
}

TEST(QNT3DDOFRRContextTest, SlotsOutsideTheirRangeStoreNothingAndReadNull) {
  QNT3DDOFRRContext c;
  QNT3DTransformation const T;
  c.setTransfo(2, &T);
  // The cast merely supplies a non-null address to offer; the object behind it is not a black box
  // and must not be used as one.
  c.setBBox(2, reinterpret_cast<QNT3DBlackBox const*>(&T));
  EXPECT_EQ(c.transfo(0), nullptr);
  EXPECT_EQ(c.transfo(1), nullptr);
  EXPECT_EQ(c.blackBox(0), nullptr);
  EXPECT_EQ(c.blackBox(1), nullptr);
  EXPECT_EQ(c.transfo(2), nullptr);
  EXPECT_EQ(c.blackBox(2), nullptr);

  int const before = CountedEquation::live;
  CountedEquation refused(7);
  // A refused equation remains the caller's. This one lives on the stack, so a context that took
  // it over would end up deleting an object not created with new.
  EXPECT_FALSE(c.setEquation(18, &refused));
  EXPECT_EQ(c.equation(18), nullptr);
  // Slot 17 is the last valid one, next to the refused 18. On success the context takes over the
  // new object.
  EXPECT_TRUE(c.setEquation(17, new CountedEquation(8)));
  EXPECT_EQ(idAt(c, 17), 8);
  c.setTransfo(1, &T);
  // The context hands back the very address it was given, so the transformation has to outlive its
  // use there.
  EXPECT_EQ(c.transfo(1), &T);
  // The two live instances are the refused equation on the stack and the one held in slot 17.
  EXPECT_EQ(CountedEquation::live, before + 2);
}

TEST(QNT3DDOFRRContextTest, PointsAndVectorsAreStoredInTheirOwnFields) {
  QNT3DDOFRRContext c;
  c.setPoint1(Math3Point(1, 2, 3), Math3Vector(4, 5, 6));
  // Without a vector argument the vector part of the point is zero, as point2V() shows below.
  // Different values in each setter make a write into a neighbouring field visible.
  c.setPoint2(Math3Point(-1, -2, -3));
  c.setPlane1(Math3Point(7, 8, 9), Math3Vector(0, 0, 1));
  c.setLine2(Math3Point(0.5, 0, 0), Math3Vector(0, 1, 0));
  c.setNorm2(Math3Vector(0.6, 0.8, 0));
  EXPECT_EQ(Math3Point(c.point1P()), Math3Point(1, 2, 3));
  EXPECT_EQ(Math3Vector(c.point1V()), Math3Vector(4, 5, 6));
  EXPECT_EQ(Math3Point(c.point2P()), Math3Point(-1, -2, -3));
  EXPECT_EQ(Math3Vector(c.point2V()), Math3Vector());
  EXPECT_EQ(Math3Point(c.plane1P()), Math3Point(7, 8, 9));
  EXPECT_EQ(Math3Vector(c.plane1V()), Math3Vector(0, 0, 1));
  EXPECT_EQ(Math3Point(c.line2P()), Math3Point(0.5, 0, 0));
  EXPECT_EQ(Math3Vector(c.line2V()), Math3Vector(0, 1, 0));
  EXPECT_EQ(Math3Vector(c.norm2()), Math3Vector(0.6, 0.8, 0));
  EXPECT_EQ(Math3Vector(c.norm1()), Math3Vector());
}

TEST(QNT3DDOFRRContextTest, AssignmentCopiesTheFieldsAndGivesTheTargetClonesOfTheEquations) {
  // The inner block destroys both contexts before the final count, which must return to this value
  // if each equation is deleted exactly once.
  int const before = CountedEquation::live;
  {
    QNT3DDOFRRContext source;
    source.setLine1(Math3Point(1, 2, 3), Math3Vector(0, 0, 1));
    source.setRS(4, 5, 6);
    source.setWBvar(3);
    source.setMultiplier(0.01);
    source.setCoord(2);
    source.setEquation(0, new CountedEquation(10));
    source.setEquation(5, new CountedEquation(15));
    QNT3DDOFRRContext target;
    // The target fills slots 1 to 3 and the source slots 0 and 5, so assignment must both fill
    // empty slots and clear occupied ones. Live so far: 2 + 3 = 5.
    for (unsigned int i = 0; i < 3; ++i) target.setEquation(i + 1, new CountedEquation(20 + i));
    EXPECT_EQ(CountedEquation::live, before + 5);

    target = source;
    // The three old equations are gone, the two copies are the target's own.
    EXPECT_EQ(CountedEquation::live, before + 4);
    EXPECT_EQ(idAt(target, 0), 10);
    EXPECT_EQ(idAt(target, 5), 15);
    EXPECT_EQ(target.equation(1), nullptr);
    EXPECT_EQ(target.equation(3), nullptr);
    // Different addresses show that the equations were cloned; sharing one would have both
    // contexts delete it.
    EXPECT_NE(target.equation(0), source.equation(0));
    EXPECT_EQ(Math3Point(target.line1P()), Math3Point(1, 2, 3));
    EXPECT_EQ(target.RS1(), 5u);
    EXPECT_EQ(target.RS2(), 6u);
    EXPECT_EQ(target.WBvar(), 3);
    EXPECT_EQ(target.multiplier(), 0.01);
    EXPECT_EQ(target.coord(), 2u);

    QNT3DDOFRRContext& self = target;
    // Deleting the old equations before cloning would destroy the source here, since both sides
    // are the same object.
    target = self;
    EXPECT_EQ(CountedEquation::live, before + 4);
    EXPECT_EQ(idAt(target, 5), 15);
  }
  EXPECT_EQ(CountedEquation::live, before);
}

}  // namespace
