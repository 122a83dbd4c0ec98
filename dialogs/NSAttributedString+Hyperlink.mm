#import "dialogs/NSAttributedString+Hyperlink.h"

@implementation NSAttributedString (Hyperlink)

+ (id)hyperlinkFromString:(NSString*)text withURL:(NSURL*)url {
  NSMutableAttributedString* link = [[NSMutableAttributedString alloc] initWithString:text];
  NSRange whole = NSMakeRange(0, [link length]);
  NSMutableParagraphStyle* centred = [[[NSParagraphStyle defaultParagraphStyle] mutableCopy] autorelease];
  [centred setAlignment:NSCenterTextAlignment];
  [link beginEditing];
  [link addAttribute:NSLinkAttributeName value:[url absoluteString] range:whole];
  [link addAttribute:NSForegroundColorAttributeName value:[NSColor blueColor] range:whole];
  [link addAttribute:NSUnderlineStyleAttributeName value:[NSNumber numberWithInt:NSUnderlineStyleSingle] range:whole];
  [link addAttribute:NSParagraphStyleAttributeName value:centred range:whole];
  [link endEditing];
  return [link autorelease];
}

@end

void VRXSKPGUISetHyperLink(NSTextField* field, NSString* text, NSString* address) {
  [field setAllowsEditingTextAttributes:YES];
  [field setSelectable:YES];
  NSURL* url = [NSURL URLWithString:address];
  NSMutableAttributedString* value = [[NSMutableAttributedString alloc] init];
  [value appendAttributedString:[NSAttributedString hyperlinkFromString:text withURL:url]];
  [field setAttributedStringValue:value];
  [value release];
}
