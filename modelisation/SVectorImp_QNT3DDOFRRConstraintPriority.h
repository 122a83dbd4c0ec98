#ifndef SVECTORIMP_QNT3DDOFRRCONSTRAINTPRIORITY_H
#define SVECTORIMP_QNT3DDOFRRCONSTRAINTPRIORITY_H

#include "foundation/SVectorImp.h"
#include "modelisation/QNT3DDOFRRConstraintPriority.h"

// The constraints of one link in priority order.
class SVectorImp_QNT3DDOFRRConstraintPriority : public SVectorImp<QNT3DDOFRRConstraintPriority> {};

#endif
