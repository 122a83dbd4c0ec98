#ifndef GEOMETRYTESTCONSTRAINTS_H
#define GEOMETRYTESTCONSTRAINTS_H

// Test-only constraint classes for the geometry containers, registered in no factory: a
// distance between the points of two objects in both layers, with an optional axis, an
// optional bound variable (its value is the distance, or an angle when the angle slot is set)
// and help values that the solution record can carry.

#include <algorithm>

#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DGeometryExt.h"
#include "model/QNT3DIntVariable.h"

// Counts the live instances of the class Tag, copies included (the nObjects of a class).
template <class Tag>
struct LiveCount {
  LiveCount() { ++count; }
  LiveCount(LiveCount const&) { ++count; }
  LiveCount& operator=(LiveCount const&) = default;
  ~LiveCount() { --count; }
  static int count;
};
template <class Tag>
int LiveCount<Tag>::count = 0;

// Binding and value slots shared by both layers' test constraints.
template <class Base>
class DistanceSlots : public Base {
public:
  DistanceSlots(QNT3DContextOptions const& options, double value) : Base(options), value_(value) {}

  unsigned int getNbOfParameters() const override { return 1; }
  double getParam(unsigned int i) const override {
    if (i != 0) return 0.0;
    return variable_ != nullptr ? variable_->value() : value_;
  }
  bool setParam(unsigned int i, double value) override {
    if (i != 0) return true;
    if (variable_ != nullptr) variable_->setValue(value);
    value_ = value;
    return true;
  }
  int idxAxis() const override { return this->axis() != nullptr ? this->axis()->idx() : -1; }
  QNT3DIntVariable* getVariable(unsigned int i) override { return i == 0 ? variable_ : nullptr; }
  QNT3DIntVariable const* getVariable(unsigned int i) const override { return i == 0 ? variable_ : nullptr; }
  int getVariableIdx(unsigned int i) const override { return i == 0 && variable_ != nullptr ? variable_->idx() : -1; }
  unsigned int getVarsCount() const override { return variable_ != nullptr ? 1 : 0; }
  void setVariable(unsigned int i, QNT3DIntVariable* variable) override {
    if (i == 0) variable_ = variable;
  }
  int idxAngle() const override { return angle_ ? 0 : -1; }

  void setAngle(bool angle) { angle_ = angle; }

  // |distance of the two points - value| in multiples of the linear tolerance; 2.0 without
  // both arguments.
  double measure(QNT3DTolerances const& tolerances) const {
    QNT3DGeomObject const* a = this->getArg(0);
    QNT3DGeomObject const* b = this->getArg(1);
    if (a == nullptr || b == nullptr) return 2.0;
    return ((a->point() - b->point()).getNorm() - getParam(0)) / tolerances.getLinearTolerance();
  }

private:
  double value_;
  QNT3DIntVariable* variable_ = nullptr;
  bool angle_ = false;
};

class TestIntDistance : public DistanceSlots<QNT3DGeomIntConstraint> {
public:
  explicit TestIntDistance(QNT3DContextOptions const& options, double value = 0.0) : DistanceSlots(options, value) {}

  char const* stype() const override { return "TestIntDistance"; }
  int nObjects() const override { return LiveCount<TestIntDistance>::count; }
  ConstraintType type() const override { return CON_POINT_POINT_DISTANCE; }
  double calcDiscrepancy(QNT3DTolerances const& tolerances) const override { return measure(tolerances); }
  bool isInconsistent(QNT3DTolerances const&) const override { return inconsistent; }
  QNT3DGeomObject* axis() const override {
    if (axisInt_ != nullptr) return axisInt_;
    return const_cast<QNT3DGeomExtObject*>(axisExt_);
  }
  using QNT3DGeomIntConstraint::setAxis;
  void setAxis(QNT3DGeomIntObject* object) override { axisInt_ = object; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new TestIntDistance(*this); }
  void setAxisWhenExt2CM(QNT3DGeomExtObject const* object) override { axisExt_ = object; }
  QNT3DGeomIntObject* axisInt() const override { return axisInt_; }
  unsigned int DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const override { return 0; }
  bool DOFRRGenEquations(QNT3DDOFRREqData&) const override { return false; }
  bool calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                      QNT3DTolerances const&) override {
    return false;
  }
  unsigned int CMGetVarNum(bool, QNT3DTolerances const&) const override { return 0; }
  bool CMGenEquations(bool, QNT3DEquations&, QNT3DTolerances const&, bool) override { return false; }
  bool useAuxPoint(unsigned int) const override { return false; }
  bool keepsHelpPoints() const override { return keeps; }
  // The help values travel as six doubles: the constraint's own, then back.
  bool initHelpPoints(QNT3DHelpAuxValue& values) const override {
    std::copy_n(help, 6, values.first);
    std::fill_n(values.second, 6, -1.0);
    return true;
  }
  void updateHelpPoints(QNT3DHelpAuxValue const& values) override { std::copy_n(values.first, 6, help); }
  void copyHelpAuxPoints(QNT3DHelpAuxValue const& source, QNT3DHelpAuxValue& destination) const override {
    std::copy_n(source.first, 6, destination.first);
    std::copy_n(source.second, 6, destination.second);
  }

  bool inconsistent = false;
  // Off, the class is one that keeps no help points: the help calls above are then skipped.
  bool keeps = true;
  double help[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};

private:
  QNT3DGeomExtObject const* axisExt_ = nullptr;
  QNT3DGeomIntObject* axisInt_ = nullptr;
  LiveCount<TestIntDistance> live_;
};

// Its internal form is a TestIntDistance over the same arguments, axis and value.
class TestExtDistance : public DistanceSlots<QNT3DGeomExtConstraint> {
public:
  explicit TestExtDistance(QNT3DContextOptions const& options, double value = 0.0) : DistanceSlots(options, value) {}

  char const* stype() const override { return "TestExtDistance"; }
  int nObjects() const override { return LiveCount<TestExtDistance>::count; }
  char const* prefix() const override { return "di"; }
  ConstraintType type() const override { return CON_DISTANCE; }
  QNT3DGeomObject* axis() const override { return axis_; }
  using QNT3DGeomExtConstraint::setAxis;
  void setAxis(QNT3DGeomExtObject* object) override { axis_ = object; }
  QNT3DGeomExtConstraint* cloneExt() const override { return new TestExtDistance(*this); }
  QNT3DGeomIntConstraint* getInternalConstraint(QNT3DTolerances const& tolerances) const override {
    if (!convertible) return nullptr;
    TestIntDistance* internal = new TestIntDistance(getContextOptions(), getParam(0));
    internal->setAxisWhenExt2CM(axis_);
    internal->setAngle(idxAngle() == 0);
    internal->inconsistent = internalInconsistent;
    return completeInternalConstraint(internal, tolerances);
  }

  bool convertible = true;
  bool internalInconsistent = false;

private:
  QNT3DGeomExtObject* axis_ = nullptr;
  LiveCount<TestExtDistance> live_;
};

// Internal and external geometries whose layer factories make the test distances, which no
// real factory knows.
class TestGeometryCM : public QNT3DGeometryCM {
public:
  using QNT3DGeometryCM::addConstraint;
  using QNT3DGeometryCM::QNT3DGeometryCM;
  QNT3DGeomIntConstraint* addConstraint(QNT3DGeomConstraint::ConstraintType type) override {
    if (type != QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE) return nullptr;
    TestIntDistance* made = new TestIntDistance(getContextOptions());
    if (addConstraint(static_cast<QNT3DGeomIntConstraint*>(made)) == nullptr) {
      delete made;
      return nullptr;
    }
    return made;
  }
};

class TestGeometryExt : public QNT3DGeometryExt {
public:
  using QNT3DGeometryExt::addConstraint;
  using QNT3DGeometryExt::QNT3DGeometryExt;
  QNT3DGeomExtConstraint* addConstraint(QNT3DGeomConstraint::ConstraintType type) override {
    if (type != QNT3DGeomConstraint::CON_DISTANCE) return nullptr;
    return appendConstraint(new TestExtDistance(getContextOptions()));
  }
};

#endif
