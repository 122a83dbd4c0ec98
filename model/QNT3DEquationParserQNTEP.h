/*
 * Declares the concrete parser, which holds one processor parser and uses it for both result
 * forms, with parse choosing between them.
 */
#ifndef QNT3DEQUATIONPARSERQNTEP_H
#define QNT3DEQUATIONPARSERQNTEP_H

#include "equations/QNTEPEquationParser.h"
#include "model/QNT3DEquationParser.h"

// The parser over the equation processor's formula parser.
class QNT3DEquationParserQNTEP : public QNT3DEquationParser {
public:
  QNT3DEquation* parse(QNTString const& text) override;
  QNT3DEquationCommon* parseToCommon(QNTString const& text) override;
  QNT3DEquationQuadratic* parseToQuadratic(QNTString const& text) override;

private:
  QNTEPEquationParser parser_;
};

#endif
