/*
 * Provides the single instantiation of the double vector that the header declares extern.
 */
#include "foundation/CVectorImp_double.h"

template class CVectorImp<double>;
