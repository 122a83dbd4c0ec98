/*
 * Specialises the free-form tangency base by handing it the row looked up for
 * CON_LINE_CURVE_TANGENCY, and adds just a name, a clone and a count of live instances.
 */
#ifndef QNT3DCONLINECURVETANGENCY_H
#define QNT3DCONLINECURVETANGENCY_H

#include "constraints/QNT3DConFreeFormTangency.h"

// A line (argument 0) through a curve's point at its parameter.
class QNT3DConLineCurveTangency : public QNT3DConFreeFormTangency {
public:
  explicit QNT3DConLineCurveTangency(QNT3DContextOptions const& options)
      : QNT3DConFreeFormTangency(options, QNT3DConFreeFormRows::row(CON_LINE_CURVE_TANGENCY)) {
    ++_nLiCuTangency;
  }
  // The copy must count itself too, because the destructor takes one off for each instance,
  // cloneInt's included.
  QNT3DConLineCurveTangency(QNT3DConLineCurveTangency const& other) : QNT3DConFreeFormTangency(other) { ++_nLiCuTangency; }
  ~QNT3DConLineCurveTangency() override { --_nLiCuTangency; }

  char const* stype() const override { return _stype; }
  int nObjects() const override { return _nLiCuTangency; }
  QNT3DGeomIntConstraint* cloneInt() const override { return new QNT3DConLineCurveTangency(*this); }

  inline static char const* _stype = "LineCurveTangency";
  inline static int _nLiCuTangency = 0;
};

#endif
