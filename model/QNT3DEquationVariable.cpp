/*
 * Gives the class its out-of-line virtual destructor, which releases nothing itself.
 */
#include "model/QNT3DEquationVariable.h"

QNT3DEquationVariable::~QNT3DEquationVariable() {}
