#ifndef QNT3DDIAGNOSTIC_H
#define QNT3DDIAGNOSTIC_H

class CVectorImp_int;
class QNT3DContextOptions;
class QNT3DEquations;
class QNT3DGeometryCM;

// Finds, from the first-order behaviour of the reduced degree-of-freedom model at the current
// geometry, which constraints over-define a geometry (a linear dependency among the rows of
// the Jacobian) and which objects stay free (state 32: they move along a null direction) or
// are well-defined (state 64). run answers 0 on success.
class QNT3DDiagnostic {
public:
  virtual ~QNT3DDiagnostic() {}
  virtual int GetNumberOverdefinedConstraints() const = 0;
  virtual int GetNumberUnderdefinedObjects() const = 0;
  virtual int GetNumberWelldefinedObjects() const = 0;
  virtual int GetIndexesOverdefinedConstraints(int* out) const = 0;
  // Appends the indices; answers their number.
  virtual int GetIndexesOverdefinedConstraints(CVectorImp_int& out) const = 0;
  virtual unsigned int GetObjectStates(unsigned int* out) const = 0;
  virtual void SetGeometry(QNT3DGeometryCM* geometry) = 0;
  // Not owned.
  virtual void SetSystem(QNT3DEquations const* system) = 0;
  virtual void SetStates(unsigned int count, unsigned int const* states) = 0;
  virtual int run() = 0;
};

// Owned by the caller; null when it cannot be made.
QNT3DDiagnostic* QNT3DCreateDiagnostic(QNT3DContextOptions const& options);

#endif
