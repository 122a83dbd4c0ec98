#ifndef QNT3DGIVEBLACKBOXCOPY_H
#define QNT3DGIVEBLACKBOXCOPY_H

class QNT3DBlackBox;
class QNT3DGeomIntObject;

// Gives a new internal free-form object its own copy of the external object's box and returns
// it; without a box the object is returned as it is. Null when the object is null or the box
// cannot be copied; the object is then deleted, so nothing half-made escapes.
QNT3DGeomIntObject* QNT3DGiveBlackBoxCopy(QNT3DGeomIntObject* internal, QNT3DBlackBox const* box);

#endif
