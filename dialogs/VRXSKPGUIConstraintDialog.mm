#import "dialogs/VRXSKPGUIConstraintDialog.h"

#import "dialogs/VRXSKPGUILangHandlerIf.h"

namespace {

const char* utf8(NSTextField* field) {
  const char* text = [[field stringValue] UTF8String];
  return text ? text : "";
}

}  // namespace

@implementation VRXSKPGUIConstraintDialogController

- (void)beginLive:(VALUE)request {
  data = VRXSKPGUICreateConstraintDialogData(request);
  // Without a record the window keeps the texts of its resource.
  if (data == nullptr) return;
  [self updateWindowCaptions];
  int tag = VRXSKPGUIConstraintSelectedTag(*data);
  if (tag >= 0) {
    [cntType selectCellWithTag:tag];
  } else {
    [cntType setAllowsEmptySelection:YES];
    [cntType deselectAllCells];
  }
  if (!VRXSKPGUIConstraintTypeEnabled(*data)) [cntType setEnabled:NO];
}

- (void)endLive {
  VRXSKPGUIRemoveConstraintDialogData(data);
  data = nullptr;
}

- (void)updateWindowCaptions {
  if (data == nullptr) return;
  VRXSKPGUIConstraintCaptions captions = VRXSKPGUIConstraintDialogCaptions(*data);
  [dlgWindow setTitle:VRXSKPGUINSString(captions.title)];
  [cntName setStringValue:VRXSKPGUINSString(captions.name)];
  [cntNameCapt setStringValue:VRXSKPGUINSString(captions.nameCaption)];
  [cntValueNameCapt setStringValue:VRXSKPGUINSString(captions.valueCaption)];
  [cntValue setStringValue:VRXSKPGUINSString(captions.value)];
  [cntTypeCapt setStringValue:VRXSKPGUINSString(captions.typeCaption)];
  [angleCapt setTitle:VRXSKPGUINSString(captions.angle)];
  [distanceCapt setTitle:VRXSKPGUINSString(captions.distance)];
  [okButton setTitle:VRXSKPGUINSString(captions.ok)];
  [cancelButton setTitle:VRXSKPGUINSString(captions.cancel)];
}

- (void)dimensionTypeChanged:(id)sender {
  (void)sender;
  if (data == nullptr) return;
  int tag = static_cast<int>([[cntType selectedCell] tag]);
  VRXSKPGUIConstraintTypeChanged(data, tag, utf8(cntName), utf8(cntValue));
  [self updateWindowCaptions];
}

- (void)buttonOKClicked {
  VRXSKPGUIConstraintConfirm(data, utf8(cntValue), utf8(cntName));
}

- (VALUE)getConstraintData {
  return VRXSKPGUIGetConstraintData(data);
}

@end

@implementation VRXSKPGUIConstraintDialogOwner

- (id)init {
  if ((self = [super init]) != nil) finalConstraintData = Qnil;
  return self;
}

- (NSWindow*)dialogWindow {
  return dlgWindow;
}

- (void)beginController:(VALUE)request {
  [(VRXSKPGUIConstraintDialogController*)dlgController beginLive:request];
}

- (BOOL)showConstraintDialog:(VALUE)request {
  return [self showResource:"VRXSKPGUIConstraintDialog" showMessage:"showConstraintDialog" argument:request];
}

- (void)buttonOKClicked:(id)sender {
  (void)sender;
  [NSApp stopModal];
  VRXSKPGUIConstraintDialogController* controller = (VRXSKPGUIConstraintDialogController*)dlgController;
  [controller buttonOKClicked];
  finalConstraintData = [controller getConstraintData];
  [self endLive];
  [dlgWindow close];
}

- (void)buttonCancelClicked:(id)sender {
  (void)sender;
  [NSApp stopModal];
  [self endLive];
  [dlgWindow close];
}

- (VALUE)getConstraintData {
  return finalConstraintData;
}

@end
