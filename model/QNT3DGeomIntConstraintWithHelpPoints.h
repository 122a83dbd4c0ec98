#ifndef QNT3DGEOMINTCONSTRAINTWITHHELPPOINTS_H
#define QNT3DGEOMINTCONSTRAINTWITHHELPPOINTS_H

#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DHelpPointPair.h"

class QNT3DBlackBox;

// An internal constraint with a help point per argument (a point it touches or measures to)
// and up to two auxiliary points. For a free-form argument the help point holds the curve
// parameter in x (a surface's in x and y) instead.
//
// Help parameters: argument 0 then argument 1, a missing argument skipped; a free-form
// argument contributes its 1 or 2 parameters, another argument the 3 coordinates of its help
// point when that is in use and nothing otherwise. Help values and the search of
// calcHelpParam both use this numbering.
class QNT3DGeomIntConstraintWithHelpPoints : public QNT3DGeomIntConstraint {
public:
  explicit QNT3DGeomIntConstraintWithHelpPoints(QNT3DContextOptions const& options);
  // Auxiliary points are copied only once they are initialised.
  QNT3DGeomIntConstraintWithHelpPoints(QNT3DGeomIntConstraintWithHelpPoints const& other);
  ~QNT3DGeomIntConstraintWithHelpPoints() override;

  bool keepsHelpPoints() const override { return true; }
  unsigned int getNbOfHelpPoints() const override { return helpPoints_.count(); }
  Math3Point getHelpPoint(unsigned int i) const override { return helpPoints_.point(i); }
  bool useHelpPoint(unsigned int i) const override { return helpPoints_.used(i); }
  bool setHelpPoint(unsigned int i, Math3Point const& point) override { return helpPoints_.setPoint(i, point); }
  bool setUseHelpPoint(unsigned int i, unsigned char flag) override { return helpPoints_.setUsed(i, flag); }
  // When the constraint is not satisfied: searches the free-form parameters (at most 4) by a
  // box halved ten times around its centre, an unbounded parameter through its tangent.
  void calcHelpParam(QNT3DTolerances const& tolerances) override;
  // Needs both arrays; false when one is missing.
  bool initHelpPoints(QNT3DHelpAuxValue& values) const override;
  void updateHelpPoints(QNT3DHelpAuxValue const& values) override;
  void transformHelpAuxPoints(QNT3DHelpAuxValue& values, QNT3DTransformation const& transformation) const override;
  void copyHelpAuxPoints(QNT3DHelpAuxValue const& source, QNT3DHelpAuxValue& destination) const override;
  void CMFillHelpPoints(double const* x, QNT3DHelpAuxValue& values) const override;
  bool useAuxPoint(unsigned int) const override { return false; }
  Math3Point getAuxPoint(unsigned int m) const override;
  unsigned int getNbHelpParameters() const override;
  double getHelpParameter(unsigned int k) const override;
  bool getHelpParameterBoundAndPeriod(double& lower, double& upper, double& bounded, unsigned int k) const override;

  // Position of the first help parameter among the constraint's own equation variables.
  virtual unsigned int getCMHelpPointShift() const { return 0; }
  virtual unsigned int getNbOfAuxPoints() const { return 0; }
  virtual bool areAuxPointsInitialised() const { return auxInitialised_ != 0; }

  // Sets help parameter k when it is a free-form parameter; nothing otherwise.
  void setHelpParameter(unsigned int k, double value);

protected:
  // One argument's block of help parameters.
  struct HelpBlock {
    unsigned int offset;
    unsigned int count;
    QNT3DBlackBox const* blackBox;  // null unless the argument is free-form
    bool present;
  };
  HelpBlock helpBlock(unsigned int i) const;

private:
  // The free-form block holding help parameter k and the coordinate within it; false when k is
  // not a free-form parameter.
  bool findFreeFormParameter(unsigned int k, unsigned int& argument, unsigned int& coordinate) const;
  unsigned int auxValueCount() const;

  QNT3DHelpPointPair helpPoints_;
  Math3Point auxPoints_[2];
  unsigned char auxInitialised_;
};

#endif
