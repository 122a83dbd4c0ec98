// Solves one distance through the installed public interface: a fixed point and a point one
// unit away that must end two units away. Exits 0 only when it is solved and the distance holds.
#include <cmath>
#include <cstdio>

#include "QNT3DPublicAPIExt.h"

int main() {
  QNT3DContext ctx = QNT3DCreateContext(1e-4, 1e-6);
  QNT3DReal const origin[3] = {0.0, 0.0, 0.0};
  QNT3DReal const start[3] = {1.0, 0.0, 0.0};
  QNT3DObject const fixed = QNT3DCreatePoint(ctx, origin);
  QNT3DObject const moving = QNT3DCreatePoint(ctx, start);
  QNT3DCreateFixation(ctx, fixed);
  QNT3DCreateDistance(ctx, 2.0, fixed, moving);
  QNT3DInt const result = QNT3DApplyChanges(ctx);
  QNT3DReal p[3] = {0.0, 0.0, 0.0};
  for (QNT3DInt k = 0; k < 3; ++k) QNT3DGetObjectParamValue(ctx, moving, k, &p[k]);
  QNT3DRemoveContext(ctx);
  double const distance = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  std::printf("apply %u, distance %.9f\n", result, distance);
  return result == QNT3D_OK && std::fabs(distance - 2.0) <= 1e-4 ? 0 : 1;
}
