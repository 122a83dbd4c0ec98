/*
 * Turns text into solver equations from the inside out: the processor's parser yields an equation,
 * an implementation object is built on it, and a facade on that. A null from the processor's
 * parser ends the work before anything is wrapped.
 */
#include "model/QNT3DEquationParserQNTEP.h"

#include "equations/QNTEPCommonEquation.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "model/QNT3DEquationCommonQNTEP.h"
#include "model/QNT3DEquationQuadraticQNTEP.h"

QNT3DEquationParser::~QNT3DEquationParser() {}

QNT3DEquationParser* QNT3DCreateEquationParser() { return new QNT3DEquationParserQNTEP(); }

QNT3DEquation* QNT3DEquationParserQNTEP::parse(QNTString const& text) {
  // Text without a quadratic form is parsed a second time as an expression tree, so unreadable
  // text costs two attempts before null comes back.
  if (QNT3DEquation* quadratic = parseToQuadratic(text))
    return quadratic;
  return parseToCommon(text);
}

QNT3DEquationCommon* QNT3DEquationParserQNTEP::parseToCommon(QNTString const& text) {
  QNTEPCommonEquation* parsed = parser_.ParseToCommon(text.c_str());
  if (parsed == nullptr)
    return nullptr;
  QNT3DEquationImpCommonQNTEP* imp = new QNT3DEquationImpCommonQNTEP(parsed);
  QNT3DEquationCommon* equation = new QNT3DEquationCommonQNTEP(imp);
  return equation;
}

QNT3DEquationQuadratic* QNT3DEquationParserQNTEP::parseToQuadratic(QNTString const& text) {
  QNTEPQuadraticEquation* parsed = parser_.ParseToQuadratic(text.c_str());
  if (parsed == nullptr)
    return nullptr;
  QNT3DEquationImpQuadraticQNTEP* imp = new QNT3DEquationImpQuadraticQNTEP(parsed);
  // imp has to be a named variable: the adopting constructor takes the pointer by reference and
  // sets it to null.
  QNT3DEquationQuadratic* equation = new QNT3DEquationQuadraticQNTEP(imp);
  return equation;
}
