/*
 * Clones the external box before touching the internal object, so a failed clone leaves only that
 * object to delete.
 */
#include "model/QNT3DGiveBlackBoxCopy.h"

#include "model/QNT3DBlackBox.h"
#include "model/QNT3DGeomIntObject.h"

QNT3DGeomIntObject* QNT3DGiveBlackBoxCopy(QNT3DGeomIntObject* internal, QNT3DBlackBox const* box) {
  if (!internal || !box) return internal;
  QNT3DBlackBox* copy = box->clone();
  if (!copy) {
    delete internal;
    return nullptr;
  }
  internal->setBlackBox(copy);
  return internal;
}
