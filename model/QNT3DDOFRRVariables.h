#ifndef QNT3DDOFRRVARIABLES_H
#define QNT3DDOFRRVARIABLES_H

// A parameter slot of a rigid set placed on its parent by canonical transformations, 0 to 17:
// slot s is parameter s mod 9 of the set's transformation s / 9. Parameters 0, 1, 2 translate
// along x, y, z; from 3 on they rotate: the angles about x, y, z (3, 4, 5) in the 6-parameter
// form, the cosine-sine pairs about x, y, z (3 to 8) in the 9-parameter form. The objects name
// the slots that leave them in place, numbered as the reduced model's rigid set numbers them.
enum QNT3DDOFRRVariables : int {
  DOFRR_TX = 0,
  DOFRR_TY = 1,
  DOFRR_TZ = 2,
  DOFRR_R3 = 3,
  DOFRR_R4 = 4,
  DOFRR_R5 = 5,
  DOFRR_R6 = 6,
  DOFRR_R7 = 7,
  DOFRR_R8 = 8,
  DOFRR_SLOT_COUNT = 18
};

#endif
