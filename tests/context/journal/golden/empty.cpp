/*
 * Replays the shortest session, a context made and removed with no call between.
 */
#include "QNT3DPublicAPIExt.h"
#include "QNT3DObjects.h"

int main ()
{
  QNT3DObjects _;
  QNT3DContext ctx = QNT3DCreateContext (0.0001, 1e-06);
  QNT3DRemoveContext (ctx);
  return 0;
}
