#ifndef QNT3DGEOMINTCONSTRAINT_H
#define QNT3DGEOMINTCONSTRAINT_H

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DEquationVariable.h"
#include "model/QNT3DGeomConstraint.h"
#include "model/QNT3DHelpAuxValue.h"

class QNT3DEquations;
class QNT3DDOFRREqData;

// Base of the internal constraints, the ones that the cartesian models turn into equations.
// Each argument remembers the external object it came from and the internal object that the
// internal geometry bound to it; the internal one wins when both are set.
class QNT3DGeomIntConstraint : public QNT3DGeomConstraint {
public:
  explicit QNT3DGeomIntConstraint(QNT3DContextOptions const& options);
  QNT3DGeomIntConstraint(QNT3DGeomIntConstraint const& other);
  ~QNT3DGeomIntConstraint() override;

  char const* prefix() const override { return "c"; }
  QNT3DGeomConstraint* clone() const override;
  int getArgIdx(unsigned int i) const final;
  QNT3DGeomObject* getArg(unsigned int i) const final;
  // Always refused: an internal constraint takes external objects only while converting.
  bool setArg(unsigned int, QNT3DGeomExtObject*) override { return false; }
  // Binds argument i and counts the constraint in the object; false for i > 1 or null.
  bool setArg(unsigned int i, QNT3DGeomIntObject* object) override;
  void setAxis(QNT3DGeomExtObject*) override {}
  // Every internal class answers for itself.
  bool isInconsistent(QNT3DTolerances const& tolerances) const override = 0;

  virtual QNT3DGeomIntConstraint* cloneInt() const = 0;
  // A copy made in an internal geometry's room, by the classes that are copied by the dozen;
  // the others copy with cloneInt. Only that geometry ends a copy made in its room.
  virtual QNT3DGeomIntConstraint* cloneIntIn(QNTGeometryBytes&) const { return cloneInt(); }
  virtual void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) = 0;
  virtual QNT3DGeomIntObject* axisInt() const = 0;
  // Resolves code 1 from the current geometry; true means o0 and o1 are to be written back.
  virtual bool calcOrientations(QNTOrientation&, QNTOrientation&, QNT3DTolerances const&) { return true; }
  virtual int DOFRRWeight() const { return 0; }
  virtual int DOFRRPriority() const { return 0; }
  virtual unsigned int DOFRREqsNumber(QNT3DTolerances const& tolerances, unsigned char forDiffMUC) const = 0;
  virtual bool DOFRRGenEquations(QNT3DDOFRREqData& data) const = 0;
  // The motion of the other argument's rigid set when argument i's set is dragged by moved;
  // x holds the other argument's current point and direction.
  virtual bool calcMUCTransfo(unsigned int i, double* x, QNT3DTransformation const* moved,
                              QNT3DTransformation& other, QNT3DTolerances const& tolerances) = 0;
  // Number of own equation variables: auxiliary values and help parameters.
  virtual unsigned int CMGetVarNum(bool translationOnly, QNT3DTolerances const& tolerances) const = 0;
  virtual bool CMGenEquations(bool translationOnly, QNT3DEquations& equations, QNT3DTolerances const& tolerances,
                              bool normalise) = 0;
  virtual bool isWhiteBoxConstraint() const { return false; }
  // Start values of the free-form parameters when the constraint is not satisfied.
  virtual void calcHelpParam(QNT3DTolerances const&) {}
  // Whether the class keeps help or auxiliary points at all (whether it uses them may change):
  // the help-point calls below do nothing for a class that does not.
  virtual bool keepsHelpPoints() const { return false; }
  virtual bool initHelpPoints(QNT3DHelpAuxValue&) const { return true; }
  virtual void updateHelpPoints(QNT3DHelpAuxValue const&) {}
  virtual void transformHelpAuxPoints(QNT3DHelpAuxValue&, QNT3DTransformation const&) const {}
  virtual void copyHelpAuxPoints(QNT3DHelpAuxValue const&, QNT3DHelpAuxValue&) const {}
  virtual void CMFillHelpPoints(double const*, QNT3DHelpAuxValue&) const {}
  virtual bool useAuxPoint(unsigned int m) const = 0;
  virtual Math3Point getAuxPoint(unsigned int) const { return Math3Point(); }
  virtual unsigned int getNbHelpParameters() const { return 0; }
  virtual double getHelpParameter(unsigned int) const { return 0.0; }
  // The black box's bounds of help parameter k and its bounded flag (1.0 or 0.0); false when k
  // is not a free-form parameter.
  virtual bool getHelpParameterBoundAndPeriod(double&, double&, double&, unsigned int) const { return false; }
  virtual bool whiteBoxVariableIsPositive() const { return false; }

  long getEquationFirstVarIdx() const { return firstEquationVariable_.getEqVarIdx(); }
  void setEquationFirstVarIdx(QNT3DEquationVariable const& index) { firstEquationVariable_ = index; }
  // Internal object of argument i; null for i > 1.
  QNT3DGeomIntObject* getArgInt(unsigned int i) const { return i < 2 ? args_[i].internal : nullptr; }
  // The same as setArg without counting the constraint in the object.
  bool setArgNoIncrementInObj(unsigned int i, QNT3DGeomIntObject* object);
  // The source of argument i while the external geometry is converted.
  bool setArgWhenExt2CM(unsigned int i, QNT3DGeomExtObject const* object);
  // Argument i keeps no object of either layer, so that a copy refers to nothing of the
  // geometry it came from; nothing for i > 1.
  void detachArg(unsigned int i);

  // The internal layer's name table (aliases included), ending with {"None", CON_NONE}.
  static ConSType const aIntConSType[79];
  // The row whose name equals the given one exactly (case-sensitive); null when none does.
  static ConSType const* findIntConSType(QNTString const& name);

private:
  struct Arg {
    QNT3DGeomExtObject const* external;
    QNT3DGeomIntObject* internal;
  };

  QNT3DEquationVariable firstEquationVariable_;
  Arg args_[2];
};

#endif
