#ifndef QNT3DCONEQUATIONINT_H
#define QNT3DCONEQUATIONINT_H

#include <memory>

#include "constraints/QNT3DConEquationVariables.h"
#include "model/QNT3DGeomIntConstraint.h"

class QNT3DEquation;

// A caller's equation, given as text, over some of the geometry's variables and nothing else:
// x<i> in the text is variable i of the constraint. It joins no object; its equation goes into
// the cartesian model as it is, mapped onto the model's unknowns.
class QNT3DConEquationInt : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DConEquationInt(QNT3DContextOptions const& options);
  // Copies the n references. Text that does not parse, or names a variable beyond the n,
  // leaves the constraint without equation.
  QNT3DConEquationInt(QNT3DContextOptions const& options, QNTString const& text, unsigned int n,
                      QNT3DIntVariable* const* variables);
  QNT3DConEquationInt(QNT3DConEquationInt const& other);
  ~QNT3DConEquationInt() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ConstraintType type() const override;
  unsigned int getNbOfArguments() const override;
  bool isWhiteBoxConstraint() const override;
  // |f(values of the variables)| / linTol; 2.0 when it cannot be evaluated (no equation, an
  // empty reference, a value that is no number).
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override;
  bool isInconsistent(QNT3DTolerances const& tolerances) const override;
  int idxAxis() const override;
  QNT3DGeomObject* axis() const override;
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override;
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override;
  QNT3DGeomIntObject* axisInt() const override;
  QNT3DIntVariable* getVariable(unsigned int i) override;
  QNT3DIntVariable const* getVariable(unsigned int i) const override;
  int getVariableIdx(unsigned int i) const override;
  unsigned int getVarsCount() const override;
  void setVariable(unsigned int i, QNT3DIntVariable* variable) override;
  QNT3DGeomIntConstraint* cloneInt() const override;
  unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const override;
  bool DOFRRGenEquations(QNT3DDOFRREqData& data) const override;
  bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved, QNT3DTransformation& other,
                      QNT3DTolerances const& tolerances) override;
  unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const override;
  // The equation over the system's unknowns, a fixed variable as its value. False without
  // equation, for an empty reference and for a free variable without unknown.
  bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                      bool normalise) override;
  bool useAuxPoint(unsigned int m) const override;
  // "EquationInt: <name> (<variables>) = <equation>", "0" for the equation when there is none.
  void write(QNTEPStream& stream) const override;
  // From behind the constraint's name: the variable names (the caller resolves them with
  // setVariable) and the equation, which replaces the old one unless it is empty.
  QNTString* read(std::istringstream& in) override;

  // Null without equation.
  QNT3DEquation const* equation() const { return equation_.get(); }

  static char const* _stype;
  static int _nEquationInts;

private:
  // The equation of the text over at most n variables; null when there is none.
  static QNT3DEquation* parse(QNTString const& text, unsigned int n);

  std::unique_ptr<QNT3DEquation> equation_;
  QNT3DConEquationVariables variables_;
};

#endif
