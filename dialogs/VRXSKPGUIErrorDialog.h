/*
 * Declares the error dialog and its variant with a link: each has a controller for the controls
 * and an owner that shows the window. The variant's controller adds only the link's fields and
 * method, and both variants share one record type.
 */
#import "dialogs/VRXSKPGUIDialogOwner.h"

#include "dialogs/VRXSKPGUIErrorDialogData.h"

@interface VRXSKPGUIErrorDialogController : NSObject <VRXSKPGUIDialogController> {
@public
  NSWindow* dlgWindow;
  NSTextField* messageText;
  NSButton* okBtn;
  VRXSKPGUIEDD* data;
}
- (void)beginLive:(VALUE)message;
- (void)endLive;
@end

@interface VRXSKPGUIErrorHLinkDialogController : VRXSKPGUIErrorDialogController {
@public
  NSTextField* hlinkText;
  NSTextField* hlinkPrompt;
}
- (void)setHyperLinkText:(NSTextField*)field WithText:(NSString*)text WithURL:(NSString*)address;
@end

@interface VRXSKPGUIErrorDialogOwner : VRXSKPGUIDialogOwner {
@public
  NSWindow* errorDialog;
}
- (BOOL)showErrorDialog:(VALUE)message;
@end

@interface VRXSKPGUIErrorHLinkDialogOwner : VRXSKPGUIErrorDialogOwner
@end
