/*
 * Declares the options dialog: the owner takes the Ruby owner object and shows the window, and the
 * controller holds the controls, their actions and the record with the options' state. The actions
 * take the place of a final transfer at OK, as the record's functions write an option when it is
 * changed.
 */
#import "dialogs/VRXSKPGUIDialogOwner.h"

#include "dialogs/VRXSKPGUIOptionsDialogData.h"

/* The main box and its rectangle and push/pull boxes depend on each other, so a click on one may
   change what another has to show. The cells of radioAfterGeometryEditing need the tags 0, 1 and
   2, which serve as the record's mode. */
@interface VRXSKPGUIOptionsDialogController : NSObject <VRXSKPGUIDialogController> {
@public
  NSWindow* dlgWindow;
  NSTextField* labelInferredDimensions;
  NSButton* checkboxGenerateInferredDimensions;
  NSButton* checkboxInferredDimensionsRectangle;
  NSButton* checkboxInferredDimensionsPushPull;
  NSTextField* labelUpdateMode;
  NSButton* checkboxUpdateGeometryAfterEditing;
  NSTextField* labelAfterGeometryEditing;
  NSMatrix* radioAfterGeometryEditing;
  NSButtonCell* labelAfterEditingDoNothing;
  NSButtonCell* labelAfterEditingUpdateDD;
  NSButtonCell* labelAfterEditingUpdateGeometryToSatisfy;
  NSButton* checkboxShowFullNames;
  NSButton* buttonRestoreDefaults;
  NSButton* checkboxFixationForVertexByMainTool;
  NSButton* checkboxFixationForFaceByMainTool;
  NSButton* okBtn;
  VRXSKPGUIODD* data;
}
- (void)beginLive:(VALUE)owner;
- (void)endLive;
- (void)radioGeometryEditingChanged:(id)sender;
- (void)buttonRestoreDefaultsClicked:(id)sender;
- (void)generateInferredDimensionsClicked:(id)sender;
- (void)generateInferredDimensionsRectangleClicked:(id)sender;
- (void)generateInferredDimensionsPushPullClicked:(id)sender;
- (void)fixForFaceClicked:(id)sender;
- (void)fixForVertexClicked:(id)sender;
- (void)showFullNamesClicked:(id)sender;
- (void)immediatelySolveClicked:(id)sender;
@end

@interface VRXSKPGUIOptionsDialogOwner : VRXSKPGUIDialogOwner {
@public
  NSWindow* dlgWindow;
}
- (BOOL)showOptionsDialog:(VALUE)owner;
@end
