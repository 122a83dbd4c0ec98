/*
 * Keeps a typed equation together with the variables it refers to, and turns the pair into an
 * internal equation constraint on request. Text and variables come either from the constructor or
 * from read, after which the caller still has to resolve the returned names through setVariable.
 * The variable calls all go to one container, and each constructor raises the live count that the
 * destructor lowers.
 */
#include "constraints/QNT3DConWhiteBoxEquation.h"

#include "constraints/QNT3DConEquationInt.h"
#include "constraints/QNT3DConEquationText.h"
#include "equations/QNTEPStream.h"

char const* QNT3DConWhiteBoxEquation::_stype = "WhiteBoxEquation";
int QNT3DConWhiteBoxEquation::_nWhiteBoxes = 0;

QNT3DConWhiteBoxEquation::QNT3DConWhiteBoxEquation(QNT3DContextOptions const& options)
    : QNT3DConExtWithoutAxis(options) {
  ++_nWhiteBoxes;
}

QNT3DConWhiteBoxEquation::QNT3DConWhiteBoxEquation(QNT3DContextOptions const& options, QNTString const& text,
                                                   unsigned int n, QNT3DIntVariable* const* variables)
    : QNT3DConExtWithoutAxis(options), text_(text), variables_(n, variables) {
  ++_nWhiteBoxes;
}

// Text and variable container are copied as members; the count has to be raised by hand, since the
// copy's destructor will lower it.
QNT3DConWhiteBoxEquation::QNT3DConWhiteBoxEquation(QNT3DConWhiteBoxEquation const& other)
    : QNT3DConExtWithoutAxis(other), text_(other.text_), variables_(other.variables_) {
  ++_nWhiteBoxes;
}

QNT3DConWhiteBoxEquation::~QNT3DConWhiteBoxEquation() { --_nWhiteBoxes; }

char const* QNT3DConWhiteBoxEquation::stype() const { return _stype; }

int QNT3DConWhiteBoxEquation::nObjects() const { return _nWhiteBoxes; }

char const* QNT3DConWhiteBoxEquation::prefix() const { return "wb"; }

QNT3DGeomConstraint::ConstraintType QNT3DConWhiteBoxEquation::type() const { return CON_WHITE_BOX_EQUATION; }

unsigned int QNT3DConWhiteBoxEquation::getNbOfArguments() const { return 0; }

QNT3DIntVariable* QNT3DConWhiteBoxEquation::getVariable(unsigned int i) { return variables_.get(i); }

QNT3DIntVariable const* QNT3DConWhiteBoxEquation::getVariable(unsigned int i) const { return variables_.get(i); }

int QNT3DConWhiteBoxEquation::getVariableIdx(unsigned int i) const { return variables_.index(i); }

unsigned int QNT3DConWhiteBoxEquation::getVarsCount() const { return variables_.count(); }

void QNT3DConWhiteBoxEquation::setVariable(unsigned int i, QNT3DIntVariable* variable) {
  variables_.set(i, variable);
}

QNT3DGeomExtConstraint* QNT3DConWhiteBoxEquation::cloneExt() const { return new QNT3DConWhiteBoxEquation(*this); }

QNT3DGeomIntConstraint* QNT3DConWhiteBoxEquation::getInternalConstraint(QNT3DTolerances const&) const {
  if (variables_.isEmpty() || text_.isEmpty()) return nullptr;
  // Allocated here and returned as a raw pointer; this object keeps no reference to it.
  QNT3DConEquationInt* internal =
      new QNT3DConEquationInt(getContextOptions(), text_, variables_.count(), variables_.data());
  internal->setIdx(idx());
  internal->setName(name());
  internal->setIdxGlobal(idxGlobal());
  return internal;
}

void QNT3DConWhiteBoxEquation::write(QNTEPStream& stream) const {
  QNT3DConEquationText::writeHead(stream, *this, variables_);
  // The 0 stands in only on output: the stored text stays empty, so getInternalConstraint still
  // returns null for such a constraint.
  stream.writeString(text_.isEmpty() ? "0" : text_.c_str());
}

QNTString* QNT3DConWhiteBoxEquation::read(std::istringstream& in) {
  unsigned int n = 0;
  QNTString* names = QNT3DConEquationText::readNames(in, n);
  // Leaving here keeps the former variables and text, as neither has been touched yet.
  if (names == nullptr) return nullptr;
  // The container is set up for the n names just read, so that setVariable can fill it; the
  // equation must be read after the names because both come from the same stream.
  variables_.reset(n);
  text_ = QNT3DConEquationText::readEquation(in);
  return names;
}
