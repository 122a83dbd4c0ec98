/*
 * Differs from VRXArc here only in the names it logs.
 */
#include "bridge/VRXArcOfOneEdge.h"

VRXArcOfOneEdge::VRXArcOfOneEdge(unsigned int index, VALUE activeEntities)
    : VRXArc(index, activeEntities, {"ArcOfOneEdge", "Arc Of One Edge", "ArcOfOneCurve"}) {}
