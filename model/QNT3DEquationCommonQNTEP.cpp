#include "model/QNT3DEquationCommonQNTEP.h"
