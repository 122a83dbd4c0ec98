// The bundle's Ruby entry: class VRX_SOLVER with the one method VRXStart(model, request).
#include <ruby.h>

#include <ctime>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXModel.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

namespace {

// The steps of a request; each stops the request once a Ruby exception is pending.
void solve(VRXModel& driver) {
  if (driver.refusal() != 0 || VRXRuby::failed()) return;
  if (VRXOutput::VRXDumpVar) driver.dumpFull("VRX_dump_full");
  if (VRXRuby::failed()) return;
  if (driver.createQNT3DGeometry() != 0 || VRXRuby::failed()) return;
  driver.createQNT3DCoincidences();
  if (VRXRuby::failed() || driver.createQNT3DConstraints() != 0 || VRXRuby::failed()) return;
  if (driver.applyChanges() != 0 || VRXRuby::failed()) return;
  driver.checkFlags();
  if (VRXRuby::failed()) return;
  if (VRXOutput::VRXDumpVar) driver.dump("VRX_dump");
  if (VRXRuby::failed()) return;
  driver.update();
  if (VRXRuby::failed()) return;
  if (VRXOutput::VRXDumpVar) driver.dumpOnlyVertices("VRX_dump_ver_updated");
}

VALUE VRXStart(VALUE, VALUE model, VALUE request) {
  // Raised before anything is built, into the callback that started it: the running request
  // then ends on that error and puts back what it changed.
  if (!VRXRuby::beginRequest()) rb_raise(rb_eRuntimeError, "VRXStart: a request is already running");
  long const start = std::clock();
  VRXGeneral::VRXbegin(model);
  VRXOutput::VRXLogMessage("VRX work \n");
  VALUE result = Qnil;
  {
    VRXModel driver(model, request);
    solve(driver);
    VRXGeneral::VRXend();
    result = driver.returnArray(VRXModel::ticksSince(start));
  }
  // The driver and its context are gone: an exception raised inside may now go on to the caller.
  VRXRuby::endRequest();
  int const state = VRXRuby::takePending();
  if (state != 0) {
    rb_jump_tag(state);
  }
  RB_GC_GUARD(result);
  return result;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void Init_vrxskp() {
  VALUE const solver = rb_define_class("VRX_SOLVER", rb_cObject);
  rb_define_method(solver, "VRXStart", RUBY_METHOD_FUNC(VRXStart), 2);
}
