#ifndef QNTEPCOMMONEQUATIONSTRUCTURE_H
#define QNTEPCOMMONEQUATIONSTRUCTURE_H

class nbstream;

// One node of an expression tree: a variable, a constant, or a function of its children.
// Every node owns its children; a null child slot is allowed only while a tree is built and
// then counts as an empty node.
class QNTEPCommonEquationStructure {
public:
  enum Node_Kinds { Variable_Node = 0, Constant_Node = 1, Function_Node = 2, Empty_Node = 3 };

  enum Known_Functions {
    Plus = 0,
    Multiply = 1,
    Divide = 2,
    Power = 3,
    Sin = 4,
    Cos = 5,
    Tg = 6,
    Ctg = 7,
    Arcsin = 8,
    Arccos = 9,
    Arctg = 10,
    Arcctg = 11,
    Exp = 12,
    Ln = 13,
    Lg = 14,
    Sqrt = 15,
    Last_Function = Sqrt
  };

  // What the expanding simplification may still build. Distributing products over sums can
  // grow a tree exponentially; once a step would go past nodesLeft the expansion stops,
  // exhausted is set and the tree keeps its value, only less expanded.
  struct Expansion_Budget {
    unsigned long nodesLeft;
    bool exhausted;
  };
  static constexpr unsigned long MaxExpansionNodes = 500000;

  QNTEPCommonEquationStructure();
  // Deep copy; null child slots stay null.
  QNTEPCommonEquationStructure(QNTEPCommonEquationStructure const& other);
  QNTEPCommonEquationStructure& operator=(QNTEPCommonEquationStructure const&) = delete;
  virtual ~QNTEPCommonEquationStructure();

  // Builders: each drops the node's previous children first.
  bool Init_As_Function(unsigned int count, unsigned int code);
  void Init_As_Variable(unsigned int index);
  void Init_As_Constant(double value);

  unsigned int GetKind() const { return kind; }
  bool IsVariable() const { return kind == Variable_Node; }
  bool IsConstant() const { return kind == Constant_Node; }
  bool IsFunction() const { return kind == Function_Node; }
  bool IsFunction(unsigned int code) const { return kind == Function_Node && payload.code == code; }
  double GetValue() const { return payload.value; }
  unsigned int GetVariable() const { return payload.index; }
  unsigned int GetFunction() const { return payload.code; }
  unsigned int GetChildCount() const { return childCount; }
  QNTEPCommonEquationStructure const* GetChild(unsigned int i) const { return children[i]; }
  QNTEPCommonEquationStructure* GetChild(unsigned int i) { return children[i]; }
  // Takes ownership of node; the previous occupant of the slot is deleted.
  void SetChild(unsigned int i, QNTEPCommonEquationStructure* node);
  // Hands the child over to the caller and leaves the slot null.
  QNTEPCommonEquationStructure* ReleaseChild(unsigned int i);
  // Appends an owned child slot.
  void AppendChild(QNTEPCommonEquationStructure* node);

  // The value at x (indexed by global variable index); a null x makes every variable 0.
  double Evaluate(double const* x) const;

  // True when the node is a constant afterwards. expand selects the expanding mode (used to
  // turn polynomials into sums of monomials), otherwise constant subtrees are folded.
  bool Simplify(bool expand);
  bool Simplify(bool expand, Expansion_Budget& budget);
  // A power with a constant, non-negative integral exponent k becomes 1 (k = 0) or the
  // product of k copies of its base.
  void Simplify_Power();
  void Simplify_Power(Expansion_Budget& budget);
  // Distributes this product over its child i, a sum.
  void Move_Plus_Up(unsigned int i);
  void Move_Plus_Up(unsigned int i, Expansion_Budget& budget);
  // Splices the children of child i (a function of this node's code) into this node.
  void Add_Polinomial_Struct(unsigned int i);

  void Fix_Variable(unsigned int var, double value);
  void Map_Variable(unsigned int const* map);
  // Appends every variable index of the subtree not yet among out[0..count), depth-first,
  // left to right, and advances count.
  void Get_Present_Variable(unsigned int* out, unsigned int& count) const;
  // The same with seen[i] (i < seenSize) marking the indices already in out, which keeps the
  // collection linear in the tree size; larger indices are looked up in out.
  void Get_Present_Variable(unsigned int* out, unsigned int& count, unsigned char* seen, unsigned int seenSize) const;

  // A new tree for the partial derivative by var, owned by the caller; null when some node of
  // the subtree has no rule.
  QNTEPCommonEquationStructure* GetDerivative(unsigned int var) const;

  void Write(nbstream& out) const;

  // Number of nodes and number of levels of the subtree.
  unsigned long CountNodes() const;
  unsigned int Height() const;

private:
  void clearChildren();
  void reserveChildren(unsigned int wanted);
  double evaluateFunction(double const* x) const;
  bool simplifyNode(bool expand, Expansion_Budget& budget);
  bool simplifySumOrProduct(bool expand, Expansion_Budget& budget);
  bool simplifyOther(bool expand, Expansion_Budget& budget);
  bool expandDivision(Expansion_Budget& budget, bool& done);
  bool fold();

  unsigned int kind;
  union {
    double value;
    unsigned int index;
    unsigned int code;
  } payload;
  unsigned int childCount;
  unsigned int capacity;
  QNTEPCommonEquationStructure** children;
};

#endif
