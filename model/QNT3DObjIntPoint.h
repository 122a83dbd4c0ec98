/*
 * Declares the solver's point object, whose only geometry is one coordinate triple. It can be
 * copied in two ways, on the heap or into room that the caller supplies, and both copies are
 * counted in the shared static counter. Nothing can derive from it.
 */
#ifndef QNT3DOBJINTPOINT_H
#define QNT3DOBJINTPOINT_H

#include "model/QNT3DGeomIntObject.h"

// A point of the cartesian model: three own variables, the coordinates.
class QNT3DObjIntPoint final : public QNT3DGeomIntObject {
public:
  explicit QNT3DObjIntPoint(QNT3DContextOptions const& options);
  QNT3DObjIntPoint(QNT3DObjIntPoint const& other);
  ~QNT3DObjIntPoint() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  bool supportsMeasureMode() const override;
  unsigned int typeAPI() const override;
  bool readAddParameters(std::istringstream& in) override;
  unsigned int getNbOfParameters() const override;
  Math3Point point() const override;
  void setPoint(double x, double y, double z) override;
  void setPoint(Math3Point const& point) override;
  bool applyTransfo(QNT3DTransformation const& transformation) override;
  double getParam(unsigned int i) const override;
  void setParam(unsigned int i, double value) override;
  // Moved when the point travels farther than the linear tolerance.
  bool isObjectMoved(QNT3DTransformation const& transformation, QNT3DTolerances const& tolerances) const override;
  unsigned int getNbDOF(unsigned char sixVariables) const override;
  // Every rotation about the origin, where the point is put.
  bool getDOFVars(unsigned char sixVariables, QNT3DDOFRRVariables* variables) const override;
  QNT3DGeomIntObject* cloneInt() const override;
  // Passes the caller's room to makeIn instead of allocating with new as cloneInt does. The copy's
  // destructor must still run, or _nPoints stays one too high.
  QNT3DGeomIntObject* cloneIntIn(QNTGeometryBytes& room) const override { return makeIn<QNT3DObjIntPoint>(room, *this); }
  unsigned int CMGetVarNum(bool translationOnly) const override;
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise) override;
  // Nothing beyond fixing the three coordinates.
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;

  // Shared by all points: each constructor adds one and the destructor subtracts one.
  static int _nPoints;

private:
  // The constructor from options names no value for it, so it starts as Math3Point's default
  // constructor leaves it.
  Math3Point point_;
};

#endif
