/*
 * Pins down the life of an equation system: creation from an array of equation pointers,
 * evaluation, replacing, removing, cloning, refilling and deletion. Ownership is the thread
 * through most tests: CountedEquation keeps a running count of live objects, and comparing it with
 * the count at the start shows whether a call deleted equations or left them to the caller. Slots
 * may be null and then count as the zero function. Matrix and Preprocessor supply the row pointers
 * and the callback that the system's interface asks for. Values and Jacobians are compared with
 * results worked out by hand.
 */
#include "equations/QNTEPSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "equations/QNTEPCommonEquation.h"
#include "equations/QNTEPEquationParser.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystemImp.h"
#include "support/EquationDerivativeChecker.h"

namespace {

// A quadratic equation that counts the live instances, to see who deletes what.
class CountedEquation : public QNTEPQuadraticEquation {
public:
  explicit CountedEquation(unsigned int n) : QNTEPQuadraticEquation(n) { ++alive; }
  ~CountedEquation() override { --alive; }
  // Shared by every test in the process, so a test notes the value at its start and compares with
  // that instead of with zero.
  static int alive;
};
int CountedEquation::alive = 0;

// Builds c * x[var] + constant over n variables, with var counted from 0. The caller owns the
// result until a system that holds it deletes it through RemoveEquations or RemoveQNTEPSystem.
CountedEquation* linear(unsigned int n, unsigned int var, double c, double constant) {
  CountedEquation* e = new CountedEquation(n);
  e->AddLinear(c, var);
  e->AddConstant(constant);
  return e;
}

// Storage for a Jacobian in the form EvalDeriv takes: an array of pointers, one to each row. The
// tests fill it with 7, so an entry that EvalDeriv failed to write would show up.
struct Matrix {
  Matrix(unsigned int rows, unsigned int columns, double fill) : data(rows, std::vector<double>(columns, fill)) {
    // The pointers lead into the rows of data, so the rows must not be resized afterwards, and a
    // copy of a Matrix would still point into the original's rows.
    for (auto& row : data)
      pointers.push_back(row.data());
  }
  std::vector<std::vector<double>> data;
  std::vector<double*> pointers;
};

// Records what a system passes to its preprocessor. The object's own address travels as the data
// argument, so it has to outlive each evaluation of the system it is set on.
struct Preprocessor {
  // Static, because the system takes a plain function pointer; the object comes back through data.
  static int call(void* data, double const* x) {
    Preprocessor* self = static_cast<Preprocessor*>(data);
    ++self->calls;
    self->lastX = x;
    return self->answer;
  }
  int calls = 0;
  double const* lastX = nullptr;
  int answer = 0;
};

}  // namespace

TEST(QNTEPSystem, NullArrayGivesEmptySlotsThatEvaluateAsZero) {
  QNTEPSystem* system = CreateQNTEPSystem(3, 2, nullptr);
  EXPECT_EQ(3u, system->GetNumberOfVariables());
  EXPECT_EQ(2u, system->GetNumberOfEquations());
  EXPECT_EQ(nullptr, system->GetEquation(0));
  EXPECT_EQ(nullptr, system->GetEquation(1));
  double const x[] = {1, 2, 3};
  // Starts at 7 so that the zeros expected below must have been written by Eval and are not left
  // over.
  double r[] = {7, 7};
  system->Eval(x, r);
  EXPECT_EQ(0.0, r[0]);
  EXPECT_EQ(0.0, r[1]);
  Matrix J(2, 3, 7);
  system->EvalDeriv(x, J.pointers.data());
  EXPECT_EQ((std::vector<std::vector<double>>{{0, 0, 0}, {0, 0, 0}}), J.data);
  EXPECT_FALSE(system->PreprocessorExists());
  // Without a preprocessor the answer is 1, the same as after a callback that returned 0.
  EXPECT_EQ(1, system->PreprocessSystem(x));
  RemoveQNTEPSystem(system);
}

TEST(QNTEPSystem, ResidualsAndJacobian) {
  QNTEPQuadraticEquation* circle = new QNTEPQuadraticEquation(3);
  // x1^2 + x2^2 - 1, with variables counted from 0 in the calls.
  circle->AddQuadratic(1, 0, 0), circle->AddQuadratic(1, 1, 1), circle->AddConstant(-1);
  QNTEPQuadraticEquation* product = new QNTEPQuadraticEquation(3);
  // 2*x1*x3 - x2.
  product->AddQuadratic(2, 0, 2), product->AddLinear(-1, 1);
  QNTEPEquation* equations[] = {circle, nullptr, product};
  QNTEPSystem* system = CreateQNTEPSystem(3, 3, equations);
  EXPECT_EQ(circle, system->GetEquation(0));
  // Index 3 is one past the last slot and gives null, just as the empty slot 1 would.
  EXPECT_EQ(nullptr, system->GetEquation(3));
  double const x[] = {0.6, 0.8, -2};
  double r[3];
  system->Eval(x, r);
  // 0.36 + 0.64 - 1 is zero on paper, but 0.6 and 0.8 are not exact in binary, so a rounding error
  // is allowed here.
  EXPECT_NEAR(0.0, r[0], 1e-15);
  EXPECT_EQ(0.0, r[1]);
  EXPECT_DOUBLE_EQ(2 * 0.6 * -2 - 0.8, r[2]);
  Matrix J(3, 3, 7);
  system->EvalDeriv(x, J.pointers.data());
  // Row k holds the derivatives of equation k. The circle gives 2*x1 = 1.2 and 2*x2 = 1.6; the
  // product gives 2*x3 = -4, then -1, then 2*x1 = 1.2. The empty slot's row is set to zeros.
  EXPECT_EQ((std::vector<std::vector<double>>{{1.2, 1.6, 0}, {0, 0, 0}, {-4, -1, 1.2}}), J.data);
  for (auto const& point : std::vector<std::vector<double>>{{0, 0, 0}, {1, -2, 3}, {0.3, 4, -0.5}})
    EXPECT_TRUE(CheckSystemJacobian(*system, point));
  RemoveQNTEPSystem(system);
}

TEST(QNTEPSystem, ReplaceOneEquationHandsBackThePrevious) {
  int before = CountedEquation::alive;
  CountedEquation* first = linear(2, 0, 1, 0);
  CountedEquation* second = linear(2, 1, 1, 0);
  QNTEPEquation* equations[] = {first};
  QNTEPSystem* system = CreateQNTEPSystem(2, 1, equations);
  // Null here means refused, so second still belongs to the caller and can be offered again below.
  EXPECT_EQ(nullptr, system->ReplaceOneEquation(second, 1));  // index m: nothing changes
  EXPECT_EQ(first, system->GetEquation(0));
  EXPECT_EQ(first, system->ReplaceOneEquation(second, 0));
  EXPECT_EQ(second, system->GetEquation(0));
  EXPECT_EQ(before + 2, CountedEquation::alive);  // nothing deleted
  // The replaced equation went back to the caller, who must delete it; second now goes with the
  // system.
  delete first;
  RemoveQNTEPSystem(system);
  EXPECT_EQ(before, CountedEquation::alive);
}

// An equation reads and writes as many variables as its own space holds: one wider than the
// system would run past the system's point and Jacobian rows.
TEST(QNTEPSystem, EquationWiderThanTheSystemIsRefusedWhereItIsHandedOver) {
  int before = CountedEquation::alive;
  QNTEPEquationParser parser;
  // Even a constant formula is parsed into a space of one variable, which is what makes it too
  // wide for a system of none. The unique_ptr keeps ownership, since a refused creation takes
  // nothing over.
  std::unique_ptr<QNTEPCommonEquation> constant(parser.ParseToCommon("1"));  // one variable
  ASSERT_NE(nullptr, constant);
  ASSERT_EQ(1u, constant->GetNumberOfVariables());
  QNTEPEquation* wide[] = {constant.get()};
  EXPECT_EQ(nullptr, CreateQNTEPSystem(0, 1, wide));
  EXPECT_FALSE(QNTEPEquationFits(constant.get(), 0));
  EXPECT_TRUE(QNTEPEquationFits(constant.get(), 1));
  // A null equation reads no variables, so it fits any system, even one without variables.
  EXPECT_TRUE(QNTEPEquationFits(nullptr, 0));

  CountedEquation* narrow = linear(2, 0, 1, 0);
  CountedEquation* wider = linear(3, 2, 1, 0);
  QNTEPEquation* equations[] = {narrow};
  QNTEPSystem* system = CreateQNTEPSystem(2, 1, equations);
  ASSERT_NE(nullptr, system);
  // Null is also what replacing an empty slot would return, so the slot itself is looked at next
  // to tell a refusal from a success.
  EXPECT_EQ(nullptr, system->ReplaceOneEquation(wider, 0));
  EXPECT_EQ(narrow, system->GetEquation(0));  // unchanged
  EXPECT_TRUE(QNTEPSystemFits(system));
  // A space widened after the hand-over is found by the methods' check.
  narrow->SetNumberOfVariables(3);
  // The equation was accepted with 2 variables and now has 3 in a system of 2. The system keeps a
  // pointer to the caller's object, so such a change reaches it without passing through
  // ReplaceOneEquation.
  EXPECT_FALSE(QNTEPSystemFits(system));
  EXPECT_TRUE(QNTEPSystemFits(nullptr));
  // It was refused, so the system will not delete it.
  delete wider;
  RemoveQNTEPSystem(system);
  EXPECT_EQ(before, CountedEquation::alive);
}

TEST(QNTEPSystem, RemoveEquationsClipsTheRange) {
  int before = CountedEquation::alive;
  QNTEPEquation* equations[5];
  for (unsigned int k = 0; k < 5; ++k)
    equations[k] = linear(1, 0, k + 1, 0);
  QNTEPSystem* system = CreateQNTEPSystem(1, 5, equations);
  // The range starts at slot 2 and reaches far beyond the end, so it is cut to slots 2, 3 and 4.
  // Those three equations are deleted and two stay alive.
  system->RemoveEquations(2, 100);
  EXPECT_EQ(before + 2, CountedEquation::alive);
  EXPECT_EQ(equations[0], system->GetEquation(0));
  EXPECT_EQ(equations[1], system->GetEquation(1));
  for (unsigned int k = 2; k < 5; ++k)
    EXPECT_EQ(nullptr, system->GetEquation(k));
  // Without arguments the call covers all slots, including the three that are already empty.
  system->RemoveEquations();
  EXPECT_EQ(before, CountedEquation::alive);
  for (unsigned int k = 0; k < 5; ++k)
    EXPECT_EQ(nullptr, system->GetEquation(k));
  // A range that starts behind the last slot must be accepted and do nothing.
  system->RemoveEquations(7, 9);
  // A plain delete is enough here because no equation is left for the system to take with it.
  delete system;
}

TEST(QNTEPSystem, DeletingTheSystemLeavesTheEquations) {
  int before = CountedEquation::alive;
  QNTEPEquation* equations[] = {linear(2, 0, 1, 1), linear(2, 1, 2, 2)};
  QNTEPSystem* system = CreateQNTEPSystem(2, 2, equations);
  // delete frees the system alone, whereas RemoveQNTEPSystem also deletes the equations in its
  // slots. Picking the wrong one leaks the equations or deletes them twice.
  delete system;
  EXPECT_EQ(before + 2, CountedEquation::alive);
  double const x[] = {1, 1};
  // 1*x1 + 1 at x1 = 1 gives 2, so the equation is still usable after its system is gone.
  EXPECT_EQ(2.0, equations[0]->Eval(x));
  // Once the first system is gone, the same equations can be handed to another one, which this
  // time deletes them.
  QNTEPSystem* owner = CreateQNTEPSystem(2, 2, equations);
  RemoveQNTEPSystem(owner);
  EXPECT_EQ(before, CountedEquation::alive);
  RemoveQNTEPSystem(nullptr);
}

TEST(QNTEPSystem, CloneCopiesEveryEquationButNotThePreprocessor) {
  QNTEPQuadraticEquation* e = new QNTEPQuadraticEquation(2);
  e->AddQuadratic(3, 0, 1), e->AddConstant(-1);
  QNTEPEquation* equations[] = {e, nullptr};
  QNTEPSystem* system = CreateQNTEPSystem(2, 2, equations);
  Preprocessor pre;
  system->SetPreprocessor(&pre, Preprocessor::call);
  QNTEPSystem* copy = system->Clone();
  EXPECT_EQ(2u, copy->GetNumberOfVariables());
  EXPECT_EQ(2u, copy->GetNumberOfEquations());
  ASSERT_NE(nullptr, copy->GetEquation(0));
  // A different address shows a deep copy: each system deletes its own equation below.
  EXPECT_NE(e, copy->GetEquation(0));
  EXPECT_EQ(nullptr, copy->GetEquation(1));
  EXPECT_FALSE(copy->PreprocessorExists());
  double const x[] = {2, 5};
  double r[2];
  copy->Eval(x, r);
  // 3*2*5 - 1 = 29.
  EXPECT_EQ(29.0, r[0]);
  EXPECT_EQ(0, pre.calls);
  RemoveQNTEPSystem(copy);
  EXPECT_EQ(29.0, e->Eval(x));  // the original's equations survive the copy's removal
  RemoveQNTEPSystem(system);
}

// Everything a copy is made of: the sizes, each slot's class, space, comment and formula, and a
// quadratic equation's capacity and terms to the bit.
std::string contents(QNTEPSystem const& system) {
  std::ostringstream text;
  // Hexfloat writes each double exactly, so equal texts mean equal coefficients, with no digits
  // lost to rounding.
  text << std::hexfloat << system.GetNumberOfVariables() << " x " << system.GetNumberOfEquations()
       << (system.PreprocessorExists() ? " preprocessed\n" : "\n");
  for (unsigned int k = 0; k < system.GetNumberOfEquations(); ++k) {
    QNTEPEquation const* e = system.GetEquation(k);
    if (e == nullptr) {
      text << "empty\n";
      continue;
    }
    // typeid is applied to the object and not to the pointer, so it names the actual class of the
    // equation.
    text << typeid(*e).name() << ' ' << e->GetNumberOfVariables() << ' ' << e->getComment() << ": ";
    e->Write(text);
    // CountedEquation passes this cast as well, being derived from the quadratic class. An
    // equation that fails it is compared through its written formula alone.
    if (QNTEPQuadraticEquation const* q = dynamic_cast<QNTEPQuadraticEquation const*>(e)) {
      text << " [" << q->GetCapacity() << ']';
      for (unsigned int t = 0; t < q->GetCount(); ++t)
        text << ' ' << q->GetTerm(t).var1 << ',' << q->GetTerm(t).var2 << ',' << q->GetTerm(t).coeff;
    }
    text << '\n';
  }
  return text.str();
}

// A copy refilled from one system after another, of other classes, spaces and sizes of
// equations, is each time the system's clone; a system of another number of equations is
// refused and leaves the copy as it was.
TEST(QNTEPSystem, CopyFromMakesTheCloneOfEachSystemInTurn) {
  int const before = CountedEquation::alive;
  QNTEPEquationParser parser;
  // Term t multiplies variables t % n and (t + 1) % n, so for n = 3 the pairs run (0,1), (1,2),
  // (2,0) and repeat. The coefficients 0.1 + t and -1/3 have no exact binary form, which makes a
  // copy that loses bits visible.
  auto quadratic = [](unsigned int n, unsigned int terms) {
    QNTEPQuadraticEquation* e = new QNTEPQuadraticEquation(n);
    for (unsigned int t = 0; t < terms; ++t) e->AddQuadratic(0.1 + t, t % n, (t + 1) % n);
    e->AddConstant(-1.0 / 3.0);
    e->setComment("not copied");
    return e;
  };
  // Each column is one slot of the copy through the four rounds. Between rounds a slot changes
  // from filled to empty or back, between a quadratic and a parsed equation, and between short and
  // long term lists.
  std::vector<std::vector<QNTEPEquation*>> slots = {
      {quadratic(3, 2), linear(3, 1, 2.0, 0.5), nullptr},
      {quadratic(4, 14), quadratic(4, 1), parser.ParseToCommon("x1*x2 - 1")},
      {nullptr, quadratic(2, 11), quadratic(2, 3)},
      {linear(2, 0, -1.0, 1.0), nullptr, quadratic(2, 12)},
  };
  unsigned int const spaces[] = {3, 4, 2, 2};
  // Starts with three empty slots and 2 variables. The number of equations has to match that of
  // the source, while the number of variables is taken over from it.
  QNTEPSystem* copy = CreateQNTEPSystem(2, 3, nullptr);
  for (std::size_t s = 0; s < slots.size(); ++s) {
    QNTEPSystem* system = CreateQNTEPSystem(spaces[s], 3, slots[s].data());
    ASSERT_NE(nullptr, system);
    Preprocessor pre;
    system->SetPreprocessor(&pre, Preprocessor::call);
    // Clone serves as the reference: CopyFrom has to produce the same contents without making a
    // new system.
    QNTEPSystem* clone = system->Clone();
    ASSERT_TRUE(copy->CopyFrom(*system));
    EXPECT_EQ(contents(*clone), contents(*copy));
    RemoveQNTEPSystem(clone);
    // The source goes before the next round while the copy lives on, so the copy must not share
    // any equation with it.
    RemoveQNTEPSystem(system);
  }
  QNTEPSystem* other = CreateQNTEPSystem(2, 2, nullptr);
  // Taken before the refused call, so that a partly done copy would be noticed.
  std::string const last = contents(*copy);
  EXPECT_FALSE(copy->CopyFrom(*other));
  EXPECT_EQ(last, contents(*copy));
  RemoveQNTEPSystem(other);
  RemoveQNTEPSystem(copy);
  // The sources deleted their own counted equations, so none may be left once the copy is gone
  // too.
  EXPECT_EQ(before, CountedEquation::alive);
}

TEST(QNTEPSystem, PreprocessorRunsBeforeEveryEvaluationAndNeverStopsIt) {
  QNTEPEquation* equations[] = {linear(2, 0, 1, 0), linear(2, 1, 2, 1)};
  QNTEPSystem* system = CreateQNTEPSystem(2, 2, equations);
  Preprocessor pre;
  // A non-zero answer makes PreprocessSystem return 0, yet Eval and EvalDeriv below must still
  // deliver their results.
  pre.answer = 5;
  system->SetPreprocessor(&pre, Preprocessor::call);
  EXPECT_TRUE(system->PreprocessorExists());
  double const x[] = {3, 4};
  double r[] = {0, 0};
  system->Eval(x, r);
  EXPECT_EQ(1, pre.calls);
  // Compares addresses: the callback gets the caller's own array, not a copy of the point.
  EXPECT_EQ(x, pre.lastX);
  EXPECT_EQ(3.0, r[0]);
  // 2*4 + 1 = 9.
  EXPECT_EQ(9.0, r[1]);
  Matrix J(2, 2, 7);
  system->EvalDeriv(x, J.pointers.data());
  EXPECT_EQ(2, pre.calls);
  EXPECT_EQ((std::vector<std::vector<double>>{{1, 0}, {0, 2}}), J.data);

  EXPECT_EQ(0, system->PreprocessSystem(x));  // non-zero answer
  pre.answer = 0;
  EXPECT_EQ(1, system->PreprocessSystem(x));
  // One call each from Eval and EvalDeriv, and two from calling PreprocessSystem directly.
  EXPECT_EQ(4, pre.calls);

  // A null function takes the preprocessor out again, and the call count then stays at 4.
  system->SetPreprocessor(nullptr, nullptr);
  EXPECT_FALSE(system->PreprocessorExists());
  system->Eval(x, r);
  EXPECT_EQ(4, pre.calls);
  RemoveQNTEPSystem(system);
}

TEST(QNTEPSystem, SystemWithoutEquations) {
  QNTEPSystem* system = CreateQNTEPSystem(2, 0, nullptr);
  EXPECT_EQ(0u, system->GetNumberOfEquations());
  EXPECT_EQ(nullptr, system->GetEquation(0));
  EXPECT_EQ(nullptr, system->ReplaceOneEquation(nullptr, 0));
  system->RemoveEquations(0, 3);
  double const x[] = {1, 2};
  // With no equations there is no residual to write, so a null result array is accepted.
  system->Eval(x, nullptr);
  QNTEPSystem* copy = system->Clone();
  EXPECT_EQ(0u, copy->GetNumberOfEquations());
  RemoveQNTEPSystem(copy);
  RemoveQNTEPSystem(system);
}
