// A test helper loaded into the Ruby process beside the dialog bundle: it acts on the modal
// window that is running, as a person would. Armed with steps before a dialog is shown, it
// waits for the modal window, then reads its texts, types, clicks, closes or takes a screenshot.
#import <AppKit/AppKit.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <ruby.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Step = std::vector<std::string>;
std::vector<Step> pendingSteps;
VALUE snapshots = Qnil;

void collect(NSView* view, std::vector<std::string>& lines);

std::string text(NSString* string) { return string ? [string UTF8String] : ""; }

// Only bold text is marked: plain labels keep the resource's font, whose size the toolkit
// reports unreliably under Xvfb.
std::string fontNote(NSFont* font) {
  if (font == nil || !([[NSFontManager sharedFontManager] traitsOfFont:font] & NSBoldFontMask)) return "";
  return " [bold " + std::to_string(static_cast<int>([font pointSize])) + "]";
}

bool isBlue(NSColor* colour) {
  NSColor* rgb = [colour colorUsingColorSpaceName:NSCalibratedRGBColorSpace];
  return rgb && [rgb redComponent] == 0 && [rgb greenComponent] == 0 && [rgb blueComponent] == 1;
}

std::string linkLine(NSTextField* field) {
  NSAttributedString* value = [field attributedStringValue];
  if ([value length] == 0) return "";
  NSDictionary* attributes = [value attributesAtIndex:0 effectiveRange:NULL];
  id link = [attributes objectForKey:NSLinkAttributeName];
  if (link == nil) return "";
  NSParagraphStyle* style = [attributes objectForKey:NSParagraphStyleAttributeName];
  return "link: " + text([value string]) + " -> " + text([link description]) +
         (isBlue([attributes objectForKey:NSForegroundColorAttributeName]) ? " [blue]" : "") +
         ([[attributes objectForKey:NSUnderlineStyleAttributeName] intValue] == NSUnderlineStyleSingle ? " [underlined]" : "") +
         (style && [style alignment] == NSCenterTextAlignment ? " [centred]" : "") +
         ([field isSelectable] ? " [selectable]" : "");
}

void collectField(NSTextField* field, std::vector<std::string>& lines) {
  std::string link = linkLine(field);
  if (!link.empty()) lines.push_back(link);
  else lines.push_back(std::string([field isEditable] ? "field: " : "label: ") + text([field stringValue]) +
                       fontNote([field font]));
}

void collectMatrix(NSMatrix* matrix, std::vector<std::string>& lines) {
  NSCell* selected = [matrix selectedCell];
  lines.push_back("radio: enabled=" + std::to_string([matrix isEnabled] ? 1 : 0) +
                  " selected=" + std::to_string(selected ? static_cast<int>([selected tag]) : -1));
  NSArray* cells = [matrix cells];
  for (NSUInteger i = 0; i < [cells count]; ++i) {
    NSCell* cell = [cells objectAtIndex:i];
    lines.push_back("radio cell " + std::to_string([cell tag]) + ": " + text([cell title]));
  }
}

void collect(NSView* view, std::vector<std::string>& lines) {
  if ([view isKindOfClass:[NSMatrix class]]) return collectMatrix((NSMatrix*)view, lines);
  if ([view isKindOfClass:[NSTextField class]]) return collectField((NSTextField*)view, lines);
  if ([view isKindOfClass:[NSButton class]]) {
    NSButton* button = (NSButton*)view;
    lines.push_back("button: " + text([button title]) + " state=" + std::to_string([button state]));
    return;
  }
  NSArray* children = [view subviews];
  for (NSUInteger i = 0; i < [children count]; ++i) collect([children objectAtIndex:i], lines);
}

void findViews(NSView* view, Class kind, NSMutableArray* found) {
  if ([view isKindOfClass:kind]) [found addObject:view];
  NSArray* children = [view subviews];
  for (NSUInteger i = 0; i < [children count]; ++i) findViews([children objectAtIndex:i], kind, found);
}

void snapshot(NSWindow* window) {
  std::vector<std::string> lines{"window: " + text([window title])};
  collect([window contentView], lines);
  VALUE shot = rb_ary_new();
  for (auto const& line : lines) rb_ary_push(shot, rb_utf8_str_new_cstr(line.c_str()));
  rb_ary_push(snapshots, shot);
}

void type(NSWindow* window, int index, std::string const& value) {
  NSMutableArray* fields = [NSMutableArray array];
  findViews([window contentView], [NSTextField class], fields);
  int seen = 0;
  for (NSUInteger i = 0; i < [fields count]; ++i) {
    NSTextField* field = [fields objectAtIndex:i];
    if (![field isEditable]) continue;
    if (seen++ == index) [field setStringValue:[NSString stringWithUTF8String:value.c_str()]];
  }
}

void click(NSWindow* window, std::string const& title) {
  NSString* wanted = [NSString stringWithUTF8String:title.c_str()];
  NSMutableArray* matrices = [NSMutableArray array];
  findViews([window contentView], [NSMatrix class], matrices);
  for (NSUInteger i = 0; i < [matrices count]; ++i) {
    NSMatrix* matrix = [matrices objectAtIndex:i];
    NSArray* cells = [matrix cells];
    for (NSUInteger k = 0; k < [cells count]; ++k) {
      NSCell* cell = [cells objectAtIndex:k];
      if (![[cell title] isEqualToString:wanted]) continue;
      [matrix selectCell:cell];
      [matrix sendAction:[matrix action] to:[matrix target]];
      return;
    }
  }
  NSMutableArray* buttons = [NSMutableArray array];
  findViews([window contentView], [NSButton class], buttons);
  for (NSUInteger i = 0; i < [buttons count]; ++i) {
    NSButton* button = [buttons objectAtIndex:i];
    if (![[button title] isEqualToString:wanted]) continue;
    return (void)[button performClick:nil];
  }
  rb_warn("robot: nothing titled %s", title.c_str());
}

// The whole screen as the X server shows it, read over a connection of its own, as PNG.
void screenshot(std::string const& path) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return (void)rb_warn("robot: no display for the screenshot");
  XSync(display, False);
  Window root = DefaultRootWindow(display);
  int width = DisplayWidth(display, DefaultScreen(display));
  int height = DisplayHeight(display, DefaultScreen(display));
  XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) {
    XCloseDisplay(display);
    return (void)rb_warn("robot: the screen cannot be read");
  }
  NSBitmapImageRep* picture = [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:NULL pixelsWide:width
      pixelsHigh:height bitsPerSample:8 samplesPerPixel:3 hasAlpha:NO isPlanar:NO
      colorSpaceName:NSDeviceRGBColorSpace bytesPerRow:width * 3 bitsPerPixel:24];
  unsigned char* pixels = [picture bitmapData];
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      unsigned char* out = pixels + (y * width + x) * 3;
      out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
      out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
      out[2] = static_cast<unsigned char>(pixel & image->blue_mask);
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  NSData* png = [picture representationUsingType:NSPNGFileType properties:[NSDictionary dictionary]];
  if (![png writeToFile:[NSString stringWithUTF8String:path.c_str()] atomically:NO]) rb_warn("robot: cannot write %s", path.c_str());
  [picture release];
}

// A line on standard output at once, to tell a test outside the process that the dialog is up.
void say(std::string const& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void run(NSWindow* window, Step const& step) {
  std::string const& action = step[0];
  if (action == "snapshot") snapshot(window);
  else if (action == "type" && step.size() == 3) type(window, std::atoi(step[1].c_str()), step[2]);
  else if (action == "click" && step.size() == 2) click(window, step[1]);
  else if (action == "close") [window performClose:nil];
  else if (action == "screenshot" && step.size() == 2) screenshot(step[1]);
  else if (action == "say" && step.size() == 2) say(step[1]);
  else rb_warn("robot: unknown step %s", action.c_str());
}

}  // namespace

@interface VRXGUITestRobot : NSObject {
  int tries;
}
- (void)schedule;
- (void)wake:(NSTimer*)timer;
@end

@implementation VRXGUITestRobot

- (void)wake:(NSTimer*)timer {
  (void)timer;
}

- (void)schedule {
  NSTimer* timer = [NSTimer timerWithTimeInterval:0.3 target:self selector:@selector(fire:) userInfo:nil repeats:NO];
  [[NSRunLoop currentRunLoop] addTimer:timer forMode:NSModalPanelRunLoopMode];
  [[NSRunLoop currentRunLoop] addTimer:timer forMode:NSDefaultRunLoopMode];
}

- (void)fire:(NSTimer*)timer {
  (void)timer;
  NSWindow* window = [NSApp modalWindow];
  if (window == nil || ![window isVisible]) {
    if (++tries < 50) [self schedule];
    return;
  }
  std::vector<Step> steps;
  steps.swap(pendingSteps);
  for (auto const& step : steps) run(window, step);
  // A modal loop stopped from a timer ends only when its run loop wakes again, as it does after
  // a real click: an event and a few short timers wake it.
  for (int i = 1; i <= 5; ++i) {
    NSTimer* wake = [NSTimer timerWithTimeInterval:0.1 * i target:self selector:@selector(wake:) userInfo:nil repeats:NO];
    [[NSRunLoop currentRunLoop] addTimer:wake forMode:NSModalPanelRunLoopMode];
    [[NSRunLoop currentRunLoop] addTimer:wake forMode:NSDefaultRunLoopMode];
  }
  [NSApp postEvent:[NSEvent otherEventWithType:NSApplicationDefined location:NSMakePoint(0, 0)
                                  modifierFlags:0 timestamp:0 windowNumber:0 context:nil
                                        subtype:0 data1:0 data2:0]
           atStart:NO];
}

@end

namespace {

VALUE arm(VALUE self, VALUE steps) {
  (void)self;
  Check_Type(steps, T_ARRAY);
  pendingSteps.clear();
  for (long i = 0; i < RARRAY_LEN(steps); ++i) {
    VALUE step = rb_ary_entry(steps, i);
    Check_Type(step, T_ARRAY);
    Step words;
    for (long k = 0; k < RARRAY_LEN(step); ++k) {
      VALUE word = rb_obj_as_string(rb_ary_entry(step, k));
      words.emplace_back(RSTRING_PTR(word), RSTRING_LEN(word));
    }
    if (!words.empty()) pendingSteps.push_back(words);
  }
  NSAutoreleasePool* pool = [NSAutoreleasePool new];
  [[[[VRXGUITestRobot alloc] init] autorelease] schedule];
  [pool release];
  return Qnil;
}

VALUE takeSnapshots(VALUE self) {
  (void)self;
  VALUE taken = snapshots;
  snapshots = rb_ary_new();
  return taken;
}

}  // namespace

extern "C" void Init_vrxgui_test_robot() {
  snapshots = rb_ary_new();
  rb_gc_register_address(&snapshots);
  VALUE robot = rb_define_module("VRXGUITestRobot");
  rb_define_module_function(robot, "arm", RUBY_METHOD_FUNC(arm), 1);
  rb_define_module_function(robot, "snapshots", RUBY_METHOD_FUNC(takeSnapshots), 0);
}
