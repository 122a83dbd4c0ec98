#ifndef QNT3DCONWHITEBOXEQUATION_H
#define QNT3DCONWHITEBOXEQUATION_H

#include "constraints/QNT3DConEquationVariables.h"
#include "constraints/QNT3DConExtWithoutAxis.h"
#include "model/QNT3DGeomExtConstraint.h"

// The caller's equation over variables of the geometry, kept as the text the caller typed:
// x<i> in the text is variable i of the constraint. It joins no object and becomes an
// internal equation constraint over the same variables.
class QNT3DConWhiteBoxEquation : public QNT3DConExtWithoutAxis<QNT3DGeomExtConstraint> {
public:
  explicit QNT3DConWhiteBoxEquation(QNT3DContextOptions const& options);
  // Copies the n references; the array stays the caller's.
  QNT3DConWhiteBoxEquation(QNT3DContextOptions const& options, QNTString const& text, unsigned int n,
                           QNT3DIntVariable* const* variables);
  QNT3DConWhiteBoxEquation(QNT3DConWhiteBoxEquation const& other);
  ~QNT3DConWhiteBoxEquation() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ConstraintType type() const override;
  unsigned int getNbOfArguments() const override;
  QNT3DIntVariable* getVariable(unsigned int i) override;
  QNT3DIntVariable const* getVariable(unsigned int i) const override;
  int getVariableIdx(unsigned int i) const override;
  unsigned int getVarsCount() const override;
  void setVariable(unsigned int i, QNT3DIntVariable* variable) override;
  QNT3DGeomExtConstraint* cloneExt() const override;
  // An equation constraint with this one's options, text, variables, index, name and global
  // index; null without variables or without text.
  QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const override;
  // "WhiteBoxEquation: <name> (<variables>) = <text>", "0" for an empty text.
  void write(QNTEPStream& stream) const override;
  // From behind the constraint's name: the variable names (the caller resolves them with
  // setVariable) and the text.
  QNTString* read(std::istringstream& in) override;

  void setEquationString(QNTString const& text) { text_ = text; }
  QNTString getEquationString() const { return text_; }

  static char const* _stype;
  static int _nWhiteBoxes;

private:
  QNTString text_;
  QNT3DConEquationVariables variables_;
};

#endif
