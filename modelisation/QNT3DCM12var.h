#ifndef QNT3DCM12VAR_H
#define QNT3DCM12VAR_H

#include <vector>

#include "foundation/Math3Vector.h"
#include "modelisation/QNT3DCartesianModelisation.h"

class QNT3DEquationIncidence;
class QNT3DGeomIntObject;
class QNTGeometry;
class QNT3DTransformation;

// The full cartesian model: every rigid set is an unknown rigid motion, the nine matrix
// entries (row order) and the translation tied by the rotation conditions, or the translation
// alone in translation-only mode and for a set of a single point or sphere. Objects, variables
// and constraints add their own equation variables and equations over these. Fixed items keep
// their unknowns: they are fixed by substitution in every equation.
//
// Equation variables in allocation order: rigid sets, objects, the geometry's variables,
// the constraints' help and auxiliary variables, the positivity slacks.
//
// Built to solve (not to move under constraints), a set's three translation unknowns are the
// move of its centre c: the set moves its points x to M (x - c) + c + t. Newton's smallest step
// in these unknowns is then close to the smallest move of the set's objects, wherever the set
// lies; about the origin, a small turn of a set far from it would be a long move.
class QNT3DCM12var : public QNT3DCartesianModelisation {
public:
  QNT3DCM12var(QNT3DGeometryCM* geometry, unsigned char translationOnly, QNT3DContextOptions const& options);
  // Sets the model up for another geometry as the constructor does; the system of the last
  // build stays, to be emptied and built again by the next build.
  void rebind(QNT3DGeometryCM* geometry, unsigned char translationOnly);

  int build() override { return generate12var(); }
  // This model has no diagnostic form.
  int buildDiag() override { return 1; }
  // The moved items are not used: the objective carries them. Falls back for good to twelve
  // unknowns when the translation-only build fails.
  int buildMUC(CVectorImp_int const& movedItems) override;
  int buildMUCobjectiveFunction(CVectorImp_int const& movedItems, QNT3DTransformations const& targets,
                                QNT3DEquationQuadratic* objective, QNT3DMUCProcess const& process) const override;
  // Not available in this model: 0.
  int getMUCtargetParameters(CVectorImp_int const&, QNT3DTransformations const*, double*&, CVectorImp_int&,
                             CVectorImp_int&, CVectorImp_int&, unsigned int&) const override {
    return 0;
  }
  int getVariableType(CVectorImp_QNTBool&) const override { return 0; }
  int convertRotationsToTranslations(double const*, double const*, int, double*) override { return 0; }
  unsigned char getTranslationOnly() const override { return translationOnly_; }
  int solveSystemOfEquations(QNT3DEquations::Tuner* tuner, double* x, double* discrepancy,
                             InterruptFunction interrupt, void* data) override;
  // With the centre flag, or for a set that the build centred, a twelve-unknown translation is
  // read as the move of the set's centre.
  int fillSolution(QNT3DSolution& solution, double const* x, unsigned char centre) const override;
  int fillHelpPoint(unsigned int constraint, double const* x, QNT3DHelpAuxValue& record) const override;

  // Newton from the start values with minimum-norm steps over the sparse Jacobian
  // (QNT3DLeastSteps): what a least-squares solver does. 0 when the equations hold within the
  // processor's precision, 5 when they do not, 1 without system or x, 2 when interrupted.
  int solveByLeastSteps(double* x, InterruptFunction interrupt, void* data) const;

  // Returns the previous flag.
  unsigned char setTranslationOnly(unsigned char flag);
  // 1 by default: a build to solve moves each set about its centre; 0 keeps the motion about
  // the origin, which follows another path to another solution where the first goes far.
  void setTurnsAboutCentres(unsigned char flag) { turnsAboutCentres_ = flag; }
  // 0 when there is no rigid set r.
  unsigned char is3VarsRS(unsigned int r) const;
  // The centre of rigid set r's objects; the null vector when there is none.
  Math3Vector getRigidSetCenter(unsigned int r) const;

  // The build steps; 0 success, 1 failure.
  int generate12var();
  int generate12varMUC();
  // Turns the translation unknowns of every moving twelve-unknown set into the move of its
  // centre, by substituting t - c + M c for t in every equation; a set whose translation occurs
  // otherwise than linearly in quadratic equations keeps its motion about the origin. 0 success.
  int centreRigidSets();
  int genRigidSetEquations();
  int genObjectsEquations();
  int genVariablesEquations();
  int genConstraintsEquations();
  int fixVariables();
  int addPositiveVariablesIneqs();

  // Objective terms pulling an object or a rigid set to its target; 0 success, 1 failure.
  int generateObjFunction(QNT3DGeomIntObject const* object, int objectIndex, QNT3DEquationQuadratic* objective,
                          double const* targetParameters) const;
  int generateRSObjFunction(int rigidSet, QNT3DTransformation const* target, QNT3DEquationQuadratic* objective) const;

private:
  template <class Generate>
  int generateEach(unsigned int (QNTGeometry::*count)() const, Generate generate);
  bool translationOnly() const { return translationOnly_ != 0; }
  bool normalise() const;
  bool fixRigidSet(QNT3DEquationIncidence& incidence, unsigned int r) const;
  bool fixObjectInFixedSet(QNT3DEquationIncidence& incidence, QNT3DGeomIntObject const& object) const;
  bool fixFixedObject(QNT3DEquationIncidence& incidence, QNT3DGeomIntObject& object);
  bool translationIsLinear(QNT3DEquationIncidence const& incidence, unsigned int s) const;
  bool substituteCentre(QNT3DEquationIncidence const& incidence, unsigned int s, Math3Vector const& c);
  // The centre the last build moved rigid set r about: the null vector when it did not.
  Math3Vector builtCentre(unsigned int r) const;

  unsigned char translationOnly_;
  unsigned char turnsAboutCentres_ = 1;
  // Per rigid set, the centre the build moved it about; empty when it centred none.
  std::vector<Math3Vector> centres_;
};

#endif
