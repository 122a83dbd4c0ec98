/*
 * Carries a caller's equation from text to the cartesian model. The text is parsed once into
 * equation_, whose variables are positions in variables_; the discrepancy evaluates it at the
 * current values, and CMGenEquations() adds a copy that is mapped onto the system's unknowns. The
 * constraint owns its equation and merely refers to the geometry's variables. Without an equation
 * it still exists, but reports a discrepancy of 2.0 and generates nothing. The axis, argument and
 * reduced model methods give empty answers, as no object is joined.
 */
#include "constraints/QNT3DConEquationInt.h"

#include <cmath>
#include <ostream>
#include <vector>

#include "constraints/QNT3DConEquationText.h"
#include "equations/QNTEPStream.h"
#include "model/QNT3DEquation.h"
#include "model/QNT3DEquationParser.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DIntVariable.h"

char const* QNT3DConEquationInt::_stype = "EquationInt";
int QNT3DConEquationInt::_nEquationInts = 0;

QNT3DConEquationInt::QNT3DConEquationInt(QNT3DContextOptions const& options) : QNT3DGeomIntConstraint(options) {
  ++_nEquationInts;
}

QNT3DConEquationInt::QNT3DConEquationInt(QNT3DContextOptions const& options, QNTString const& text, unsigned int n,
                                         QNT3DIntVariable* const* variables)
    : QNT3DGeomIntConstraint(options), variables_(n, variables) {
  ++_nEquationInts;
  // Parsed in the body because equation_ is declared before variables_: in the initialiser list
  // the count would be read before variables_ is constructed.
  if (!text.isEmpty()) equation_.reset(parse(text, variables_.count()));
}

// The equation is cloned because each constraint deletes its own.
QNT3DConEquationInt::QNT3DConEquationInt(QNT3DConEquationInt const& other)
    : QNT3DGeomIntConstraint(other),
      equation_(other.equation_ != nullptr ? other.equation_->clone() : nullptr),
      variables_(other.variables_) {
  ++_nEquationInts;
}

QNT3DConEquationInt::~QNT3DConEquationInt() { --_nEquationInts; }

// Both the parser and a refused equation are freed on return; the caller owns what is released.
// With n = 2, an equation over three variables is refused.
QNT3DEquation* QNT3DConEquationInt::parse(QNTString const& text, unsigned int n) {
  std::unique_ptr<QNT3DEquationParser> parser(QNT3DCreateEquationParser());
  if (parser == nullptr) return nullptr;
  std::unique_ptr<QNT3DEquation> equation(parser->parse(text));
  // A variable beyond the constraint's would be read past the end of its values.
  if (equation == nullptr || equation->getNumberOfVariables() > n) return nullptr;
  return equation.release();
}

char const* QNT3DConEquationInt::stype() const { return _stype; }

int QNT3DConEquationInt::nObjects() const { return _nEquationInts; }

char const* QNT3DConEquationInt::prefix() const { return "eq"; }

QNT3DGeomConstraint::ConstraintType QNT3DConEquationInt::type() const { return CON_EQUATION_INT; }

unsigned int QNT3DConEquationInt::getNbOfArguments() const { return 0; }

bool QNT3DConEquationInt::isWhiteBoxConstraint() const { return true; }

// Scales |f| by the linear tolerance: f = -0.0005 with a tolerance of 0.001 gives 0.5. The failure
// value 2.0 reads as a violation of twice the tolerance, so an equation that cannot be evaluated
// does not look satisfied.
double QNT3DConEquationInt::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  if (equation_ == nullptr) return 2.0;
  std::vector<double> values(variables_.count(), 0.0);
  for (unsigned int i = 0; i < variables_.count(); ++i) {
    QNT3DIntVariable const* variable = variables_.get(i);
    if (variable == nullptr) return 2.0;
    values[i] = variable->value();
  }
  double const f = equation_->eval(values.data());
  // A formula undefined at these values (a root of a negative number) measures nothing.
  if (std::isnan(f)) return 2.0;
  return std::fabs(f) / tolerances.getLinearTolerance();
}

// Whether the caller's equation can hold at all is not known before solving.
bool QNT3DConEquationInt::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConEquationInt::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConEquationInt::axis() const { return nullptr; }

void QNT3DConEquationInt::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConEquationInt::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConEquationInt::axisInt() const { return nullptr; }

QNT3DIntVariable* QNT3DConEquationInt::getVariable(unsigned int i) { return variables_.get(i); }

QNT3DIntVariable const* QNT3DConEquationInt::getVariable(unsigned int i) const { return variables_.get(i); }

int QNT3DConEquationInt::getVariableIdx(unsigned int i) const { return variables_.index(i); }

unsigned int QNT3DConEquationInt::getVarsCount() const { return variables_.count(); }

void QNT3DConEquationInt::setVariable(unsigned int i, QNT3DIntVariable* variable) { variables_.set(i, variable); }

QNT3DGeomIntConstraint* QNT3DConEquationInt::cloneInt() const { return new QNT3DConEquationInt(*this); }

// The reduced model takes a white box's equation from the cartesian one.
unsigned int QNT3DConEquationInt::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 0; }

bool QNT3DConEquationInt::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

// Joining no object, the equation moves nothing.
bool QNT3DConEquationInt::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                                         QNT3DTolerances const&) {
  return false;
}

// No unknowns of its own are needed: CMGenEquations() uses those the variables already have.
unsigned int QNT3DConEquationInt::CMGetVarNum(bool, QNT3DTolerances const&) const { return 0; }

// Collects for each variable either its unknown or its fixed value, then adds a mapped copy.
// equation_ itself stays as parsed, so the equations can be generated again for another system.
bool QNT3DConEquationInt::CMGenEquations(bool, QNT3DEquations& equations, QNT3DTolerances const&, bool) {
  if (equation_ == nullptr) return false;
  unsigned int const n = variables_.count();
  std::vector<unsigned int> map(n, 0);
  std::vector<unsigned char> fixed(n, 0);
  std::vector<double> values(n, 0.0);
  for (unsigned int i = 0; i < n; ++i) {
    QNT3DIntVariable const* variable = variables_.get(i);
    if (variable == nullptr) return false;
    // A fixed variable is settled before its index is looked at, so it needs no unknown. Its entry
    // in map stays 0, which is not a reference to unknown 0: the fixed flag marks it as a
    // constant.
    if (variable->isFixed()) {
      fixed[i] = 1;
      values[i] = variable->value();
      continue;
    }
    long const unknown = variable->getEquationFirstVarIdx();
    // Valid unknowns run from 0 to the count less one, so in a system of 12 an index of 12 is
    // refused, as is -1.
    if (unknown < 0 || static_cast<unsigned long>(unknown) >= equations.getNumberOfVars()) return false;
    map[i] = static_cast<unsigned int>(unknown);
  }
  QNT3DEquation* mapped = equation_->clone(equations.getNumberOfVars(), map.data(), fixed.data(), values.data());
  // The system takes the copy over only when it accepts it; after a refusal it is still ours to
  // delete.
  if (equations.addNewCMEquation(mapped)) return true;
  delete mapped;
  return false;
}

bool QNT3DConEquationInt::useAuxPoint(unsigned int) const { return false; }

void QNT3DConEquationInt::write(QNTEPStream& stream) const {
  QNT3DConEquationText::writeHead(stream, *this, variables_);
  if (equation_ == nullptr) {
    stream.writeString("0");
    return;
  }
  QNTEPStream::Holder const* holder = stream.GetStream();
  // The equation writes to the underlying stream directly, so without one only the head goes
  // through the wrapper.
  if (holder != nullptr && holder->stream != nullptr) equation_->write(*holder->stream);
}

// Unreadable names end the call before variables_ is touched, leaving the constraint as it was. On
// success the references are emptied and resized to the new count, and the returned array passes
// to the caller.
QNTString* QNT3DConEquationInt::read(std::istringstream& in) {
  unsigned int n = 0;
  QNTString* names = QNT3DConEquationText::readNames(in, n);
  if (names == nullptr) return nullptr;
  variables_.reset(n);
  QNTString const text = QNT3DConEquationText::readEquation(in);
  // Text that parse() refuses still replaces the old equation, with null. Only empty text can keep
  // the old one, provided the new variables suffice for it.
  if (!text.isEmpty())
    equation_.reset(parse(text, n));
  else if (equation_ != nullptr && equation_->getNumberOfVariables() > n)
    equation_.reset();  // the equation kept would name variables that are gone
  return names;
}
