/*
 * Supplies one object class and a constraint class for each layer, steered by setters and public
 * members. TestConstraintSlots is a template over the base class, so both layers share one set of
 * overrides, and TestIntConstraint and TestExtConstraint add what differs. An external constraint
 * builds its internal form on request, and that form asks the external one for its discrepancy
 * each time it is measured. Axes and variables are borrowed pointers that the test must keep
 * alive; only the black box of a TestObject is owned.
 */
#ifndef CONSTRAINTTESTTYPES_H
#define CONSTRAINTTESTTYPES_H

// Minimal object and constraint classes over the model's bases, for tests of the bases alone:
// every slot that the bases leave open answers a neutral value or what the test set.

#include <functional>
#include <memory>
#include <sstream>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DGeomExtConstraintWithHelpPoints.h"
#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"
#include "model/QNT3DIntVariable.h"

// An external object of any kind code with a point, a vector and optionally a black box.
class TestObject : public QNT3DGeomExtObject {
public:
  TestObject(QNT3DContextOptions const& options, ObjectType kind, char const* name,
             Math3Vector const& vector = Math3Vector(0.0))
      : QNT3DGeomExtObject(options), kind_(kind), vector_(vector) {
    setName(name);
  }

  char const* stype() const override { return "TestObject"; }
  int nObjects() const override { return 0; }
  char const* prefix() const override { return "to"; }
  ObjectType type() const override { return kind_; }
  bool supportsMeasureMode() const override { return measureMode_; }
  unsigned int typeAPI() const override { return 0; }
  // The unique_ptr member makes the class non-copyable, so a clone by copy constructor, as the
  // constraints below do it, would not compile.
  QNT3DGeomExtObject* cloneExt() const override { return nullptr; }
  QNT3DGeomIntObject* getInternalObject() const override { return nullptr; }
  bool readAddParameters(std::istringstream&) override { return false; }
  unsigned int getNbOfParameters() const override { return 6; }
  Math3Point point() const override { return point_; }
  Math3Vector vector() const override { return vector_; }
  void setPoint(Math3Point const& point) override { point_ = point; }
  bool applyTransfo(QNT3DTransformation const&) override { return false; }
  // The object keeps ownership; the pointer is valid until the box is replaced or the object dies.
  QNT3DBlackBox* blackBox() override { return box_.get(); }
  QNT3DBlackBox const* blackBox() const override { return box_.get(); }
  // Takes ownership and deletes the previous box; null leaves the object without one.
  void setBlackBox(QNT3DBlackBox* box) override { box_.reset(box); }

  void setSupportsMeasureMode(bool flag) { measureMode_ = flag; }
  // Gives the object a curve (surface) black box with the given bounds and flags.
  void makeFreeForm(bool surface, double const* lower, double const* upper, unsigned char const* bounded,
                    unsigned char const* nonPeriodic = nullptr) {
    // The three coordinate equations are null: the box carries only its bounds and flags. It must
    // exist before the two calls below, and a box set earlier is deleted here.
    box_.reset(new QNT3DBlackBox(nullptr, nullptr, nullptr, surface ? 1 : 0));
    box_->setBounds(lower, upper, bounded);
    box_->setNonPeriodic(nonPeriodic);
  }

private:
  ObjectType kind_;
  Math3Point point_;
  Math3Vector vector_;
  bool measureMode_ = false;
  std::unique_ptr<QNT3DBlackBox> box_;
};

// The open slots shared by the test constraints of both layers: a type code, a value, an
// optional axis and a discrepancy the test chooses.
template <class Base>
class TestConstraintSlots : public Base {
public:
  // Receives the constraint itself, so a test's function can compute from its current value,
  // arguments or axis.
  typedef std::function<double(TestConstraintSlots const&)> Discrepancy;

  TestConstraintSlots(QNT3DContextOptions const& options, QNT3DGeomConstraint::ConstraintType type,
                      unsigned int parameters)
      : Base(options), type_(type), parameters_(parameters) {}

  char const* stype() const override { return stype_; }
  int nObjects() const override { return 0; }
  QNT3DGeomConstraint::ConstraintType type() const override { return type_; }
  unsigned int getNbOfArguments() const override { return arguments_; }
  unsigned int getNbOfParameters() const override { return parameters_; }
  // All parameters share one stored value: with two parameters, setParam(1, 5.0) makes getParam(0)
  // answer 5.0 as well. An index outside the count reads 0.0.
  double getParam(unsigned int i) const override { return i < parameters_ ? value_ : 0.0; }
  // An index outside the count changes nothing and still reports success.
  bool setParam(unsigned int i, double value) override {
    if (i < parameters_) value_ = value;
    return true;
  }
  bool supportsMeasureMode() const override { return measureMode_; }
  int idxAxis() const override { return axis_ != nullptr ? axis_->idx() : -1; }
  QNT3DGeomObject* axis() const override { return axis_; }
  void setAxis(QNT3DGeomExtObject* object) override { axis_ = object; }
  int idxAngle() const override { return angleParameter_; }
  // Only index 0 can be bound, and the value above is independent of it: binding a variable does
  // not change what getParam answers.
  QNT3DIntVariable* getVariable(unsigned int i) override { return i == 0 ? variable_ : nullptr; }
  QNT3DIntVariable const* getVariable(unsigned int i) const override { return i == 0 ? variable_ : nullptr; }

  // Keeps the pointer, not the text, so the string must outlive the constraint; a literal does.
  void setStype(char const* name) { stype_ = name; }
  void setArguments(unsigned int count) { arguments_ = count; }
  void bindVariable(QNT3DIntVariable* variable) { variable_ = variable; }
  void setSupportsMeasureMode(bool flag) { measureMode_ = flag; }
  void setAngleParameter(int k) { angleParameter_ = k; }
  void setDiscrepancy(Discrepancy discrepancy) { discrepancy_ = discrepancy; }
  // Calling an empty std::function throws, so a constraint without a chosen discrepancy measures
  // 0.0.
  double measure() const { return discrepancy_ ? discrepancy_(*this) : 0.0; }

protected:
  // Protected because TestIntConstraint writes it directly when it takes over an external axis.
  QNT3DGeomExtObject* axis_ = nullptr;

private:
  QNT3DGeomConstraint::ConstraintType type_;
  unsigned int parameters_;
  unsigned int arguments_ = 2;
  QNT3DIntVariable* variable_ = nullptr;
  double value_ = 0.0;
  char const* stype_ = "TestConstraint";
  bool measureMode_ = false;
  int angleParameter_ = -1;
  Discrepancy discrepancy_;
};

// An internal constraint with help points; counts its discrepancy evaluations.
class TestIntConstraint : public TestConstraintSlots<QNT3DGeomIntConstraintWithHelpPoints> {
public:
  // With the default of zero parameters, getParam answers 0.0 for any index and setParam stores
  // nothing; pass a count to give the constraint a value.
  explicit TestIntConstraint(QNT3DContextOptions const& options,
                             QNT3DGeomConstraint::ConstraintType type = CON_POINT_CURVE_COINCIDENCE,
                             unsigned int parameters = 0)
      : TestConstraintSlots(options, type, parameters) {}

  double calcDiscrepancy(QNT3DTolerances const&) const override {
    ++evaluations;
    return measure();
  }
  bool isInconsistent(QNT3DTolerances const&) const override { return false; }
  // An internal axis is dropped, so axis() keeps its former answer. Declaring this overload hides
  // the inherited one for external objects, which the using-declaration brings back.
  void setAxis(QNT3DGeomIntObject*) override {}
  using TestConstraintSlots::setAxis;
  // The copy takes the evaluation count, the functions and the borrowed pointers along, so a
  // clone's count does not start at zero.
  QNT3DGeomIntConstraint* cloneInt() const override { return new TestIntConstraint(*this); }
  // The cast is needed because the slot holds a non-const pointer, which axis() hands out.
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override {
    axis_ = const_cast<QNT3DGeomExtObject*>(object);
  }
  QNT3DGeomIntObject* axisInt() const override { return nullptr; }
  // A set function replaces the base's calculation entirely and is not given the tolerances;
  // unset, the base decides.
  bool calcOrientations(QNTOrientation& o0, QNTOrientation& o1, QNT3DTolerances const& tolerances) override {
    return orientations ? orientations(o0, o1) : QNT3DGeomIntConstraint::calcOrientations(o0, o1, tolerances);
  }
  unsigned int DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const override { return 0; }
  bool DOFRRGenEquations(QNT3DDOFRREqData&) const override { return false; }
  bool calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                      QNT3DTolerances const&) override {
    return false;
  }
  unsigned int CMGetVarNum(bool, QNT3DTolerances const&) const override { return 0; }
  bool CMGenEquations(bool, QNT3DEquations&, QNT3DTolerances const&, bool) override { return false; }
  unsigned int getCMHelpPointShift() const override { return helpPointShift; }
  unsigned int getNbOfAuxPoints() const override { return auxPoints; }

  // Mutable because calcDiscrepancy is const. Calls of measure() directly are not counted.
  mutable int evaluations = 0;
  unsigned int helpPointShift = 0;
  unsigned int auxPoints = 0;
  std::function<bool(QNTOrientation&, QNTOrientation&)> orientations;
};

// A caller-level constraint with help points whose internal form is a TestIntConstraint.
class TestExtConstraint : public TestConstraintSlots<QNT3DGeomExtConstraintWithHelpPoints> {
public:
  explicit TestExtConstraint(QNT3DContextOptions const& options,
                             QNT3DGeomConstraint::ConstraintType type = CON_DISTANCE, unsigned int parameters = 1)
      : TestConstraintSlots(options, type, parameters) {}

  char const* prefix() const override { return "te"; }
  QNT3DGeomExtConstraint* cloneExt() const override { return new TestExtConstraint(*this); }
  QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const override {
    if (!convertible) return nullptr;
    // Built with the defaults, so its type is CON_POINT_CURVE_COINCIDENCE and it has no
    // parameters, whatever type and value this constraint has.
    TestIntConstraint* internal = new TestIntConstraint(getContextOptions());
    // Captures this, not the number: setting internalDiscrepancy to 3.0 after the conversion makes
    // the internal form measure 3.0. The external constraint must therefore outlive the internal
    // one and its clones whenever they are measured.
    internal->setDiscrepancy([this](TestConstraintSlots<QNT3DGeomIntConstraintWithHelpPoints> const&) {
      return internalDiscrepancy;
    });
    return completeInternalConstraint(internal, tolerances);
  }
  // Lets a test complete an internal constraint that it built itself, without the one made above.
  QNT3DGeomIntConstraint* complete(QNT3DGeomIntConstraint* internal, QNT3DTolerances const& tolerances) const {
    return completeInternalConstraint(internal, tolerances);
  }

  // Set to false, the conversion answers null before anything is allocated.
  bool convertible = true;
  double internalDiscrepancy = 0.25;
};

#endif
