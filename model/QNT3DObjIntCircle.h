#ifndef QNT3DOBJINTCIRCLE_H
#define QNT3DOBJINTCIRCLE_H

#include "model/QNT3DObjIntAxisRadius.h"

// A circle of the cartesian model: centre, normal and radius.
class QNT3DObjIntCircle : public QNT3DObjIntAxisRadius {
public:
  explicit QNT3DObjIntCircle(QNT3DContextOptions const& options);
  QNT3DObjIntCircle(QNT3DObjIntCircle const& other);
  ~QNT3DObjIntCircle() override;

  char const* stype() const override;
  int nObjects() const override;
  char const* prefix() const override;
  ObjectType type() const override;
  unsigned int typeAPI() const override;
  QNT3DGeomIntObject* cloneInt() const override;
  // Holding centre and normal holds the circle: no equation.
  bool CMGenFixation(QNT3DEquations& system, int first) override;
  bool CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const override;

  static int _nCircles;
};

#endif
