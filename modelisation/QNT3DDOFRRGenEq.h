#ifndef QNT3DDOFRRGENEQ_H
#define QNT3DDOFRRGENEQ_H

class QNT3DDOFRRContext;
class QNT3DDOFRREqData;
class QNT3DGeomIntObject;

// How constraints put black-box equations into the reduced model, and the generators that
// several constraint classes share. Stateless.
namespace QNT3DDOFRRGenEq {

// One black-box equation over the data's variables, evaluated by the data's current procedure
// on a copy of the context kept in the data's context list. On success the data's eqIndex and
// eqShift have advanced by one; on failure nothing of the equation or its context remains.
bool addEquation(QNT3DDOFRREqData& data, QNT3DDOFRRContext& context);

// Three equations: the components of the difference of the two objects' placed points.
bool PointPointCoincidence(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b);
// One equation: the squared distance of the two placed points against d².
bool PointPointDistance(QNT3DDOFRREqData& data, QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b, double d);

}  // namespace QNT3DDOFRRGenEq

#endif
