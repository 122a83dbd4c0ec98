#ifndef EXPRESSIONTREETESTHELPERS_H
#define EXPRESSIONTREETESTHELPERS_H

// Builders and readers shared by the expression-tree, parser and tree-equation tests. Nodes are
// built through the node's own initialisers; the tests own what the builders return.

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "equations/QNTEPCommonEquation.h"
#include "equations/QNTEPCommonEquationStructure.h"
#include "equations/QNTEPEquationParser.h"
#include "equations/nbstream.h"

namespace treetest {

inline QNTEPCommonEquationStructure* var(unsigned int index) {
  QNTEPCommonEquationStructure* node = new QNTEPCommonEquationStructure;
  node->Init_As_Variable(index);
  return node;
}

inline QNTEPCommonEquationStructure* num(double value) {
  QNTEPCommonEquationStructure* node = new QNTEPCommonEquationStructure;
  node->Init_As_Constant(value);
  return node;
}

inline QNTEPCommonEquationStructure* fn(unsigned int code, std::initializer_list<QNTEPCommonEquationStructure*> children) {
  QNTEPCommonEquationStructure* node = new QNTEPCommonEquationStructure;
  node->Init_As_Function(static_cast<unsigned int>(children.size()), code);
  unsigned int i = 0;
  for (QNTEPCommonEquationStructure* child : children)
    node->SetChild(i++, child);
  return node;
}

inline std::string written(QNTEPCommonEquationStructure const& node) {
  std::ostringstream out;
  nbstream plain(out);
  node.Write(plain);
  return out.str();
}

inline std::string written(QNTEPEquation const& equation) {
  std::ostringstream out;
  equation.Write(out);
  return out.str();
}

// The parsed tree equation; a text that does not parse fails the test that asked.
inline std::unique_ptr<QNTEPCommonEquation> parse(char const* text) {
  QNTEPEquationParser parser;
  std::unique_ptr<QNTEPCommonEquation> equation(parser.ParseToCommon(text));
  EXPECT_NE(equation, nullptr) << text << ": error " << parser.GetError();
  return equation;
}

inline std::vector<unsigned int> listedOf(QNTEPCommonEquation const& equation) {
  std::vector<unsigned int> result;
  for (unsigned int k = 0; k < equation.GetListedCount(); ++k)
    result.push_back(equation.GetListedIndex(k));
  return result;
}

}  // namespace treetest

#endif
