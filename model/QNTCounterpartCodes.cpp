/*
 * Translates codes by fixed tables; orientations run in a cycle, 1 to 2, 2 to 3 and 3 to 1.
 */
#include "model/QNTCounterpartCodes.h"

QNTOrientation getRespectiveOrientation(unsigned int code) {
  switch (code) {
    case 1:
      return 2;
    case 2:
      return 3;
    case 3:
      return 1;
    default:
      return 0;
  }
}

// Alignments share the orientations' codes.
QNTAlignment getRespectiveAlignment(unsigned int code) { return getRespectiveOrientation(code); }

QNTMeasureMode getRespectiveMeasureMode(unsigned int code) {
  switch (code) {
    case 1:
      return 1;
    case 2:
      return 3;
    // Code 3 lands here, completing the swap with 2, as do 0 and unknown codes.
    default:
      return 2;
  }
}
