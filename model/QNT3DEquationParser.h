#ifndef QNT3DEQUATIONPARSER_H
#define QNT3DEQUATIONPARSER_H

#include "foundation/QNTString.h"

class QNT3DEquation;
class QNT3DEquationCommon;
class QNT3DEquationQuadratic;

// Turns formula text into equations of the geometric solver. Every result is new and belongs
// to the caller; null when the text does not parse (or, for the quadratic form, is not a
// polynomial of degree at most two).
class QNT3DEquationParser {
public:
  QNT3DEquationParser() = default;
  QNT3DEquationParser(QNT3DEquationParser const&) = delete;
  QNT3DEquationParser& operator=(QNT3DEquationParser const&) = delete;
  virtual ~QNT3DEquationParser();

  // The quadratic form when the text has one, else the expression tree.
  virtual QNT3DEquation* parse(QNTString const& text) = 0;
  virtual QNT3DEquationCommon* parseToCommon(QNTString const& text) = 0;
  virtual QNT3DEquationQuadratic* parseToQuadratic(QNTString const& text) = 0;
};

// A new parser over the equation processor's one, owned by the caller (virtual delete).
QNT3DEquationParser* QNT3DCreateEquationParser();

#endif
