#ifndef QNT3DGEOMINTOBJECT_H
#define QNT3DGEOMINTOBJECT_H

#include <vector>

#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/CVectorImp_double.h"
#include "foundation/CVectorImp_int.h"
#include "model/QNT3DEquationVariable.h"
#include "model/QNT3DGeomObject.h"

class QNT3DEquationQuadratic;
class QNT3DEquations;
class QNTString;

// An object of the cartesian model: it owns a block of equation variables from its first
// equation variable (the point's x, y, z, then the vector's when the kind has one), ties them
// to its rigid set, fixes them when the set is fixed, and may add free parameters (a radius
// the solver may change) as further equation variables from its first parameter variable.
class QNT3DGeomIntObject : public QNT3DGeomObject {
public:
  explicit QNT3DGeomIntObject(QNT3DContextOptions const& options);
  // Copies both equation variables and the free-parameter list.
  QNT3DGeomIntObject(QNT3DGeomIntObject const& other);
  ~QNT3DGeomIntObject() override;

  char const* prefix() const override;
  QNT3DGeomObject* clone() const override;
  QNT3DGeomIntObject* getInternalObject() const override;
  virtual QNT3DGeomIntObject* cloneInt() const = 0;
  // A copy made in an internal geometry's room, by the kinds that are copied by the dozen;
  // the others copy with cloneInt. Only that geometry ends a copy made in its room.
  virtual QNT3DGeomIntObject* cloneIntIn(QNTGeometryBytes&) const { return cloneInt(); }

  virtual unsigned int getNbOfObjectParams() const;
  // Own equation variables; all bits set means "none, skip me" (free-form kinds).
  virtual unsigned int CMGetVarNum(bool translationOnly) const = 0;
  // objective += sum over the own variables from first of (x - target)^2.
  virtual bool CMGenObjFunction(bool translationOnly, QNT3DEquationQuadratic* objective, double const* targets,
                                unsigned int first);
  virtual bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                              QNT3DTolerances const& tolerances, bool normalise) = 0;
  // The equations that hold a fixed object where it is, besides the own variables that
  // CMGetFixedVars names; first is the object's first equation variable.
  virtual bool CMGenFixation(QNT3DEquations& system, int first) = 0;
  // The own variables first..last (inclusive, relative) that a fixation holds; last < first
  // holds none. False: the object gets no fixation.
  virtual bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const = 0;
  // Writes the solved free-parameter values in list order; false, nothing written, when too few.
  virtual bool updateParamsOfObject(CVectorImp_double const& values);
  virtual unsigned int DOFRRGetVarNum() const;
  virtual bool DOFRRSetupVars(unsigned int* variables, double* bounds, double* values, QNT3DEquations& system,
                              QNT3DTolerances const& tolerances);
  virtual bool fillStartPointsForParams(bool translationOnly, QNT3DEquations& system);
  virtual bool isFreeFormObject() const;
  // The i-th free parameter number; -1 past the end.
  virtual int getFreeFormParameter(unsigned int i) const;

  long getEquationFirstVarIdx() const { return firstVariable_.getEqVarIdx(); }
  void setEquationFirstVarIdx(QNT3DEquationVariable const& variable) { firstVariable_ = variable; }
  long getEquationFirstParIdx() const { return firstParameter_.getEqVarIdx(); }
  void setEquationFirstParIdx(QNT3DEquationVariable const& variable) { firstParameter_ = variable; }
  // The object as the equation generators see it: its unknowns, fixed flag and radius, the
  // radius unknown being the first free parameter's.
  QNT3DConGenEqObject CMGetEquationObject() const {
    return QNT3DConGenEqObject(firstVariable_, isFixed(), radius(), isRadiusFixed(), firstParameter_);
  }

  bool isFreeFormParameter(unsigned int parameter) const;
  // False, keeping one copy, when the parameter is listed already.
  bool addFreeFormParameter(unsigned int parameter);
  void deleteFreeFormParameter(unsigned int parameter);
  // Writes the solved values, then the object keeps no free parameter for good.
  bool fixObject(CVectorImp_double const& values);
  // The parameter number (3, 4, 5) of the vector's largest coordinate in absolute value, the
  // first on ties; 0 for kinds of fewer than 6 parameters.
  unsigned int GetMaxVectorCoord() const;
  // Appends CMGetVarNum start values from the point's then the vector's coordinates.
  bool fillStartPoints(bool translationOnly, QNT3DEquations& system);
  // Takes the own variables and ties them to the rigid set: three "Object translation"
  // equations for the point, then three "Object's normal rotation" equations when a vector is
  // given; none in a fixed set. A refusal stops at once and leaves what was appended.
  bool CMGenCommonEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                            Math3Point const* point, Math3Vector const* vector, QNT3DTolerances const& tolerances,
                            bool normalise);

  // The internal layer's name table, in kind order, ending with {"None", OBJ_NONE}.
  static ObjSType const aObjSType[9];
  // The row whose name equals the given one exactly (case-sensitive); null when none does.
  static ObjSType const* findObjSType(QNTString const& name);

protected:
  // A vector coordinate below this cannot serve as the pivot of a fixation.
  static constexpr double DEGENERATE_COORDINATE = 1e-8;
  // The vector's largest coordinate is below DEGENERATE_COORDINATE.
  bool isVectorDegenerate() const;
  // The fixation of a kind with a vector: the vector (own variables 3-5) stays and the point
  // may slide; a degenerate vector fixes the point too. Translation-only models fix no vector.
  void getVectorFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const;
  // The two equations that keep the point (parameters 0-2) of a fixed object on the line
  // through it along its vector (parameters 3-5): x_k - p_k = (d_k / d_a)(x_a - p_a) for the
  // axes k other than the pivot axis a (0, 1, 2). Unscaled and unnamed.
  bool genLineFixation(QNT3DEquations& system, int first, unsigned int pivotAxis) const;
  // Writes a degree-of-freedom list; false for a null array.
  static bool copyDOFVars(QNT3DDOFRRVariables const* list, unsigned int count, QNT3DDOFRRVariables* variables);
  // Whether a motion turns the vector by at least the angular tolerance (a reversal included).
  static bool isVectorTurned(Math3Vector const& before, Math3Vector const& after, double angularTolerance);

private:
  QNT3DEquationVariable firstVariable_;
  // Empty for every kind but curves and surfaces: no storage until a parameter is freed, since
  // objects are copied for every part of a solve.
  std::vector<int> freeParameters_;
  QNT3DEquationVariable firstParameter_;
};

#endif
