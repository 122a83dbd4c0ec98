/*
 * Takes the model driver through its steps over small host models and inspects the array it
 * returns. That array starts with a result and a text, goes on with pairs of step name and ticks,
 * and ends with the total. Geometry is created first, before the coincidences and constraints or
 * the flag check.
 */
#include "bridge/VRXModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RubyEval.h"
#include "bridge/VRXRuby.h"

namespace {

// Collects with the driver's values reachable from nowhere but the driver.
void collectGarbage() { eval("20.times { Array.new(1000) { Object.new } }; GC.start(full_mark: true, immediate_sweep: true)"); }

TEST(VRXModel, TheValuesItHoldsSurviveACollection) {
  // The driver lives on the heap, which Ruby does not scan for references, and the inner block
  // ends the local values, so only what the driver registers keeps them alive.
  std::unique_ptr<VRXModel> driver;
  {
    VALUE const model = eval("HostModels.box");
    driver.reset(new VRXModel(model, eval("[53, HostModels.box.dimension_store]")));
  }
  collectGarbage();
  EXPECT_EQ(driver->createQNT3DGeometry(), 0);
  collectGarbage();
  EXPECT_EQ(driver->createQNT3DCoincidences(), 0);
  EXPECT_EQ(driver->createQNT3DConstraints(), 14);
  collectGarbage();
  rb_gv_set("$result", driver->returnArray(7));
  EXPECT_EQ(eval("$result[0, 2] == [14, 'Error VRX_NO_CONSTRAINTS'] && $result.last == '7.0'"), Qtrue);
  EXPECT_EQ(driver->entitiesArrayLength(), 26u);
  EXPECT_FALSE(VRXRuby::failed());
}

TEST(VRXModel, StepTicksAreTheUnsignedDifferenceAsAFloatText) {
  VRXModel driver(eval("Sketchup::Model.new"), eval("[54, nil]"));
  driver.appendStep(" step ", 0u);
  // 2^32 - 1 must come out as it is; read as a signed 32-bit number it would be -1.
  driver.appendStep(" wrapped ", 4294967295u);
  rb_gv_set("$result", driver.returnArray(12));
  EXPECT_EQ(eval("$result == [false, 'not defined', ' step ', '0.0', ' wrapped ', '4294967295.0', '  Total: ', '12.0']"),
            Qtrue);
}

// Before any solve no object carries the moved state: nothing counts as changed and every face
// is marked not to update.
TEST(VRXModel, FlagCheckWithoutMovesMarksNothing) {
  rb_gv_set("$model", eval("HostModels.box"));
  VRXModel driver(eval("$model"), eval("[54, $model.dimension_store]"));
  driver.createQNT3DGeometry();
  EXPECT_EQ(driver.checkFlags(), 0);
  EXPECT_EQ(driver.changedVertices() + driver.changedFaces() + driver.changedArcs() + driver.changedCircles(), 0u);
  // The default nil would show up in the list, so a face without any mark fails this too.
  EXPECT_EQ(eval("$model.entities.faces.map { |f| f.get_attribute('VRXAttributes', 'ToUpdate', nil) }.uniq == [false]"),
            Qtrue);
  rb_gv_set("$result", driver.returnArray(0));
  EXPECT_EQ(eval("$result[2..].each_slice(2).map(&:first) == [' Create Geometry ', ' Check Flags ', '  Total: ']"), Qtrue);
}

}  // namespace
