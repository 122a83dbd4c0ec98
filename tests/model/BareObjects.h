/*
 * Gives one object class to each model layer; their overrides answer constants and keep no state
 * of their own. Whatever a test calls on them beyond these overrides therefore runs the base's
 * code. The clones go through the implicit copy constructor, so what the base copies goes along.
 * The two are not a pair: the external one gets its internal form from createInternalObject, not
 * from the internal class here.
 */
#ifndef BAREOBJECTS_H
#define BAREOBJECTS_H

#include <sstream>

#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntObject.h"

// Kind classes that supply only what every kind must, so that tests see the bases' defaults.
class BareIntObject : public QNT3DGeomIntObject {
public:
  explicit BareIntObject(QNT3DContextOptions const& options) : QNT3DGeomIntObject(options) {}
  char const* stype() const override { return "Bare"; }
  int nObjects() const override { return 0; }
  ObjectType type() const override { return OBJ_INT_CURVE; }
  bool supportsMeasureMode() const override { return false; }
  unsigned int typeAPI() const override { return API_CURVE; }
  // Succeeds without taking anything from the stream, so the read position stays where the caller
  // left it.
  bool readAddParameters(std::istringstream&) override { return true; }
  unsigned int getNbOfParameters() const override { return 0; }
  bool applyTransfo(QNT3DTransformation const&) override { return true; }
  QNT3DGeomIntObject* cloneInt() const override { return new BareIntObject(*this); }
  unsigned int CMGetVarNum(bool) const override { return 0; }
  bool CMGenEquations(bool, bool, QNT3DEquations&, QNT3DTolerances const&, bool) override { return false; }
  bool CMGenFixation(QNT3DEquations&, int) override { return false; }
  bool CMGetFixedVars(bool, unsigned int&, unsigned int&) const override { return false; }
};

class BareExtObject : public QNT3DGeomExtObject {
public:
  explicit BareExtObject(QNT3DContextOptions const& options) : QNT3DGeomExtObject(options) {}
  char const* stype() const override { return "Bare"; }
  int nObjects() const override { return 0; }
  char const* prefix() const override { return "ba"; }
  ObjectType type() const override { return OBJ_EXT_POINT; }
  bool supportsMeasureMode() const override { return false; }
  unsigned int typeAPI() const override { return API_POINT; }
  // The internal kind matches the OBJ_EXT_POINT that type() reports; a BareIntObject would report
  // OBJ_INT_CURVE instead.
  QNT3DGeomIntObject* getInternalObject() const override { return createInternalObject(OBJ_INT_POINT); }
  bool readAddParameters(std::istringstream&) override { return true; }
  unsigned int getNbOfParameters() const override { return 0; }
  bool applyTransfo(QNT3DTransformation const&) override { return true; }
  QNT3DGeomExtObject* cloneExt() const override { return new BareExtObject(*this); }
};

#endif
