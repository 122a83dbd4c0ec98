/*
 * Sets up the shared free-form tangency for two curves by handing the base the table row of that
 * pair, and adds a name, an object count and cloning.
 */
#ifndef QNT3DCONCURVECURVETANGENCY_H
#define QNT3DCONCURVECURVETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// Two curves meeting at a point of each.
class QNT3DConCurveCurveTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConCurveCurveTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_CURVE_CURVE_TANGENCY)) {
    ++_nCuCuTangency;
  }
  QNT3DConCurveCurveTangency(QNT3DConCurveCurveTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nCuCuTangency; }
  ~QNT3DConCurveCurveTangency() override { --_nCuCuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nCuCuTangency; }
  // Goes through the copy constructor, so a clone is counted like the object it came from; the
  // caller owns it.
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConCurveCurveTangency(*this); }

  inline static char const* _stype = "CurveCurveTangency";
  inline static int _nCuCuTangency = 0;
};

#endif
