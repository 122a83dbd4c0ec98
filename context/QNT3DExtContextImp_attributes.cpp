// The four attribute tables and the rule that decides which attribute a constraint may carry.
#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"

namespace {
// Keys: the constraint's type bit or'ed with the type bits of its two arguments.
unsigned int const kOrientationKeys[] = {
    0x841, 0x842, 0x844, 0x860, 0x8C0, 0x840, 0x881, 0x882, 0x884, 0x8A0, 0x880, 0x824, 0x805, 0x806, 0x804,
    0x20044, 0x200C0, 0x20040, 0x20084, 0x20080, 0x20024};
// Or'ing loses the order of the arguments, so one key serves both: 0x442 is 0x400 with kinds 0x40
// and 0x2, whichever comes first. Two arguments of one kind collapse into a single bit, as in
// 0x440.
unsigned int const kAlignmentKeys[] = {
    0x442, 0x460, 0x440, 0x424, 0x420, 0x402, 0x404,
    0x10042, 0x10060, 0x10040, 0x10022, 0x10020, 0x10002,
    0x804,
    0x8002, 0x8006, 0x8022, 0x8042, 0x8004, 0x8024, 0x8044, 0x8020, 0x8060, 0x8040};
unsigned int const kMeasureModeKeys[] = {
    0x841, 0x842, 0x844, 0x860, 0x8C0, 0x840, 0x881, 0x882, 0x884, 0x8A0, 0x880, 0x821, 0x822, 0x824, 0x820,
    0x10021, 0x100A0};
// Single type bits with no argument kinds, since the radius table is searched by the object's own
// type alone.
unsigned int const kRadiusKeys[] = {0x20, 0x40, 0x80};

// The keys of each list are distinct and none is 0, so they go in without searches.
template <class Map, unsigned int N>
bool fill(Map& map, unsigned int const (&keys)[N]) {
  map.append(0, 0);  // the default entry: unlisted keys are unsupported
  for (unsigned int key : keys) map.append(key, 1);
  // One check after the last append covers the whole list.
  return map.isError() == 0;
}

template <class Map>
bool holds(Map const& map, unsigned int key) {
  return map[key] != 0;
}
}  // namespace

// Each table is filled before the results are combined, so a failure in one doesn't keep the
// others from being filled. The asserts tie each list to its constant in the class: a key added
// here without raising that constant doesn't compile.
bool QNT3DExtContextImp::fillAttributeMaps() {
  static_assert(sizeof kOrientationKeys / sizeof *kOrientationKeys == ORIENTATION_KEYS, "table made to fit");
  static_assert(sizeof kAlignmentKeys / sizeof *kAlignmentKeys == ALIGNMENT_KEYS, "table made to fit");
  static_assert(sizeof kMeasureModeKeys / sizeof *kMeasureModeKeys == MEASURE_MODE_KEYS, "table made to fit");
  static_assert(sizeof kRadiusKeys / sizeof *kRadiusKeys == RADIUS_KEYS, "table made to fit");
  bool const orientation = fill(orientMap_, kOrientationKeys);
  bool const alignment = fill(alignMap_, kAlignmentKeys);
  bool const measureMode = fill(mesModeMap_, kMeasureModeKeys);
  bool const radius = fill(radiusMap_, kRadiusKeys);
  return orientation && alignment && measureMode && radius;
}

// Has to agree with isSupportAttribute at value 0, so a change to a slot's rule belongs in both.
// The value limits and the concentricity test are absent here because 0 passes them all.
void QNT3DExtContextImp::supportedSlots(unsigned int type, unsigned int firstKind, unsigned int secondKind,
                                        unsigned char (&supported)[QNT3D_ATTRIBUTE_SLOTS]) const {
  unsigned int const key = type | firstKind | secondKind;
  bool const orientation = holds(orientMap_, key);
  bool const measureMode = holds(mesModeMap_, key);
  // Crossed on purpose: slot 0 depends on the second argument's kind and slot 1 on the first's,
  // while slots 3 and 4 follow argument order.
  supported[0] = orientation && matches(secondKind, QNT3D_MASK_ORIENTABLE) ? 1 : 0;
  supported[1] = orientation && matches(firstKind, QNT3D_MASK_ORIENTABLE) ? 1 : 0;
  supported[2] = holds(alignMap_, key) ? 1 : 0;
  supported[3] = measureMode && matches(firstKind, QNT3D_MASK_ROUND) ? 1 : 0;
  supported[4] = measureMode && matches(secondKind, QNT3D_MASK_ROUND) ? 1 : 0;
  supported[5] = holds(radiusMap_, type) ? 1 : 0;
}

unsigned int QNT3DExtContextImp::isSupportAttribute(unsigned int type, unsigned int firstKind, unsigned int secondKind,
                                                    unsigned int slot, unsigned int value) const {
  unsigned int const key = type | firstKind | secondKind;
  switch (slot) {
    case 0:
    case 1: {
      // The range is tested before the table, so a value of 4 gives the out-of-range code even for
      // a pair that has no orientation at all.
      if (value > 3) return QNT3D_OUT_OF_RANGE;
      if (!holds(orientMap_, key)) return QNT3D_ERROR;
      unsigned int const concerned = slot == 0 ? secondKind : firstKind;
      return matches(concerned, QNT3D_MASK_ORIENTABLE) ? QNT3D_OK : QNT3D_ERROR;
    }
    case 2:
      if (value > 3) return QNT3D_OUT_OF_RANGE;
      return holds(alignMap_, key) ? QNT3D_OK : QNT3D_ERROR;
    case 3:
    case 4: {
      if (value > 2) return QNT3D_OUT_OF_RANGE;
      if (!holds(mesModeMap_, key)) return QNT3D_ERROR;
      unsigned int const concerned = slot == 3 ? firstKind : secondKind;
      // Value 2 needs the concerned argument to be exactly a circle, not just round. It is decided
      // before the concentricity test, which therefore limits only value 1.
      if (value == 2) return concerned == QNT3D_CIRCLE ? QNT3D_OK : QNT3D_ERROR;
      if (type == QNT3D_CONCENTRICITY && value != 0) return QNT3D_ERROR;
      return matches(concerned, QNT3D_MASK_ROUND) ? QNT3D_OK : QNT3D_ERROR;
    }
    case 5:
      if (value > 1) return QNT3D_OUT_OF_RANGE;
      // The argument kinds play no part in this slot.
      return holds(radiusMap_, type) ? QNT3D_OK : QNT3D_ERROR;
    default: return QNT3D_OUT_OF_RANGE;
  }
}
