#include "constraints/QNT3DConHelpPointHandOver.h"

#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DGeomIntConstraint.h"

bool QNT3DHandOverHelpPoints(QNT3DGeomExtConstraint const& source, QNT3DGeomIntConstraint& target) {
  if (source.getNbOfHelpPoints() == 0) return false;
  // The conversion swapped the arguments into kind order when it set the reverted flag.
  bool const swapped = target.getRevertedArgsOrder() != 0;
  unsigned int const from[2] = {swapped ? 1u : 0u, swapped ? 0u : 1u};
  for (unsigned int j = 0; j < 2; ++j) target.setUseHelpPoint(j, source.useHelpPoint(from[j]) ? 1 : 0);
  for (unsigned int j = 0; j < 2; ++j)
    if (target.useHelpPoint(j)) target.setHelpPoint(j, source.getHelpPoint(from[j]));
  return true;
}
