#import "dialogs/VRXSKPGUIAboutDialog.h"

#import "dialogs/NSAttributedString+Hyperlink.h"
#import "dialogs/VRXSKPGUILangHandlerIf.h"

namespace {

void replace(NSString*& member, std::string const& text) {
  [member release];
  member = [VRXSKPGUINSString(text) retain];
}

}  // namespace

@implementation VRXSKPGUIAboutDialogController

- (void)dealloc {
  [windowTitleCapt release];
  [okButtonCapt release];
  [titleTextCapt release];
  [tavexTextCapt release];
  [versionTextCapt release];
  [buildTextCapt release];
  [helpPageCapt release];
  [super dealloc];
}

- (void)beginLive {
  data = VRXSKPGUICreateAboutDialogData();
  if (data == nullptr) return;
  [self prepareLocalizedStrings];
  [titleText setFont:[NSFont boldSystemFontOfSize:16]];
  [titleText setStringValue:titleTextCapt];
  [tavexText setStringValue:tavexTextCapt];
  [versionText setStringValue:versionTextCapt];
  [buildText setStringValue:buildTextCapt];
  VRXSKPGUIAboutTexts texts = VRXSKPGUIAboutDialogTexts(*data);
  [self setHyperLinkText:varimetHLink WithText:VRXSKPGUINSString(texts.siteLinkText)
                 WithURL:VRXSKPGUINSString(texts.siteLinkAddress)];
  [self setHyperLinkText:helpPageHLink WithText:helpPageCapt WithURL:VRXSKPGUINSString(texts.helpLinkAddress)];
  [dlgWindow setTitle:windowTitleCapt];
  [okButton setTitle:okButtonCapt];
}

- (void)prepareLocalizedStrings {
  VRXSKPGUIAboutTexts texts = VRXSKPGUIAboutDialogTexts(*data);
  replace(windowTitleCapt, texts.windowTitle);
  replace(okButtonCapt, texts.ok);
  replace(titleTextCapt, texts.title);
  replace(tavexTextCapt, texts.maker);
  replace(helpPageCapt, texts.helpPage);
  replace(versionTextCapt, texts.version);
  replace(buildTextCapt, texts.build);
}

- (void)endLive {
  VRXSKPGUIRemoveAboutDialogData(data);
  data = nullptr;
}

- (void)setHyperLinkText:(NSTextField*)field WithText:(NSString*)text WithURL:(NSString*)address {
  VRXSKPGUISetHyperLink(field, text, address);
  [field setAlignment:NSCenterTextAlignment];
}

@end

@implementation VRXSKPGUIAboutDialogOwner

- (NSWindow*)dialogWindow {
  return aboutDialog;
}

- (void)beginController:(VALUE)unused {
  (void)unused;
  [(VRXSKPGUIAboutDialogController*)dlgController beginLive];
}

- (BOOL)showAboutDialog {
  return [self showResource:"VRXSKPGUIAboutDialog" showMessage:"showAboutDialog" argument:Qnil];
}

@end
