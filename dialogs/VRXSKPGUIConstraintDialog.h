/*
 * Declares the dimension dialog in two halves: the controller ties the window's controls to the
 * record behind them, and the owner loads and runs the window. Both answer getConstraintData, and
 * the owner has a finalConstraintData of its own beside the controller's record.
 */
#import "dialogs/VRXSKPGUIDialogOwner.h"

#include "dialogs/VRXSKPGUIConstraintDialogData.h"

@interface VRXSKPGUIConstraintDialogController : NSObject <VRXSKPGUIDialogController> {
@public
  NSWindow* dlgWindow;
  NSTextField* cntName;
  NSTextField* cntValue;
  NSTextField* cntValueNameCapt;
  NSTextField* cntTypeCapt;
  NSTextField* cntNameCapt;
  NSMatrix* cntType;
  NSButtonCell* angleCapt;
  NSButtonCell* distanceCapt;
  NSButton* okButton;
  NSButton* cancelButton;
  VRXSKPGUICDD* data;
}
- (void)beginLive:(VALUE)request;
- (void)endLive;
- (void)updateWindowCaptions;
- (void)dimensionTypeChanged:(id)sender;
- (void)buttonOKClicked;
- (VALUE)getConstraintData;
@end

@interface VRXSKPGUIConstraintDialogOwner : VRXSKPGUIDialogOwner {
@public
  NSWindow* dlgWindow;
  VALUE finalConstraintData;
}
- (BOOL)showConstraintDialog:(VALUE)request;
- (void)buttonCancelClicked:(id)sender;
- (VALUE)getConstraintData;
@end
