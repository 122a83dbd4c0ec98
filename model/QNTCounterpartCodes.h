#ifndef QNTCOUNTERPARTCODES_H
#define QNTCOUNTERPARTCODES_H

#include "model/QNTOrientation.h"

// The model's codes for the public interface's attribute values of a constraint.
// Orientation and alignment: 1 gives 2 ("+"), 2 gives 3 ("-"), 3 gives 1 (decide from the
// geometry), every other value 0. Measure mode: 1 gives 1, 2 gives 3, every other value 2.
QNTOrientation getRespectiveOrientation(unsigned int code);
QNTAlignment getRespectiveAlignment(unsigned int code);
QNTMeasureMode getRespectiveMeasureMode(unsigned int code);

#endif
