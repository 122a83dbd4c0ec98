/*
 * Tests the equation facades that forward to the equations of the processor through an
 * implementation object. Helpers build a sample quadratic, compare gradients with values, and
 * supply procedures that record how a black-box equation calls them. The tests go through
 * evaluation, editing, copying, renumbering, differentiation and substitution for the several
 * kinds, often looking at the processor equation below to see whether it was kept, copied or
 * replaced. The last tests cover facades with nothing below them, which must answer with empty
 * results.
 */
#include "model/QNT3DEquation.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPBlackBoxEquation.h"
#include "equations/QNTEPLinearFormEquation.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/nbstream.h"
#include "model/QNT3DEquationBlackBoxQNTEP.h"
#include "model/QNT3DEquationCommonQNTEP.h"
#include "model/QNT3DEquationLinearFormQNTEP.h"
#include "model/QNT3DEquationMonomialQNTEP.h"
#include "model/QNT3DEquationQuadraticQNTEP.h"
#include "model/QNT3DEquationTrigonometricQNTEP.h"
#include "support/DerivativeChecker.h"

namespace {

// Expects the write itself to succeed, so an empty text is not mistaken for a valid one.
std::string text(QNT3DEquation const& equation) {
  std::ostringstream out;
  EXPECT_TRUE(equation.write(out));
  return out.str();
}

// 2 x0^2 + 3 x0 x1 - x1 + 5 over three variables.
std::unique_ptr<QNT3DEquationQuadratic> sample() {
  // The third variable is declared but occurs in no term; tests use it for presence checks and for
  // a derivative that vanishes.
  std::unique_ptr<QNT3DEquationQuadratic> q(QNT3DCreateEquationQuadratic(3));
  q->addQuadratic(2.0, 0, 0);
  q->addQuadratic(3.0, 0, 1);
  q->addLinear(-1.0, 1);
  q->addConstant(5.0);
  return q;
}

::testing::AssertionResult derivativesHold(QNT3DEquation const& equation, std::vector<double> const& point) {
  // evalGradient writes straight into g, so g must hold one entry per variable of the equation
  // when the callback runs.
  return CheckGradient([&](std::vector<double> const& x) { return equation.eval(x.data()); },
                       [&](std::vector<double> const& x, std::vector<double>& g) {
                         EXPECT_TRUE(equation.evalGradient(x.data(), g.data()));
                       },
                       point);
}

// n-parameter procedure of f(p) = p0 * p1 with its first derivatives; d = 0 value, i + 1 by p_i.
int productProc(void*, unsigned int, unsigned int, double* p, double* out, int d) {
  // Indexed by d: the product, its derivative by p0, which is p1, and its derivative by p1, which
  // is p0. Any other d returns -1 before out is written.
  double const values[] = {p[0] * p[1], p[1], p[0]};
  if (d < 0 || d > 2)
    return -1;
  *out = values[d];
  return 1;
}

// What a curve or general procedure was called with.
struct Calls {
  // The initial id and code differ from what the calls below pass, so a procedure that never ran
  // is noticed. rest is filled by the prepare procedure and values by the general one.
  unsigned int id = 0;
  int code = -1;
  double t = 0.0;
  double rest = 0.0;
  std::vector<double> values;
};

int curveRecorder(void* data, unsigned int id, double t, double* out, int code) {
  Calls& calls = *static_cast<Calls*>(data);
  calls.id = id;
  calls.code = code;
  calls.t = t;
  *out = t * t;
  // The curve and general procedures return 0 and their result is used, unlike the parameter form,
  // whose procedure returns 1.
  return 0;
}

int prepareRecorder(void* data, unsigned int, double* rest) {
  // Only the first prepared value is recorded, and it is left unchanged.
  static_cast<Calls*>(data)->rest = rest[0];
  return 0;
}

int generalRecorder(void* data, unsigned int id, double* values, double* out, int code) {
  Calls& calls = *static_cast<Calls*>(data);
  calls.id = id;
  calls.code = code;
  // Copies the two values instead of keeping the pointer. The result is their difference, so
  // exchanged parameters would change its sign.
  calls.values.assign(values, values + 2);
  *out = values[0] - values[1];
  return 0;
}

// Goes from the facade to its implementation object and on to the processor equation. The facade
// must have both; a processor equation of another kind makes the reference cast throw.
QNTEPBlackBoxEquation const& below(QNT3DEquationBlackBox const& e) {
  return dynamic_cast<QNTEPBlackBoxEquation const&>(*e.getEquationImp()->getEquationQNTEP());
}

}  // namespace

TEST(QNT3DEquationQuadratic, ForwardsToTheProcessorEquation) {
  std::unique_ptr<QNT3DEquationQuadratic> q = sample();
  double const x[] = {1.0, 2.0, 7.0};
  // 2*1 + 3*1*2 - 2 + 5 = 11; the 7 for x2 has no influence.
  EXPECT_DOUBLE_EQ(2 + 6 - 2 + 5, q->eval(x));
  EXPECT_EQ(3u, q->getNumberOfVariables());
  EXPECT_DOUBLE_EQ(-1.0, q->getLinear(1));
  EXPECT_DOUBLE_EQ(0.0, q->getLinear(0));
  EXPECT_DOUBLE_EQ(3.0, q->getQuadratic(0, 1));
  EXPECT_DOUBLE_EQ(5.0, q->getConstant());
  EXPECT_TRUE(q->isPresent(1));
  EXPECT_FALSE(q->isPresent(2));
  unsigned int present[3] = {};
  EXPECT_EQ(2u, q->getPresentVariables(present));
  // The derivative by x0 is 4 x0 + 3 x1, which is 10 here.
  EXPECT_DOUBLE_EQ(4 * 1 + 3 * 2, q->evalFirstDeriv(0, x));
  EXPECT_TRUE(derivativesHold(*q, {1.0, 2.0, 7.0}));
  EXPECT_TRUE(derivativesHold(*q, {-0.5, 0.25, 3.0}));

  EXPECT_TRUE(q->multiplyByScalar(2.0));
  EXPECT_DOUBLE_EQ(2 * 11.0, q->eval(x));
  EXPECT_TRUE(q->setNumberOfVariables(5));
  EXPECT_EQ(5u, q->getNumberOfVariables());
  // Fixing x1 at 0 removes its terms, so it is no longer present.
  EXPECT_TRUE(q->fixVariable(1, 0.0));
  EXPECT_FALSE(q->isPresent(1));
}

// The status is 0 when the product was formed and 1 when it was refused. Multiplying an affine
// equation by a variable stays quadratic, and at (3, 4) the product is (3 - 2) * 4 = 4. The sample
// already has degree 2 and cannot take another factor.
TEST(QNT3DEquationQuadratic, MultiplyByGivesTheProcessorStatus) {
  std::unique_ptr<QNT3DEquationQuadratic> affine(QNT3DCreateEquationQuadratic(2));
  affine->addLinear(1.0, 0);
  affine->addConstant(-2.0);
  EXPECT_EQ(0, affine->multiplyBy(1));  // (x0 - 2) x1
  double const x[] = {3.0, 4.0};
  EXPECT_DOUBLE_EQ(4.0, affine->eval(x));
  std::unique_ptr<QNT3DEquationQuadratic> square = sample();
  EXPECT_EQ(1, square->multiplyBy(2));  // not affine: unchanged
}

TEST(QNT3DEquationQuadratic, CommentsTravelToTheProcessor) {
  std::unique_ptr<QNT3DEquationQuadratic> q = sample();
  // An equation without a comment of its own reads as the text Null, not as an empty string.
  EXPECT_STREQ("Null", q->getComment().c_str());
  EXPECT_TRUE(q->setComment("PointPointDistance"));
  EXPECT_STREQ("PointPointDistance", q->getComment().c_str());
  EXPECT_STREQ("PointPointDistance", q->getEquationImp()->getEquationQNTEP()->getComment());
}

TEST(QNT3DEquationQuadratic, WritesLikeTheProcessor) {
  std::unique_ptr<QNT3DEquationQuadratic> q = sample();
  std::ostringstream direct;
  // The processor equation written directly is the reference for the facade's output.
  q->getEquationImp()->getEquationQNTEP()->Write(direct);
  EXPECT_EQ(direct.str(), text(*q));
  std::ostringstream notebook;
  nbstream out(notebook);
  EXPECT_TRUE(q->write(out));
  EXPECT_FALSE(notebook.str().empty());
}

// Implementation object and processor equation must both be distinct. Adding 1 to the original
// afterwards leaves the copy's constant at 5, while comparison goes by identity and not by equal
// content.
TEST(QNT3DEquationQuadratic, CopiesAreDeep) {
  std::unique_ptr<QNT3DEquationQuadratic> q = sample();
  std::unique_ptr<QNT3DEquation> copy(q->clone());
  ASSERT_NE(nullptr, copy);
  EXPECT_NE(q->getEquationImp(), copy->getEquationImp());
  EXPECT_NE(q->getEquationImp()->getEquationQNTEP(), copy->getEquationImp()->getEquationQNTEP());
  EXPECT_EQ(text(*q), text(*copy));
  q->addConstant(1.0);
  double const x[] = {0.0, 0.0, 0.0};
  EXPECT_DOUBLE_EQ(5.0, copy->eval(x));
  EXPECT_FALSE(*q == *copy);  // two equations are never the same one
  EXPECT_TRUE(*q == *q);
}

TEST(QNT3DEquationQuadratic, MappedCopyRenumbersAndFixes) {
  std::unique_ptr<QNT3DEquationQuadratic> q = sample();
  // x0 -> x1 of a new space of two, x1 fixed at 2, x2 -> x0.
  unsigned int const map[] = {1, 0, 0};
  // Variable 1 is fixed, so its entry in the map is not a target; its value 2 goes into the
  // coefficients.
  unsigned char const fixed[] = {0, 1, 0};
  double const values[] = {0.0, 2.0, 0.0};
  std::unique_ptr<QNT3DEquation> copy(q->clone(2, map, fixed, values));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(2u, copy->getNumberOfVariables());
  // The first place belongs to x2, which does not occur, so the 9 must have no effect. With x0 = 1
  // and x1 = 2 the value is again 11.
  double const y[] = {9.0, 1.0};  // x0 = 1
  EXPECT_DOUBLE_EQ(2 + 6 - 2 + 5, copy->eval(y));
}

TEST(QNT3DEquationQuadratic, DerivativeIsOfItsKind) {
  std::unique_ptr<QNT3DEquationQuadratic> q = sample();
  std::unique_ptr<QNT3DEquationQuadratic> d(q->getDerivativeQuadratic(0));
  ASSERT_NE(nullptr, d);
  double const x[] = {1.0, 2.0, 0.0};
  EXPECT_DOUBLE_EQ(4 * 1 + 3 * 2, d->eval(x));
  // A variable that does not occur: an equation object without equation below it.
  std::unique_ptr<QNT3DEquation> none(q->getDerivative(2));
  ASSERT_NE(nullptr, none);
  ASSERT_NE(nullptr, none->getEquationImp());
  EXPECT_EQ(nullptr, none->getEquationImp()->getEquationQNTEP());
  EXPECT_DOUBLE_EQ(0.0, none->eval(x));
  EXPECT_FALSE(none->isPresent(0));
}

// A quadratic stays quadratic under a linear substitution, so both the facade and the processor
// equation below it are kept.
TEST(QNT3DEquationQuadratic, SubstitutesInPlace) {
  std::unique_ptr<QNT3DEquationQuadratic> q = sample();
  QNTEPEquation const* below = q->getEquationImp()->getEquationQNTEP();
  EXPECT_TRUE(q->ableToSubstituteLinear());
  EXPECT_EQ(q.get(), q->substVariable(1, 2, 2.0, 1.0));  // x1 := 2 x2 + 1
  EXPECT_EQ(below, q->getEquationImp()->getEquationQNTEP());
  // x1 is now 2 * 0.5 + 1 = 2. The 99 stands in the place of the replaced variable and must be
  // ignored.
  double const x[] = {1.0, 99.0, 0.5};  // x1 = 2
  EXPECT_DOUBLE_EQ(2 + 6 - 2 + 5, q->eval(x));
}

TEST(QNT3DEquationMonomial, SubstitutionThatMakesANewEquationReplacesTheOldOne) {
  std::unique_ptr<QNT3DEquationMonomial> m(QNT3DCreateEquationMonomial(2, 3.0));
  EXPECT_TRUE(m->addMultiplier(0, 2));                   // 3 x0^2
  // The facade returns itself, but 3 (x1 + 1)^2 is no longer a single monomial, so another
  // equation takes its place below. Pointers to the processor equation taken before such a call
  // must not be used after it.
  EXPECT_EQ(m.get(), m->substVariable(0, 1, 1.0, 1.0));  // x0 := x1 + 1
  // 3 * (2 + 1)^2 = 27, with the 50 for the replaced x0 ignored.
  double const x[] = {50.0, 2.0};
  EXPECT_DOUBLE_EQ(27.0, m->eval(x));
  // The monomial became a linear form below: the monomial's own operations find none.
  EXPECT_FALSE(m->setCoeff(1.0));
  EXPECT_DOUBLE_EQ(27.0, m->eval(x));
  // x0^-1 with x0 := x1 + 1 has no finite form: refused, unchanged.
  std::unique_ptr<QNT3DEquationMonomial> inverse(QNT3DCreateEquationMonomial(2, 1.0));
  inverse->addMultiplier(0, -1);
  EXPECT_EQ(nullptr, inverse->substVariable(0, 1, 1.0, 1.0));
  // Still 1 / x0 with x0 = 50.
  EXPECT_DOUBLE_EQ(0.02, inverse->eval(x));
}

// The linear form, the monomial and the trigonometric equation all evaluate to a nonzero value at
// x1 = 1, yet getLinear returns 0 for them. Callers cannot use it to decide whether an equation
// depends linearly on a variable.
TEST(QNT3DEquationKinds, OnlyQuadraticsReportLinearCoefficients) {
  std::unique_ptr<QNT3DEquationQuadratic> q(QNT3DCreateEquationQuadratic(2));
  q->addLinear(4.0, 1);
  std::unique_ptr<QNT3DEquationLinearForm> form(QNT3DCreateEquationLinearForm(2));
  form->addEquationTerm(2.0, q.get());
  std::unique_ptr<QNT3DEquationMonomial> monomial(QNT3DCreateEquationMonomial(2, 4.0));
  monomial->addMultiplier(1, 1);
  std::unique_ptr<QNT3DEquationTrigonometric> trig(QNT3DCreateEquationTrigonometric(2));
  trig->addFunction(4.0, 1, 1, 0, 0);
  std::unique_ptr<QNT3DEquationBlackBox> box(QNT3DCreateEquationBlackBox(2));
  std::unique_ptr<QNT3DEquationCommon> common(
      new QNT3DEquationCommonQNTEP(static_cast<QNT3DEquationImpCommonQNTEP const*>(nullptr)));
  QNT3DEquation const* kinds[] = {form.get(), monomial.get(), trig.get(), box.get(), common.get()};
  double const x[] = {0.0, 1.0};
  for (QNT3DEquation const* e : kinds)
    EXPECT_DOUBLE_EQ(0.0, e->getLinear(1));
  EXPECT_DOUBLE_EQ(4.0, q->getLinear(1));
  // The factor 2 of the form times the coefficient 4 of its term, at x1 = 1.
  EXPECT_DOUBLE_EQ(8.0, form->eval(x));
  EXPECT_DOUBLE_EQ(4.0, monomial->eval(x));
  EXPECT_DOUBLE_EQ(4.0, trig->eval(x));
}

TEST(QNT3DEquationLinearForm, KeepsItsOwnCopyOfEachTerm) {
  std::unique_ptr<QNT3DEquationLinearForm> form(QNT3DCreateEquationLinearForm(2));
  // A null term and a facade with no equation below are both refused, and the form still evaluates
  // to 0.
  EXPECT_FALSE(form->addEquationTerm(1.0, nullptr));
  QNT3DEquationQuadraticQNTEP empty(static_cast<QNT3DEquationImpQuadraticQNTEP const*>(nullptr));
  EXPECT_FALSE(form->addEquationTerm(1.0, &empty));
  double const x[] = {3.0, 0.5};
  EXPECT_DOUBLE_EQ(0.0, form->eval(x));
  {
    // The term is destroyed at the end of this block, so the evaluation after it works only if the
    // form holds a copy.
    std::unique_ptr<QNT3DEquationQuadratic> term(QNT3DCreateEquationQuadratic(2));
    term->addQuadratic(1.0, 0, 1);
    EXPECT_TRUE(form->addEquationTerm(2.0, term.get()));
  }
  // 2 * x0 * x1 = 2 * 3 * 0.5.
  EXPECT_DOUBLE_EQ(3.0, form->eval(x));
  EXPECT_TRUE(derivativesHold(*form, {3.0, 0.5}));
  // The derivative of a one-term form may be the term's own kind: still evaluable.
  std::unique_ptr<QNT3DEquationLinearForm> d(form->getDerivativeLinearForm(1));
  // The derivative by x1 is 2 x0, which is 6.
  EXPECT_DOUBLE_EQ(6.0, d->eval(x));
  EXPECT_TRUE(form->removeAllTerms());
  EXPECT_DOUBLE_EQ(0.0, form->eval(x));
}

TEST(QNT3DEquationTrigonometric, AddsAndReadsFunctions) {
  std::unique_ptr<QNT3DEquationTrigonometric> t(QNT3DCreateEquationTrigonometric(2));
  // After the coefficient come two pairs of function code and variable number; code 2 is the
  // cosine and code 3 the sine.
  EXPECT_TRUE(t->addFunction(2.0, 2, 0, 3, 1));  // 2 cos x0 sin x1
  EXPECT_TRUE(t->addFunction(1.0, 3, 1, 2, 0));  // the same form, factors swapped
  // The two additions merge into one term, 2 + 1 = 3, because a product does not depend on the
  // order of its factors. Reading accepts either order too, as the copy shows.
  EXPECT_DOUBLE_EQ(3.0, t->getFunction(2, 0, 3, 1));
  EXPECT_TRUE(derivativesHold(*t, {0.3, -1.1}));
  std::unique_ptr<QNT3DEquationTrigonometric> copy(t->cloneTrigonometric());
  EXPECT_DOUBLE_EQ(3.0, copy->getFunction(3, 1, 2, 0));
}

// The monomial is -1.5 x0^2 / x2. The point keeps x2 away from zero, and x1 does not occur.
TEST(QNT3DEquationMonomial, DerivativesHold) {
  std::unique_ptr<QNT3DEquationMonomial> m(QNT3DCreateEquationMonomial(3, -1.5));
  m->addMultiplier(0, 2);
  m->addMultiplier(2, -1);
  EXPECT_TRUE(derivativesHold(*m, {1.2, 0.0, 0.7}));
  std::unique_ptr<QNT3DEquationMonomial> d(m->getDerivativeMonomial(0));
  double const x[] = {1.2, 0.0, 0.7};
  // The derivative by x0 is -3 x0 / x2.
  EXPECT_DOUBLE_EQ(-1.5 * 2 * 1.2 / 0.7, d->eval(x));
}

TEST(QNT3DEquationBlackBox, BindsTheParameterForm) {
  std::unique_ptr<QNT3DEquationBlackBox> b(QNT3DCreateEquationBlackBox(3));
  // Parameter 0 is read from x2 and parameter 1 from x0. At (3, 100, 2) the product is 2 * 3 = 6,
  // and x1 is not used.
  unsigned int const indices[] = {2, 0};
  EXPECT_TRUE(b->setEvalProc(indices, 0u, productProc, nullptr, 0u, 2u, 3u));
  // Bounds are addressed by the variable's number in the system, not by the parameter's position.
  EXPECT_TRUE(b->setBounds(-10.0, 10.0, 2));
  EXPECT_TRUE(b->setBounds(-10.0, 10.0, 0));
  double low = 0.0, high = 0.0;
  EXPECT_TRUE(b->getBounds(low, high, 2));
  EXPECT_DOUBLE_EQ(-10.0, low);
  EXPECT_DOUBLE_EQ(10.0, high);
  double const x[] = {3.0, 100.0, 2.0};
  EXPECT_DOUBLE_EQ(6.0, b->eval(x));
  EXPECT_TRUE(derivativesHold(*b, {3.0, 100.0, 2.0}));
  std::unique_ptr<QNT3DEquationBlackBox> copy(b->cloneBlackBox());
  EXPECT_DOUBLE_EQ(6.0, copy->eval(x));
  // A map that leaves a parameter's variable without place: refused.
  unsigned int const badMap[] = {0, 1, 7};
  unsigned char const fixed[] = {0, 0, 0};
  double const values[] = {0.0, 0.0, 0.0};
  EXPECT_EQ(nullptr, b->clone(3, badMap, fixed, values));
}

// The forms reach the processor argument for argument: each value lands where the procedure or
// the processor's equation shows it.
TEST(QNT3DEquationBlackBox, CurveAndGeneralFormsPassEveryArgument) {
  Calls calls;
  std::unique_ptr<QNT3DEquationBlackBox> curve(QNT3DCreateEquationBlackBox(3));
  EXPECT_TRUE(curve->setEvalProc(curveRecorder, prepareRecorder, &calls, 7u, 0u, 1u, 0u, 3u, 10u));
  EXPECT_EQ(2u, below(*curve).GetHighestOrder());  // always added by the adapter
  EXPECT_EQ(3u, below(*curve).GetNumberOfParameters());
  double const x[] = {0.25, 0.5, 0.75};  // coordinate, t, prepared value: inside the default ranges
  // The recorder returns t * t = 0.25, which the coordinate value 0.25 cancels.
  EXPECT_DOUBLE_EQ(0.25 - 0.25, curve->eval(x));
  EXPECT_EQ(7u, calls.id);
  EXPECT_EQ(1, calls.code);  // component + code term + order 0 * stride
  EXPECT_EQ(0.5, calls.t);
  EXPECT_EQ(0.75, calls.rest);

  std::unique_ptr<QNT3DEquationBlackBox> general(QNT3DCreateEquationBlackBox(3));
  // The procedure receives (x2, x0) = (0.75, 0.25), so the equation gives 0.5.
  unsigned int const indices[] = {2, 0};
  EXPECT_TRUE(general->setEvalProc(indices, generalRecorder, &calls, 4u, 0u, 2u, 3u, 2u, 5u));
  EXPECT_EQ(2u, below(*general).GetGlobalIndex(0));
  EXPECT_EQ(3u, below(*general).GetCodeTerm());
  EXPECT_DOUBLE_EQ(0.75 - 0.25, general->eval(x));
  EXPECT_EQ(4u, calls.id);
  EXPECT_EQ(2, calls.code);  // code term * 0 + component
  EXPECT_EQ((std::vector<double>{0.75, 0.25}), calls.values);

  std::unique_ptr<QNT3DEquationBlackBox> ranged(QNT3DCreateEquationBlackBox(2));
  unsigned int const swapped[] = {1, 0};
  double const periods[] = {0.0, 0.0};
  // One pair per parameter, in parameter order. Parameter 1 is bound to x0, so asking for the
  // bounds of variable 0 returns -6 and 6.
  double const bounds[] = {-5.0, 5.0, -6.0, 6.0};
  EXPECT_TRUE(ranged->setEvalProc(periods, bounds, swapped, generalRecorder, &calls, 5u, 0u, 2u, 3u));
  double low = 0.0, high = 0.0;
  EXPECT_TRUE(ranged->getBounds(low, high, 0));
  EXPECT_EQ(-6.0, low);
  EXPECT_EQ(6.0, high);
  double const y[] = {-4.0, 3.0};
  // Parameter 0 is x1 = 3 and parameter 1 is x0 = -4, so the difference is 7.
  EXPECT_DOUBLE_EQ(3.0 + 4.0, ranged->eval(y));
  EXPECT_EQ(5u, calls.id);
  EXPECT_EQ(3u, below(*ranged).GetCodeTerm());
}

TEST(QNT3DEquationBlackBox, BindsThePeriodicParameterForm) {
  std::unique_ptr<QNT3DEquationBlackBox> b(QNT3DCreateEquationBlackBox(2));
  unsigned int const indices[] = {0, 1};
  // A period of 0 means not periodic: a value outside its bounds is clamped and not wrapped.
  double const periods[] = {0.0, 0.0};
  double const bounds[] = {0.0, 1.0, -5.0, 5.0};
  EXPECT_TRUE(b->setEvalProc(periods, bounds, indices, 0u, productProc, nullptr, 0u, 2u, 3u));
  double const x[] = {4.0, 3.0};  // p0 clamped into [0, 1]
  // 4 is clamped to 1, 3 lies within its bounds, and the product is 3.
  EXPECT_DOUBLE_EQ(3.0, b->eval(x));
}

// Every operation of a facade without implementation object, or of one whose implementation
// object has no equation, gives the empty result; no change reports success.
TEST(QNT3DEquationEmpty, GivesEmptyResults) {
  QNT3DEquationQuadraticQNTEP noImp(static_cast<QNT3DEquationImpQuadraticQNTEP const*>(nullptr));
  QNT3DEquationImpQuadraticQNTEP const* noEquationImp =
      new QNT3DEquationImpQuadraticQNTEP(static_cast<QNTEPQuadraticEquation const*>(nullptr));
  // Dropping const selects the constructor that takes over the object instead of copying it; it
  // sets the caller's pointer to null to show that ownership has moved.
  QNT3DEquationImpQuadraticQNTEP* adopted = const_cast<QNT3DEquationImpQuadraticQNTEP*>(noEquationImp);
  QNT3DEquationQuadraticQNTEP noEquation(adopted);
  EXPECT_EQ(nullptr, adopted);
  QNT3DEquationQuadratic* empties[] = {&noImp, &noEquation};
  double const x[] = {1.0, 2.0};
  // The sevens reveal a refused gradient call that writes anyway.
  double gradient[2] = {7.0, 7.0};
  unsigned int present[2] = {};
  std::ostringstream out;
  nbstream nb(out);
  for (QNT3DEquationQuadratic* e : empties) {
    EXPECT_DOUBLE_EQ(0.0, e->eval(x));
    EXPECT_DOUBLE_EQ(0.0, e->evalFirstDeriv(0, x));
    EXPECT_FALSE(e->evalGradient(x, gradient));
    EXPECT_EQ(0u, e->getNumberOfVariables());
    EXPECT_FALSE(e->setNumberOfVariables(3));
    EXPECT_FALSE(e->fixVariable(0, 1.0));
    EXPECT_FALSE(e->isPresent(0));
    EXPECT_EQ(0u, e->getPresentVariables(present));
    EXPECT_FALSE(e->ableToSubstituteLinear());
    EXPECT_EQ(nullptr, e->substVariable(0, 1, 1.0, 0.0));
    EXPECT_FALSE(e->setComment("x"));
    // Here the comment is really empty, unlike the text Null of an equation that has none set.
    EXPECT_TRUE(e->getComment().isEmpty());
    EXPECT_FALSE(e->write(out));
    EXPECT_FALSE(e->write(nb));
    EXPECT_FALSE(e->addQuadratic(1.0, 0, 0));
    EXPECT_FALSE(e->addLinear(1.0, 0));
    EXPECT_FALSE(e->addConstant(1.0));
    EXPECT_FALSE(e->multiplyByScalar(2.0));
    // The same status as for a product that is not quadratic; a caller cannot tell the two
    // refusals apart by it.
    EXPECT_EQ(1, e->multiplyBy(0));
    EXPECT_FALSE(e->compress());
    EXPECT_DOUBLE_EQ(0.0, e->getLinear(0));
    EXPECT_DOUBLE_EQ(0.0, e->getQuadratic(0, 0));
    EXPECT_DOUBLE_EQ(0.0, e->getConstant());
    // Cloning an empty facade still gives an object, which is empty too.
    std::unique_ptr<QNT3DEquation> copy(e->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_DOUBLE_EQ(0.0, copy->eval(x));
  }
  EXPECT_EQ(7.0, gradient[0]);
  EXPECT_TRUE(out.str().empty());
  EXPECT_TRUE(noImp == noEquation);  // neither has an equation below
  std::unique_ptr<QNT3DEquationQuadratic> full = sample();
  // Checked from both sides, since either operand may be the one with nothing below.
  EXPECT_FALSE(noImp == *full);
  EXPECT_FALSE(*full == noEquation);
}

// Each facade is built on a null implementation object. The quadratic term is a full equation, so
// the refusal by the linear form comes from the form itself.
TEST(QNT3DEquationEmpty, OtherKindsRefuseTheirOperations) {
  QNT3DEquationLinearFormQNTEP form(static_cast<QNT3DEquationImpLinearFormQNTEP const*>(nullptr));
  QNT3DEquationMonomialQNTEP monomial(static_cast<QNT3DEquationImpMonomialQNTEP const*>(nullptr));
  QNT3DEquationTrigonometricQNTEP trig(static_cast<QNT3DEquationImpTrigonometricQNTEP const*>(nullptr));
  QNT3DEquationBlackBoxQNTEP box(static_cast<QNT3DEquationImpBlackBoxQNTEP const*>(nullptr));
  std::unique_ptr<QNT3DEquationQuadratic> term = sample();
  EXPECT_FALSE(form.addEquationTerm(1.0, term.get()));
  EXPECT_FALSE(form.removeAllTerms());
  EXPECT_FALSE(monomial.addMultiplier(0, 1));
  EXPECT_FALSE(monomial.setCoeff(1.0));
  EXPECT_FALSE(trig.addFunction(1.0, 1, 0, 0, 0));
  EXPECT_DOUBLE_EQ(0.0, trig.getFunction(1, 0, 0, 0));
  double low = 1.0, high = 2.0;
  EXPECT_FALSE(box.getBounds(low, high, 0));
  EXPECT_FALSE(box.setBounds(0.0, 1.0, 0));
  unsigned int const indices[] = {0};
  EXPECT_FALSE(box.setEvalProc(indices, 0u, productProc, nullptr, 0u, 1u, 3u));
  // The refused getBounds leaves its output arguments as the caller set them.
  EXPECT_DOUBLE_EQ(1.0, low);
}
