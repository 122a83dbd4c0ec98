#ifndef QNT3DOBJINTLINE_H
#define QNT3DOBJINTLINE_H

#include "model/QNT3DGeomIntObject.h"

// A line of the cartesian model: a point and a direction, six own variables. The radius is a
// value handed on from the caller's line; no operation of the line uses it.
class QNT3DObjIntLine : public QNT3DGeomIntObject {
public:
  explicit QNT3DObjIntLine(QNT3DContextOptions const& options);
  QNT3DObjIntLine(QNT3DObjIntLine const& other);
  ~QNT3DObjIntLine() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int typeAPI() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
  double radius() const override;
  void setRadius(double radius) override;
  Math3Point point() const override;
  Math3Vector vector() const override;
  void setPoint(double x, double y, double z) override;
  void setVector(double x, double y, double z) override;
  void setPoint(Math3Point const& point) override;
  void setVector(Math3Vector const& vector) override;
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  bool normalizeVector(double tolerance) override;
  double getParam(unsigned int i) const override;
  void setParam(unsigned int i, double value) override;
  // Moved when the moved point leaves the line or the direction turns (a reversal included);
  // a slide along the line is no move.
  bool isObjectMoved(QNT3DTransformation const& transformation, QNT3DTolerances const& tolerances) const override;
  unsigned int getNbDOF(unsigned char sixVariables) const override;
  // The rotation about and the translation along the x axis, where the line is put.
  bool getDOFVars(unsigned char sixVariables, QNT3DDOFRRVariables* variables) const override;
  QNT3DGeomIntObject* cloneInt() const override;
  unsigned int CMGetVarNum(bool translationOnly) const override;
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise) override;
  // Keeps the point on its present line; nothing for a degenerate direction, which is
  // fixed whole instead.
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;

  static int _nLines;

private:
  Math3Point point_;
  Math3Vector direction_;
  double radius_;
};

#endif
