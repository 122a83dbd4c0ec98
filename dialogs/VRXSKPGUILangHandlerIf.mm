#import "dialogs/VRXSKPGUILangHandlerIf.h"

#include "dialogs/VRXGUILanguageHandler.h"

@implementation VRXSKPGUILangHandlerIf

+ (void)InitDictionary {
  GetLangHandler().Init();
}

+ (const char*)GetString:(const char*)key {
  return GetLangHandler().GetString(key);
}

@end

NSString* VRXSKPGUINSString(const char* text) {
  NSString* string = [NSString stringWithCString:(text ? text : "") encoding:NSUTF8StringEncoding];
  return string ? string : @"";
}

NSString* VRXSKPGUINSString(std::string const& text) { return VRXSKPGUINSString(text.c_str()); }

NSString* VRXSKPGUITranslated(const char* key) {
  return VRXSKPGUINSString([VRXSKPGUILangHandlerIf GetString:key]);
}
