#ifndef QNT3DGEOMCONSTRAINT_H
#define QNT3DGEOMCONSTRAINT_H

#include <sstream>

#include "foundation/Math3Point.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTString.h"
#include "model/QNT3DCommonObject.h"
#include "model/QNTOrientation.h"

class QNTEPStream;
class QNT3DGeomObject;
class QNT3DGeomExtObject;
class QNT3DGeomIntObject;
class QNT3DIntVariable;

// Root of every constraint class, external (as the caller gave it) and internal (the copy
// that puts equations into a model). The virtual slots below, in this order, are the contract
// between the containers, the modelisations, the solve pipeline and every constraint class.
class QNT3DGeomConstraint : public QNT3DCommonObject {
public:
  // The type code of every constraint class: 1 to 7 the caller-level kinds, 8 to 79 the
  // internal classes; 73 has a name and no class.
  enum ConstraintType {
    CON_NONE = 0,
    CON_ANGLE = 1,
    CON_DISTANCE = 2,
    CON_TANGENCY = 3,
    CON_COINCIDENCE = 4,
    CON_CONCENTRICITY = 5,
    CON_WHITE_BOX_EQUATION = 6,
    CON_RADIUS = 7,
    CON_LINE_LINE_ANGLE = 8,
    CON_LINE_LINE_PARALLELISM = 9,
    CON_LINE_LINE_PERPENDICULARITY = 10,
    CON_POINT_POINT_DISTANCE = 11,
    CON_POINT_LINE_DISTANCE = 12,
    CON_POINT_PLANE_DISTANCE = 13,
    CON_POINT_CIRCLE_DISTANCE = 14,
    CON_POINT_CYLINDER_DISTANCE = 15,
    CON_POINT_SPHERE_DISTANCE = 16,
    CON_LINE_LINE_DISTANCE = 17,
    CON_LINE_PLANE_DISTANCE = 18,
    CON_LINE_CIRCLE_DISTANCE = 19,
    CON_LINE_CYLINDER_DISTANCE = 20,
    CON_LINE_SPHERE_DISTANCE = 21,
    CON_PLANE_PLANE_DISTANCE = 22,
    CON_PLANE_CIRCLE_DISTANCE = 23,
    CON_PLANE_CYLINDER_DISTANCE = 24,
    CON_PLANE_SPHERE_DISTANCE = 25,
    CON_CIRCLE_CIRCLE_DISTANCE = 26,
    CON_CIRCLE_CYLINDER_DISTANCE = 27,
    CON_CIRCLE_SPHERE_DISTANCE = 28,
    CON_CYLINDER_CYLINDER_DISTANCE = 29,
    CON_CYLINDER_SPHERE_DISTANCE = 30,
    CON_SPHERE_SPHERE_DISTANCE = 31,
    CON_LINE_CIRCLE_TANGENCY = 32,
    CON_LINE_CYLINDER_TANGENCY = 33,
    CON_LINE_SPHERE_TANGENCY = 34,
    CON_PLANE_CIRCLE_TANGENCY = 35,
    CON_PLANE_CYLINDER_TANGENCY = 36,
    CON_PLANE_SPHERE_TANGENCY = 37,
    CON_CIRCLE_CIRCLE_TANGENCY = 38,
    CON_CIRCLE_CYLINDER_TANGENCY = 39,
    CON_CIRCLE_SPHERE_TANGENCY = 40,
    CON_CYLINDER_CYLINDER_TANGENCY = 41,
    CON_CYLINDER_SPHERE_TANGENCY = 42,
    CON_SPHERE_SPHERE_TANGENCY = 43,
    CON_LINE_CURVE_TANGENCY = 44,
    CON_PLANE_CURVE_TANGENCY = 45,
    CON_CURVE_CURVE_TANGENCY = 46,
    CON_CURVE_CIRCLE_TANGENCY = 47,
    CON_CURVE_CYLINDER_TANGENCY = 48,
    CON_CURVE_SPHERE_TANGENCY = 49,
    CON_LINE_SURFACE_TANGENCY = 50,
    CON_PLANE_SURFACE_TANGENCY = 51,
    CON_CURVE_SURFACE_TANGENCY = 52,
    CON_SURFACE_CIRCLE_TANGENCY = 53,
    CON_SURFACE_CYLINDER_TANGENCY = 54,
    CON_SURFACE_SPHERE_TANGENCY = 55,
    CON_SURFACE_SURFACE_TANGENCY = 56,
    CON_POINT_POINT_COINCIDENCE = 57,
    CON_POINT_LINE_COINCIDENCE = 58,
    CON_POINT_CIRCLE_COINCIDENCE = 59,
    CON_POINT_CYLINDER_COINCIDENCE = 60,
    CON_POINT_SPHERE_COINCIDENCE = 61,
    CON_POINT_CURVE_COINCIDENCE = 62,
    CON_POINT_SURFACE_COINCIDENCE = 63,
    CON_LINE_LINE_COINCIDENCE = 64,
    CON_LINE_CYLINDER_COINCIDENCE = 65,
    CON_PLANE_CIRCLE_COINCIDENCE = 66,
    CON_CIRCLE_CIRCLE_COINCIDENCE = 67,
    CON_CIRCLE_CYLINDER_COINCIDENCE = 68,
    CON_CIRCLE_SPHERE_COINCIDENCE = 69,
    CON_CYLINDER_CYLINDER_COINCIDENCE = 70,
    CON_SPHERE_SPHERE_COINCIDENCE = 71,
    CON_CIRCLE_CONCENTRIC = 72,
    CON_CIRCLE_CIRCLE_CONCENTRIC = 73,
    CON_CYLINDER_CONCENTRIC = 74,
    CON_SPHERE_CONCENTRIC = 75,
    CON_EQUATION_INT = 76,
    CON_CIRCLE_RADIUS = 77,
    CON_CYLINDER_RADIUS = 78,
    CON_SPHERE_RADIUS = 79,
  };

  // One row of a layer's name table; each table ends with {"None", CON_NONE}.
  struct ConSType {
    char const* name;
    ConstraintType type;
  };

  explicit QNT3DGeomConstraint(QNT3DContextOptions const& options);
  QNT3DGeomConstraint(QNT3DGeomConstraint const& other);
  QNT3DGeomConstraint& operator=(QNT3DGeomConstraint const&) = delete;
  ~QNT3DGeomConstraint() override;

  // The text form: "<stype>: <name> (<arg> [o], <arg> [o], <axis>) = <values> [a]", written
  // as writeTextForm does with the context's extended-replay option.
  virtual void write(QNTEPStream& stream) const;
  // Reads the text form from its opening parenthesis on: the caller has already consumed the
  // type name and the constraint's name. Returns a new array of getNbOfArguments() + 2
  // names (arguments, axis, an empty one) that the caller releases with delete[], or null on
  // a syntax error; orientations, measure modes and the value read so far stay set.
  virtual QNTString* read(std::istringstream& in);
  virtual unsigned int getNbOfArguments() const { return 2; }
  virtual unsigned int getNbOfParameters() const { return 0; }
  virtual unsigned int getNbOfHelpPoints() const { return 0; }
  virtual char const* prefix() const = 0;
  virtual ConstraintType type() const = 0;
  virtual QNT3DGeomConstraint* clone() const = 0;
  // Violation in multiples of the tolerance: at most 1.0 means satisfied.
  virtual double calcDiscrepancy(QNT3DTolerances const& tolerances) const = 0;
  virtual bool isInconsistent(QNT3DTolerances const&) const { return false; }
  virtual bool isDimensional() const { return false; }
  virtual int getArgIdx(unsigned int i) const = 0;
  virtual QNT3DGeomObject* getArg(unsigned int i) const = 0;
  virtual bool setArg(unsigned int i, QNT3DGeomExtObject* object) = 0;
  virtual bool setArg(unsigned int i, QNT3DGeomIntObject* object) = 0;
  virtual void setRevertedArgsOrder(unsigned char flag) { revertedArgs_ = flag; }
  virtual unsigned char getRevertedArgsOrder() const { return revertedArgs_; }
  virtual int idxAxis() const = 0;
  virtual QNT3DGeomObject* axis() const = 0;
  virtual void setAxis(QNT3DGeomExtObject* object) = 0;
  virtual void setAxis(QNT3DGeomIntObject* object) = 0;
  virtual double getParam(unsigned int) const { return 0.0; }
  virtual bool setParam(unsigned int, double) { return true; }
  virtual Math3Point getHelpPoint(unsigned int) const { return Math3Point(); }
  virtual bool useHelpPoint(unsigned int) const { return false; }
  virtual bool setHelpPoint(unsigned int, Math3Point const&) { return false; }
  virtual bool setUseHelpPoint(unsigned int, unsigned char) { return false; }
  virtual QNT3DIntVariable* getVariable(unsigned int) { return nullptr; }
  virtual QNT3DIntVariable const* getVariable(unsigned int) const { return nullptr; }
  virtual int getVariableIdx(unsigned int) const { return -1; }
  virtual unsigned int getVarsCount() const { return 0; }
  virtual void setVariable(unsigned int, QNT3DIntVariable*) {}
  virtual bool supportsMeasureMode() const { return false; }
  // Number of the parameter that holds an angle, -1 when none.
  virtual int idxAngle() const { return -1; }
  // Brings the angle into [-pi - e, pi + e], or into (0, 2 pi] when there is an axis.
  virtual void normalizeAngle(double tolerance);

  int idxGlobal() const { return idxGlobal_; }
  void setIdxGlobal(int index) { idxGlobal_ = index; }
  unsigned int status() const { return status_; }
  void addStatus(unsigned int bits) { status_ |= bits; }
  QNTAlignment alignment() const { return alignment_; }
  void setAlignment(QNTAlignment code) { alignment_ = code; }
  // Per argument; 0 for i > 1, and setting is refused there.
  QNTOrientation getOrient(unsigned int i) const { return i < 2 ? args_[i].orientation : 0; }
  QNTMeasureMode getMMode(unsigned int i) const { return i < 2 ? args_[i].measureMode : 0; }
  bool setOrient(unsigned int i, QNTOrientation code);
  bool setMMode(unsigned int i, QNTMeasureMode code);
  unsigned char alreadyPerpendecular() const { return alreadyPerpendicular_; }
  void setAlreadyPerpendecular(unsigned char flag) { alreadyPerpendicular_ = flag; }

  // The common text form. With extendedReplay an argument's centre measure mode is written
  // as " {C}"; without it, a measure mode that a replay cannot give back is reported on the
  // standard error stream.
  void writeTextForm(QNTEPStream& stream, bool extendedReplay) const;

  // Same type, index, axis and alignment, and per argument the same object index and orientation.
  bool operator==(QNT3DGeomConstraint const& other) const;


  // The first row of a name table, before its closing {"None", CON_NONE}, whose name equals
  // the given one exactly; null when none does.
  static ConSType const* findConSType(ConSType const* table, QNTString const& name);

private:
  struct ArgInfo {
    QNTOrientation orientation;
    QNTMeasureMode measureMode;
  };

  void writeArgument(QNTEPStream& stream, unsigned int i, bool extendedReplay) const;
  bool readArgument(std::istringstream& in, unsigned int i, bool last, QNTString& name);
  // The value after "=" into parameter 0; false for an unreadable number.
  bool readParameter(std::istringstream& in);

  int idxGlobal_;
  QNTAlignment alignment_;
  ArgInfo args_[2];
  unsigned char revertedArgs_;
  unsigned int status_;
  unsigned char alreadyPerpendicular_;
};

#endif
