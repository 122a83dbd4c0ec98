#ifndef QNTEPEQUATIONPARSER_H
#define QNTEPEQUATIONPARSER_H

#include <cstddef>

class QNTEPCommonEquation;
class QNTEPCommonEquationStructure;
class QNTEPQuadraticEquation;

// Turns the text of a formula into an equation: a tokenizer and a recursive descent over
// four precedence levels (+ -, * /, ^, unary sign). "x" followed by n is the variable of
// zero-based index n. The text comes from users, so every number is checked, the index and
// the nesting are bounded, and nothing depends on the process locale.
class QNTEPEquationParser {
public:
  enum Error_Codes {
    No_Error = 0,
    // Kept for completeness: a failed allocation stops the process in the allocation hook.
    Out_Of_Memory = 1,
    Unexpected_Symbol = 2,
    Unexpected_End = 3,
    Bad_Number = 4,
    Missing_Closing_Bracket = 5,
    Unexpected_Closing_Bracket = 6,
    Missing_Variable_Index = 7,
    Missing_Function_Bracket = 8,
    Missing_Function_Closing_Bracket = 9,
    // The formula nests deeper than MaxDepth.
    Too_Deep = 10
  };

  enum Token_Codes {
    Token_Plus = 0,
    Token_Minus = 1,
    Token_Multiply = 2,
    Token_Divide = 3,
    Token_Power = 4,
    Token_Sin = 5,
    Token_Sqrt = 16,
    Token_Variable = 17,
    Token_Open = 18,
    Token_Close = 19,
    Token_Number = 20,
    Token_End = 21,
    Token_Error = 22
  };

  // Largest accepted variable index: equations allocate per variable of their space.
  static constexpr unsigned int MaxVariableIndex = 999999;
  // Largest accepted tree height and bracket nesting: the tree operations recurse per level.
  static constexpr unsigned int MaxDepth = 1000;

  static char const* const Digits_Point;
  static char const* const Letters;
  static char const* const Delimeters;

  QNTEPEquationParser();
  ~QNTEPEquationParser();
  QNTEPEquationParser(QNTEPEquationParser const&) = delete;
  QNTEPEquationParser& operator=(QNTEPEquationParser const&) = delete;

  // A new equation owned by the caller, or null (null or empty text, an error, text left
  // over after a complete expression). A null text leaves the parser as it was.
  QNTEPCommonEquation* ParseToCommon(char const* text);
  // The same formula as a quadratic equation, or null when it is no polynomial of degree two.
  QNTEPQuadraticEquation* ParseToQuadratic(char const* text);

  // The code of the last error (Error_Codes), 0 when the last parse had none.
  unsigned int GetError() const { return error; }
  // After a parse: where reading stopped; at the start of the offending token when the
  // parse stopped at a character or identifier outside the token table.
  size_t GetPosition() const { return position; }
  // The equation of the last successful parse, owned by the parser.
  QNTEPCommonEquation const* GetLastEquation() const { return lastEquation; }

private:
  unsigned int GetNextSimbolType();
  QNTEPCommonEquationStructure* Parse_Plus_Minus(unsigned int& height);
  QNTEPCommonEquationStructure* Parse_Multiply_Divide(unsigned int& height);
  QNTEPCommonEquationStructure* Parse_Power(unsigned int& height);
  QNTEPCommonEquationStructure* Parse_Unary_Plus_Minus(unsigned int& height);
  QNTEPCommonEquationStructure* Parse_Function_Number_Other(unsigned int& height);
  QNTEPCommonEquationStructure* Parse_Primary(unsigned int& height);
  // From an opening bracket to its closing bracket; unclosed is the error without one.
  QNTEPCommonEquationStructure* Parse_Bracketed(unsigned int& height, unsigned int unclosed);
  QNTEPCommonEquationStructure* Parse_Variable();
  QNTEPCommonEquationStructure* Parse_Number();
  bool Add_To_Vars_Vector(unsigned int index);

  void readToken();
  // Fails with code unless the current token already carries error 2.
  void fail(unsigned int code);
  // False (error Too_Deep) when a subtree of that height is too tall.
  bool checkHeight(unsigned int height);
  void reset();
  void freeParseState();

  char* text;
  size_t length;
  QNTEPCommonEquation* lastEquation;
  QNTEPCommonEquationStructure* tree;
  unsigned int token;
  size_t position;
  char* tokenText;
  size_t tokenLength;
  unsigned int error;
  unsigned int nesting;
  unsigned int* variables;
  unsigned int variableCapacity;
  unsigned int variableCount;
  unsigned char* listed;
  unsigned int listedSize;
};

#endif
