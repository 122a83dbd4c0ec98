/*
 * Builds an expression tree from formula text by recursive descent with one token of lookahead,
 * then wraps the tree and the variables it met into an equation. Each precedence level starts with
 * its first token current and, on success, stops at the first token it cannot use. Tree height
 * travels upward through a reference parameter and is checked against MaxDepth. Failure is a null
 * node; the level that receives it deletes the operand it already holds. The text, token buffer
 * and variable list live for one parse, while lastEquation, error and position stay readable
 * afterwards.
 */
#include "equations/QNTEPEquationParser.h"

#include <charconv>
#include <cstring>
#include <system_error>

#include "equations/QNTEPCommonEquation.h"
#include "equations/QNTEPCommonEquationStructure.h"
#include "equations/QNTEPQuadraticEquation.h"

char const* const QNTEPEquationParser::Digits_Point = "0123456789.";
char const* const QNTEPEquationParser::Letters = "_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
char const* const QNTEPEquationParser::Delimeters = "^+-*/[]()";

namespace {

typedef QNTEPCommonEquationStructure Node;

struct Keyword {
  char const* text;
  unsigned int token;
};

// Matched exactly and case-sensitively against a whole run of letters, so "sinx" and "X" are
// errors. The function codes must lie between Token_Sin and Token_Sqrt, because Parse_Primary
// tests that range and derives the node code from it.
const Keyword Keywords[] = {{"sin", 5},    {"cos", 6},     {"tg", 7},  {"ctg", 8},  {"arcsin", 9},
                            {"arccos", 10}, {"arctg", 11},  {"arcctg", 12}, {"exp", 13}, {"ln", 14},
                            {"lg", 15},     {"sqrt", 16},   {"x", 17}};

constexpr unsigned int InitialVariableCapacity = 10;

bool isIn(char c, char const* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Called only for characters of Delimeters, so the default means ')' or ']'. Both bracket shapes
// give the same tokens, so "(x1]" is accepted.
unsigned int delimiterToken(char c) {
  switch (c) {
  case '+': return QNTEPEquationParser::Token_Plus;
  case '-': return QNTEPEquationParser::Token_Minus;
  case '*': return QNTEPEquationParser::Token_Multiply;
  case '/': return QNTEPEquationParser::Token_Divide;
  case '^': return QNTEPEquationParser::Token_Power;
  case '(':
  case '[': return QNTEPEquationParser::Token_Open;
  default: return QNTEPEquationParser::Token_Close;
  }
}

Node* constant(double value) {
  Node* node = new Node;
  node->Init_As_Constant(value);
  return node;
}

Node* binary(unsigned int code, Node* a, Node* b) {
  Node* node = new Node;
  node->Init_As_Function(2, code);
  node->SetChild(0, a);
  node->SetChild(1, b);
  return node;
}

unsigned int larger(unsigned int a, unsigned int b) { return a > b ? a : b; }

// A decimal number as "%lf" reads it, but independent of the locale: digits, at most one
// point, digits; the rest of the run is ignored. False when there is no digit or the value
// lies beyond the doubles.
bool readDouble(char const* digits, size_t length, double& value) {
  size_t k = 0;
  while (k < length && isDigit(digits[k]))
    ++k;
  size_t integral = k;
  if (k < length && digits[k] == '.') {
    ++k;
    while (k < length && isDigit(digits[k]))
      ++k;
  }
  // A lone point has no digit: for "." k is 1, the point is subtracted and 0 digits remain.
  bool hasPoint = k > integral;
  if (k - (hasPoint ? 1 : 0) == 0)
    return false;
  std::from_chars_result read = std::from_chars(digits, digits + k, value, std::chars_format::fixed);
  // from_chars reports overflow and underflow with the same code and leaves value unset. A nonzero
  // digit before the point means at least 1, which cannot be an underflow.
  if (read.ec == std::errc::result_out_of_range) {
    for (size_t i = 0; i < integral; ++i)
      if (digits[i] != '0')
        return false;  // too large
    value = 0.0;       // too small: it reads as zero
    return true;
  }
  return read.ec == std::errc() && read.ptr == digits + k;
}

// The leading decimal digits as "%d" reads them; false when there are none or they exceed
// limit (which also rules out overflow).
bool readIndex(char const* digits, size_t length, unsigned int limit, unsigned int& index) {
  size_t k = 0;
  unsigned long value = 0;
  while (k < length && isDigit(digits[k])) {
    // value is at most limit before each step, so ten times it plus a digit still fits. "12.7"
    // gives 12, as the point ends the loop.
    value = value * 10 + static_cast<unsigned long>(digits[k] - '0');
    if (value > limit)
      return false;
    ++k;
  }
  if (k == 0)
    return false;
  index = static_cast<unsigned int>(value);
  return true;
}

}  // namespace

QNTEPEquationParser::QNTEPEquationParser()
    : text(nullptr), length(0), lastEquation(nullptr), tree(nullptr), token(Token_End), position(0),
      tokenText(nullptr), tokenLength(0), error(No_Error), nesting(0), variables(nullptr), variableCapacity(0),
      variableCount(0), listed(nullptr), listedSize(0) {}

QNTEPEquationParser::~QNTEPEquationParser() {
  freeParseState();
  delete lastEquation;
}

// Spares lastEquation, error and position, which are read after a parse. The pointers are nulled
// because this runs again in reset and in the destructor.
void QNTEPEquationParser::freeParseState() {
  delete tree;
  delete[] text;
  delete[] tokenText;
  delete[] variables;
  delete[] listed;
  tree = nullptr;
  text = nullptr;
  tokenText = nullptr;
  variables = nullptr;
  listed = nullptr;
  length = 0;
  tokenLength = 0;
  variableCapacity = 0;
  variableCount = 0;
  listedSize = 0;
  nesting = 0;
}

// Deletes the previous equation, so a pointer from GetLastEquation ends its life at the next parse
// of a non-null text.
void QNTEPEquationParser::reset() {
  freeParseState();
  delete lastEquation;
  lastEquation = nullptr;
  error = No_Error;
  position = 0;
  token = Token_End;
}

QNTEPCommonEquation* QNTEPEquationParser::ParseToCommon(char const* source) {
  if (source == nullptr)
    return nullptr;
  reset();
  size_t size = std::strlen(source);
  if (size == 0)
    return nullptr;
  length = size;
  text = new char[size + 1];
  std::memcpy(text, source, size + 1);
  tokenText = new char[size + 1];
  tokenText[0] = '\0';
  variables = new unsigned int[InitialVariableCapacity];
  variableCapacity = InitialVariableCapacity;

  readToken();
  unsigned int height = 0;
  if (token == Token_End) {
    error = Unexpected_End;
  } else if (token != Token_Error) {
    tree = Parse_Plus_Minus(height);
  }
  // An unreadable token has already been consumed, so step back to its start: for "2+foo" position
  // goes from 5 to 2. This needs tokenLength before it is zeroed below.
  if (token == Token_Error)
    position -= tokenLength;
  delete[] text;
  delete[] tokenText;
  text = nullptr;
  tokenText = nullptr;
  tokenLength = 0;

  QNTEPCommonEquation* result = nullptr;
  if (tree != nullptr && token == Token_End) {
    unsigned int largest = 0;
    for (unsigned int k = 0; k < variableCount; ++k)
      largest = larger(largest, variables[k]);
    // Variable indices are zero-based, so "x0+x3" lists 2 variables but needs a space of 4. A
    // formula without variables gets a space of 1.
    unsigned int nVars = variableCount > 0 ? largest + 1 : 1;
    // freeParseState deletes tree and variables right after this, so the equation must hold its
    // own copies. The caller gets a separate clone and may delete it while lastEquation lives on.
    lastEquation = new QNTEPCommonEquation(nVars, variableCount, variables, tree);
    result = lastEquation->CloneCommon();
  }
  freeParseState();
  return result;
}

QNTEPQuadraticEquation* QNTEPEquationParser::ParseToQuadratic(char const* source) {
  QNTEPCommonEquation* common = ParseToCommon(source);
  if (common == nullptr)
    return nullptr;
  // A failed conversion leaves error at 0 and lastEquation set, since the text itself parsed.
  QNTEPQuadraticEquation* quadratic = common->ConvertToQuadratic();
  delete common;
  return quadratic;
}

void QNTEPEquationParser::readToken() { token = GetNextSimbolType(); }

// Consumes one token, or nothing at the end, so repeated reads there keep giving Token_End. Only
// the space character is skipped; a tab is an unexpected symbol.
unsigned int QNTEPEquationParser::GetNextSimbolType() {
  tokenLength = 0;
  tokenText[0] = '\0';
  while (position < length && text[position] == ' ')
    ++position;
  if (position >= length)
    return Token_End;
  char c = text[position];
  size_t start = position;
  unsigned int result = Token_Error;
  bool identifier = false;
  if (isIn(c, Delimeters)) {
    ++position;
    result = delimiterToken(c);
  } else if (isIn(c, Letters)) {
    identifier = true;
    while (position < length && isIn(text[position], Letters))
      ++position;
  } else if (isIn(c, Digits_Point)) {
    while (position < length && isIn(text[position], Digits_Point))
      ++position;
    result = Token_Number;
  } else {
    ++position;
  }
  tokenLength = position - start;
  std::memcpy(tokenText, text + start, tokenLength);
  tokenText[tokenLength] = '\0';
  if (identifier) {
    for (Keyword const& keyword : Keywords)
      if (std::strcmp(tokenText, keyword.text) == 0)
        result = keyword.token;
  }
  if (result == Token_Error)
    error = Unexpected_Symbol;
  return result;
}

void QNTEPEquationParser::fail(unsigned int code) {
  if (token != Token_Error)
    error = code;
}

bool QNTEPEquationParser::checkHeight(unsigned int height) {
  if (height <= MaxDepth)
    return true;
  error = Too_Deep;
  return false;
}

// Groups to the left. Each operator adds a level, so a sum of 1000 plain numbers has height 1000
// and passes, and one more term fails.
QNTEPCommonEquationStructure* QNTEPEquationParser::Parse_Plus_Minus(unsigned int& height) {
  Node* left = Parse_Multiply_Divide(height);
  while (left != nullptr && (token == Token_Plus || token == Token_Minus)) {
    bool minus = token == Token_Minus;
    readToken();
    unsigned int rightHeight = 0;
    Node* right = Parse_Multiply_Divide(rightHeight);
    if (right == nullptr) {
      delete left;
      return nullptr;
    }
    if (minus) {
      // Subtraction is stored as adding -1 times the operand. For "x1-x2" the right side has
      // height 2 and the whole 3.
      right = binary(Node::Multiply, constant(-1.0), right);
      ++rightHeight;
    }
    left = binary(Node::Plus, left, right);
    height = 1 + larger(height, rightHeight);
    if (!checkHeight(height)) {
      delete left;
      return nullptr;
    }
  }
  return left;
}

QNTEPCommonEquationStructure* QNTEPEquationParser::Parse_Multiply_Divide(unsigned int& height) {
  Node* left = Parse_Power(height);
  while (left != nullptr && (token == Token_Multiply || token == Token_Divide)) {
    unsigned int code = token == Token_Multiply ? Node::Multiply : Node::Divide;
    readToken();
    unsigned int rightHeight = 0;
    Node* right = Parse_Power(rightHeight);
    if (right == nullptr) {
      delete left;
      return nullptr;
    }
    left = binary(code, left, right);
    height = 1 + larger(height, rightHeight);
    if (!checkHeight(height)) {
      delete left;
      return nullptr;
    }
  }
  return left;
}

// Powers group to the left as well: "2^3^2" is (2^3)^2 = 64, not 512. The exponent may carry a
// sign, as in "x1^-2".
QNTEPCommonEquationStructure* QNTEPEquationParser::Parse_Power(unsigned int& height) {
  Node* left = Parse_Unary_Plus_Minus(height);
  while (left != nullptr && token == Token_Power) {
    readToken();
    unsigned int rightHeight = 0;
    Node* right = Parse_Unary_Plus_Minus(rightHeight);
    if (right == nullptr) {
      delete left;
      return nullptr;
    }
    left = binary(Node::Power, left, right);
    height = 1 + larger(height, rightHeight);
    if (!checkHeight(height)) {
      delete left;
      return nullptr;
    }
  }
  return left;
}

// A sign binds to the primary only: -x1^2 is (-x1)^2.
QNTEPCommonEquationStructure* QNTEPEquationParser::Parse_Unary_Plus_Minus(unsigned int& height) {
  // One sign is accepted per operand: "1--2" parses as a minus and a signed 2, while "--2" fails
  // with Unexpected_Symbol.
  if (token == Token_Plus) {
    readToken();
    return Parse_Function_Number_Other(height);
  }
  if (token != Token_Minus)
    return Parse_Function_Number_Other(height);
  readToken();
  Node* operand = Parse_Function_Number_Other(height);
  if (operand == nullptr)
    return nullptr;
  Node* negated = binary(Node::Multiply, operand, constant(-1.0));
  // The operand is at least 1 high and the constant exactly 1, so the product is one higher than
  // the operand.
  ++height;
  if (!checkHeight(height)) {
    delete negated;
    return nullptr;
  }
  return negated;
}

QNTEPCommonEquationStructure* QNTEPEquationParser::Parse_Function_Number_Other(unsigned int& height) {
  Node* primary = Parse_Primary(height);
  if (primary == nullptr)
    return nullptr;
  // Steps past the last token of the primary, which for a bracket is the closing one. An
  // unreadable token ends the parse here, before an operator loop can take it for the end of its
  // operands.
  readToken();
  if (token == Token_Error) {
    delete primary;
    return nullptr;
  }
  return primary;
}

QNTEPCommonEquationStructure* QNTEPEquationParser::Parse_Primary(unsigned int& height) {
  height = 1;
  switch (token) {
  case Token_Variable: return Parse_Variable();
  case Token_Number: return Parse_Number();
  case Token_Open: return Parse_Bracketed(height, Missing_Closing_Bracket);
  case Token_Close: fail(Unexpected_Closing_Bracket); return nullptr;
  case Token_End: fail(Unexpected_End); return nullptr;
  case Token_Error: return nullptr;
  default: break;
  }
  if (token < Token_Sin || token > Token_Sqrt) {
    fail(Unexpected_Symbol);  // an operator where an operand belongs
    return nullptr;
  }
  // Node function codes are taken as one below the token codes: sin is token 5 and node code 4,
  // sqrt 16 and 15.
  unsigned int code = token - 1;
  readToken();
  if (token != Token_Open) {
    fail(Missing_Function_Bracket);
    return nullptr;
  }
  Node* argument = Parse_Bracketed(height, Missing_Function_Closing_Bracket);
  if (argument == nullptr)
    return nullptr;
  Node* function = new Node;
  function->Init_As_Function(1, code);
  function->SetChild(0, argument);
  ++height;
  if (!checkHeight(height)) {
    delete function;
    return nullptr;
  }
  return function;
}

// From an opening bracket to its closing bracket, which stays the current token.
QNTEPCommonEquationStructure* QNTEPEquationParser::Parse_Bracketed(unsigned int& height, unsigned int unclosed) {
  // Brackets add no node, so "((x1))" has height 1 and checkHeight would not stop deep nesting.
  // This count bounds the recursion instead: 1000 open brackets pass, the next fails.
  if (nesting >= MaxDepth) {
    error = Too_Deep;
    return nullptr;
  }
  ++nesting;
  readToken();
  Node* inner = Parse_Plus_Minus(height);
  if (inner != nullptr && token != Token_Close) {
    fail(unclosed);
    delete inner;
    inner = nullptr;
  }
  --nesting;
  return inner;
}

QNTEPCommonEquationStructure* QNTEPEquationParser::Parse_Variable() {
  readToken();
  if (token != Token_Number) {
    fail(Missing_Variable_Index);
    return nullptr;
  }
  unsigned int index = 0;
  if (!readIndex(tokenText, tokenLength, MaxVariableIndex, index)) {
    error = Bad_Number;
    return nullptr;
  }
  Add_To_Vars_Vector(index);
  Node* variable = new Node;
  variable->Init_As_Variable(index);
  return variable;
}

QNTEPCommonEquationStructure* QNTEPEquationParser::Parse_Number() {
  double value = 0.0;
  if (!readDouble(tokenText, tokenLength, value)) {
    error = Bad_Number;
    return nullptr;
  }
  return constant(value);
}

bool QNTEPEquationParser::Add_To_Vars_Vector(unsigned int index) {
  if (index >= listedSize) {
    // Membership flags indexed by variable, so listing stays linear in the text length.
    unsigned int size = listedSize < 16 ? 16 : listedSize;
    // Doubling from 16: index 40 gives 64. The cap at one million flags still covers the largest
    // accepted index, 999999.
    while (size <= index)
      size *= 2;
    if (size > MaxVariableIndex + 1)
      size = MaxVariableIndex + 1;
    unsigned char* flags = new unsigned char[size]();
    if (listed != nullptr)
      std::memcpy(flags, listed, listedSize);
    delete[] listed;
    listed = flags;
    listedSize = size;
  }
  if (listed[index] != 0)
    return false;
  listed[index] = 1;
  if (variableCount == variableCapacity) {
    unsigned int grown = variableCapacity + (variableCapacity < InitialVariableCapacity ? InitialVariableCapacity
                                                                                         : variableCapacity);
    unsigned int* list = new unsigned int[grown];
    for (unsigned int k = 0; k < variableCount; ++k)
      list[k] = variables[k];
    delete[] variables;
    variables = list;
    variableCapacity = grown;
  }
  variables[variableCount++] = index;
  return true;
}
