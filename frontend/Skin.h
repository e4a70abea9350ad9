#pragma once
// A screen's layout, parsed from its skin text.
//
// A skin is one <screen> element: its name, position ("x,y" or "center,center"), size, title,
// flags and background colour, and its children in document order: <widget> elements (with a
// `name` bound to a registered component, or a `source` such as "Title" drawn by the front end,
// possibly through a <convert type="...">argument</convert> child), fixed <ePixmap> pictures and
// fixed <eLabel> boxes or texts. Positions and sizes are in skin pixels; the painter scales them
// to the character grid.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/Result.h"

// "#aarrggbb" (aa: 00 opaque, ff fully transparent) or a colour name of the skin ("background",
// "grey", "black", "white"...).
struct SkinColor {
  uint8_t alpha = 0;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool opaque() const { return alpha < 0x80; }
  bool operator==(const SkinColor&) const = default;
};
// Fails on a text that is neither form: "bad colour '#12'".
Result<SkinColor> parseSkinColor(const std::string& text);

struct SkinFont {
  std::string name;  // "Regular", "RegularHD"
  int size = 20;     // pixels
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct SkinRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct SkinWidget {
  enum Kind { Widget, Picture, FixedLabel };  // <widget>, <ePixmap>, <eLabel>
  Kind kind = Widget;
  std::string name;             // the component's name; "" for unnamed elements
  std::string source;           // "Title", "global.CurrentTime"...
  std::string render;           // "Label"...
  std::string convertType;      // <convert type="tolSysInfo">
  std::string convertArgument;  // its text, "Version"
  SkinRect rect;
  int zPosition = 0;
  int order = 0;  // place in the document, for a stable paint order
  SkinFont font;
  std::optional<SkinColor> foreground, background, foregroundSelected, backgroundSelected,
      borderColor;
  int borderWidth = 0;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool transparent = false;
  bool noWrap = false;
  int itemHeight = 0;                             // list rows, pixels; 0 when the skin gives none
  std::string pixmap;                             // "pixmap" attribute (a picture's file)
  std::string text;                               // "text" attribute (an eLabel's fixed text)
  std::map<std::string, std::string> attributes;  // every attribute, as written
};

struct SkinScreen {
  std::string name;
  std::string title;
  std::string flags;
  bool centerX = false;
  bool centerY = false;
  SkinRect rect;  // position (unless centred) and size
  std::optional<SkinColor> background;
  std::vector<SkinWidget> widgets;  // document order

  // True without "wfNoBorder": the front end draws a frame with the title around the screen.
  bool framed() const { return flags.find("wfNoBorder") == std::string::npos; }
  // The element bound to component `name` (a <widget> with that name), or null.
  const SkinWidget* findWidget(const std::string& name) const;
};

// Parses a skin text. Fails, naming the place, on text that is no XML, on a root that is not a
// <screen>, and on a position, size or colour that cannot be read:
// "skin of graviks: widget 'txt1': bad size '12'".
Result<SkinScreen> parseSkin(const std::string& text);

// The display the screens are laid out on, in skin pixels: 1280x720, or 1920x1080 for a screen
// larger than that; setDesktopSize fixes it (0,0 goes back to the automatic choice).
void setDesktopSize(int width, int height);
SkinRect desktopFor(const SkinScreen& screen);
// The screen's rectangle on `desktop`, centred where the skin says so.
SkinRect placeOnDesktop(const SkinScreen& screen, const SkinRect& desktop);
