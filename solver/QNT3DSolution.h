#ifndef QNT3DSOLUTION_H
#define QNT3DSOLUTION_H

#include "foundation/CVectorImp.h"
#include "foundation/CVectorImp_double.h"
#include "foundation/QNT3DTransformations.h"
#include "foundation/QNTNumberedName.h"
#include "foundation/QNTString.h"
#include "model/QNT3DHelpAuxValue.h"

class QNTGeometry;
class QNT3DGeometryCM;

// The result of solving one internal geometry: a motion per rigid set (named after it), a
// value per variable, help and auxiliary values per constraint (two arrays of HELP_VALUES
// doubles each) and the solved free parameters of each object. Every index is the item's index
// in the geometry the record belongs to. Out-of-range writes are refused, out-of-range reads
// give 0.0, null or no parameters; transformations are indexed unchecked.
class QNT3DSolution {
public:
  static constexpr unsigned int HELP_VALUES = 6;

  // Parameter vectors copied by their own assignment; Flush keeps them allocated for reuse.
  class CVectorImp_CVectorImp_double : public CVectorImp<CVectorImp_double> {
  public:
    using CVectorImp<CVectorImp_double>::CVectorImp;
  };

  QNT3DSolution();
  // Room for the transformations and variables, none yet; nbHelpPoints help-point records.
  // Parameter vectors need no room: they are made as objects are written.
  QNT3DSolution(unsigned int nbRS, unsigned int nbVars, unsigned int nbHelpPoints, unsigned int nbObjects);
  QNT3DSolution(QNT3DSolution const& other);
  QNT3DSolution& operator=(QNT3DSolution const& other);
  virtual ~QNT3DSolution();

  // The unsolved solution of g: identity motions, current parameters, values and help points.
  void Init(QNT3DGeometryCM const* g);

  void SetTransformations(QNT3DTransformations const* transformations);
  bool SetTransformation(unsigned int index, QNT3DTransformation const& transformation);
  bool SetTransfoName(unsigned int index, QNTString const& name);
  bool SetTransfoName(unsigned int index, QNTNumberedName const& name);
  QNT3DTransformation& operator[](unsigned int index) { return transformations_[index]; }
  QNT3DTransformation const& operator[](unsigned int index) const { return transformations_[index]; }
  QNT3DTransformations& GetTransformations() { return transformations_; }
  QNT3DTransformations const& GetTransformations() const { return transformations_; }
  unsigned int getNbTransfo() const { return transformations_.Count(); }

  // An object's vector is made when it is first asked for to be written: most objects have no
  // free parameters, and a solution of a large model would otherwise hold an empty vector each.
  CVectorImp_double& getParamsOfObject(unsigned int index);
  CVectorImp_double const& getParamsOfObject(unsigned int index) const {
    return index < objectParameters_.Count() ? objectParameters_[index] : noParameters_;
  }
  // Writes parameters as the object's, making no vector for an object given none.
  void setParamsOfObject(unsigned int index, CVectorImp_double const& parameters);
  unsigned int getNbParams() const { return nbObjects_; }
  // n empty parameter vectors.
  void setCountOfObject(unsigned int n);

  bool SetVar(unsigned int index, double value);
  double GetVar(unsigned int index) const;
  unsigned int getNbVars() const { return variables_.Count(); }
  // The values of a part's variables (g) into this solution of the whole: by global index
  // when byGlobal is set and the variable has one, else by position.
  void CopyVars(QNT3DSolution const& source, QNTGeometry const* g, unsigned char byGlobal);

  QNT3DHelpAuxValue* HelpPoint(unsigned int index);
  QNT3DHelpAuxValue const* GetHelpPoint(unsigned int index) const;
  unsigned int getNbHelpPoints() const { return nbHelpPoints_; }
  // n fresh records; nothing when the count is already n (the values stay).
  void ResizeHelpPoints(unsigned int n);
  // A part's help values (g) into this solution of the whole, by global index as CopyVars.
  void CopyHelpPoints(QNT3DSolution const& source, QNT3DGeometryCM const* g, unsigned char byGlobal);

private:
  // As many records as other's, with its values.
  void copyHelpPoints(QNT3DSolution const& other);
  void releaseHelpPoints();
  void setVariableCount(unsigned int n);

  QNT3DTransformations transformations_;
  CVectorImp_double variables_;
  QNT3DHelpAuxValue* helpPoints_;
  // The arrays the records point into.
  double* helpValues_;
  unsigned int nbHelpPoints_;
  unsigned int nbObjects_;
  // The vectors of the first objects, up to the last one written; the others have none.
  CVectorImp_CVectorImp_double objectParameters_;
  CVectorImp_double const noParameters_;
  // Handed out for an object out of range or when a vector cannot be made: the write is lost.
  CVectorImp_double unstored_;
};

#endif
