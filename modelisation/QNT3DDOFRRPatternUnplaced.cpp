/*
 * Answers each link pattern defined here with a refusal. A method passes its pattern data to
 * notPlaceableYet, which neither reads nor writes it and returns QNT3D_ERROR, and hands that code
 * back unchanged. The methods share no state and may be called in any order and any number of
 * times with the same result.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include "model/QNT3DResultCodes.h"

// The placements of plane-distance, line-coincidence, line-parallelism and line-angle links, and
// the ones that hand a link on to another placement, come with later versions of the table.
// Until then they refuse every link, so that no build can count a link as placed that nothing
// keeps; they change nothing in the pattern data.
unsigned int QNT3DDOFRRPattern::notPlaceableYet(QNT3DDOFRRPatternData&) const { return QNT3D_ERROR; }

unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin(QNT3DDOFRRPatternData& data) const { return notPlaceableYet(data); }

// A pair is refused as a whole. The single form pattern_LnLnCoin is not tried for the first link,
// so there is never a half-placed pair whose first half would have to be undone.
unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_LnLnCoin(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_PtPtCoin(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_LnLnPar(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_PlPlDis(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_SphSphCoin(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_LnLnPar(QNT3DDOFRRPatternData& data) const { return notPlaceableYet(data); }

unsigned int QNT3DDOFRRPattern::pattern_LnLnAng(QNT3DDOFRRPatternData& data) const { return notPlaceableYet(data); }

unsigned int QNT3DDOFRRPattern::pattern_LnLnPar_LnLnPar(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_PlPlDis(QNT3DDOFRRPatternData& data) const { return notPlaceableYet(data); }

// Two links of one kind get no shorter way: the data is not looked at, so even a second link that
// repeats the first is refused.
unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_PlPlDis(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_PtPtCoin(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_LnLnPar(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_LnPlDis(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_PtLnCoin(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_CyConcentric(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_SphSphCoin(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

// The data arrives by non-const reference, yet nothing behind this call writes to it, so whatever
// the caller had stored there still holds after the refusal.
unsigned int QNT3DDOFRRPattern::pattern_SphSphCoin(QNT3DDOFRRPatternData& data) const { return notPlaceableYet(data); }

unsigned int QNT3DDOFRRPattern::pattern_SphSphCoin_SphSphCoin(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_SphSphCoin_LnLnPar(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_PlCiCoin(QNT3DDOFRRPatternData& data) const { return notPlaceableYet(data); }

unsigned int QNT3DDOFRRPattern::pattern_PlCiCoin_CiConcentric(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_CiConcentric(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

unsigned int QNT3DDOFRRPattern::pattern_CyConcentric(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}

// A pattern that gains a real placement needs only its own body changed. The result in
// notPlaceableYet must stay an error for the rest, since a change there alters the answer of every
// method in this group at once.
unsigned int QNT3DDOFRRPattern::pattern_SphConcentric(QNT3DDOFRRPatternData& data) const {
  return notPlaceableYet(data);
}
