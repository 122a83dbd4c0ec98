#import "dialogs/VRXSKPGUIOptionsDialog.h"

#import "dialogs/VRXSKPGUILangHandlerIf.h"

namespace {

bool isOn(id box) { return [box state] == NSOnState; }

VALUE stateOf(id box) { return isOn(box) ? Qtrue : Qfalse; }

void show(NSButton* box, int flag) { [box setState:(flag == 1 ? NSOnState : NSOffState)]; }

void showMainBox(NSButton* box, VRXSKPGUIMainBox state) {
  if (state == VRXSKPGUIMainBox::On) [box setState:NSOnState];
  if (state == VRXSKPGUIMainBox::Off) [box setState:NSOffState];
}

}  // namespace

@interface VRXSKPGUIOptionsDialogController ()
- (void)setCaptions;
- (void)showRecord;
@end

@implementation VRXSKPGUIOptionsDialogController

- (void)setCaptions {
  [dlgWindow setTitle:VRXSKPGUITranslated(data->windowTitleKey)];
  [labelInferredDimensions setStringValue:VRXSKPGUITranslated(data->inferredSectionKey)];
  [checkboxGenerateInferredDimensions setTitle:VRXSKPGUITranslated(data->generateInferredKey)];
  [checkboxInferredDimensionsRectangle setTitle:VRXSKPGUITranslated(data->rectangleKey)];
  [checkboxInferredDimensionsPushPull setTitle:VRXSKPGUITranslated(data->pushPullKey)];
  [labelUpdateMode setStringValue:VRXSKPGUITranslated(data->updateModeKey)];
  [checkboxUpdateGeometryAfterEditing setTitle:VRXSKPGUITranslated(data->updateGeometryAfterEditingKey)];
  [labelAfterGeometryEditing setStringValue:VRXSKPGUITranslated(data->afterGeometryEditingKey)];
  [labelAfterEditingDoNothing setTitle:VRXSKPGUITranslated(data->doNothingKey)];
  [labelAfterEditingUpdateDD setTitle:VRXSKPGUITranslated(data->updateValuesKey)];
  [labelAfterEditingUpdateGeometryToSatisfy setTitle:VRXSKPGUITranslated(data->updateGeometryKey)];
  [checkboxShowFullNames setTitle:VRXSKPGUITranslated(data->showFullNamesKey)];
  [buttonRestoreDefaults setTitle:VRXSKPGUITranslated(data->restoreDefaultsKey)];
  [okBtn setTitle:VRXSKPGUITranslated(data->okKey)];
}

- (void)beginLive:(VALUE)owner {
  data = VRXSKPGUICreateOptionsDialogData(owner);
  if (data == nullptr) return;
  [self setCaptions];
  VRXSKPGUIOptionsRefreshAtOpening(data);
  [self showRecord];
}

- (void)endLive {
  VRXSKPGUIRemoveOptionsDialogData(data);
  data = nullptr;
}

- (void)radioGeometryEditingChanged:(id)sender {
  (void)sender;
  VRXSKPGUIOptionsModeChanged(data, static_cast<int>([[radioAfterGeometryEditing selectedCell] tag]));
}

- (void)buttonRestoreDefaultsClicked:(id)sender {
  (void)sender;
  if (data == nullptr) return;
  VRXSKPGUIOptionsRestoreDefaults(data);
  [self showRecord];
}

- (void)generateInferredDimensionsClicked:(id)sender {
  (void)sender;
  if (data == nullptr) return;
  bool on = isOn(checkboxGenerateInferredDimensions);
  VRXSKPGUIOptionsMainBoxClicked(data, on);
  [checkboxInferredDimensionsRectangle setState:[checkboxGenerateInferredDimensions state]];
  [checkboxInferredDimensionsPushPull setState:[checkboxGenerateInferredDimensions state]];
}

- (void)generateInferredDimensionsRectangleClicked:(id)sender {
  (void)sender;
  if (data == nullptr) return;
  showMainBox(checkboxGenerateInferredDimensions,
              VRXSKPGUIOptionsRectangleClicked(data, isOn(checkboxInferredDimensionsRectangle)));
}

- (void)generateInferredDimensionsPushPullClicked:(id)sender {
  (void)sender;
  if (data == nullptr) return;
  showMainBox(checkboxGenerateInferredDimensions,
              VRXSKPGUIOptionsPushPullClicked(data, isOn(checkboxInferredDimensionsPushPull)));
}

- (void)fixForFaceClicked:(id)sender {
  (void)sender;
  VRXSKPGUIUpdateFixationForFaceByMainToolValue(data, stateOf(checkboxFixationForFaceByMainTool));
}

- (void)fixForVertexClicked:(id)sender {
  (void)sender;
  VRXSKPGUIUpdateFixationForVertexByMainToolValue(data, stateOf(checkboxFixationForVertexByMainTool));
}

- (void)showFullNamesClicked:(id)sender {
  (void)sender;
  VRXSKPGUIUpdateFullTextValue(data, stateOf(checkboxShowFullNames));
}

- (void)immediatelySolveClicked:(id)sender {
  (void)sender;
  VRXSKPGUIUpdateImmediatelySolveValue(data, stateOf(checkboxUpdateGeometryAfterEditing));
}

// Every box and the radio group show the record's flags.
- (void)showRecord {
  show(checkboxGenerateInferredDimensions, data->inferred);
  show(checkboxInferredDimensionsRectangle, data->rectangle);
  show(checkboxInferredDimensionsPushPull, data->pushPull);
  show(checkboxShowFullNames, data->fullText);
  show(checkboxFixationForFaceByMainTool, data->fixationForFace);
  show(checkboxFixationForVertexByMainTool, data->fixationForVertex);
  show(checkboxUpdateGeometryAfterEditing, data->immediatelySolve);
  [radioAfterGeometryEditing selectCellWithTag:data->afterEditingMode];
}

@end

@implementation VRXSKPGUIOptionsDialogOwner

- (NSWindow*)dialogWindow {
  return dlgWindow;
}

- (void)beginController:(VALUE)owner {
  [(VRXSKPGUIOptionsDialogController*)dlgController beginLive:owner];
}

- (BOOL)showOptionsDialog:(VALUE)owner {
  return [self showResource:"VRXSKPGUIOptionsDialog" showMessage:"showOptionsDialog" argument:owner];
}

@end
