#ifndef QNT3DOBJINTCYLINDER_H
#define QNT3DOBJINTCYLINDER_H

#include "model/QNT3DObjIntAxisRadius.h"

// A cylinder of the cartesian model: a point of the axis, the axis direction and the radius.
class QNT3DObjIntCylinder : public QNT3DObjIntAxisRadius {
public:
  explicit QNT3DObjIntCylinder(QNT3DContextOptions const& options);
  QNT3DObjIntCylinder(QNT3DObjIntCylinder const& other);
  ~QNT3DObjIntCylinder() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  unsigned int typeAPI() const override;
  QNT3DGeomIntObject* cloneInt() const override;
  // Keeps the axis point on its present axis, as a fixed line does; nothing for a degenerate
  // axis, which is fixed whole instead.
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;

  static int _nCylinders;
};

#endif
