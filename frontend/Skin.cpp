#include "frontend/Skin.h"

#include <charconv>
#include <pugixml.hpp>

namespace {

int desktopWidth = 0;
int desktopHeight = 0;

const std::map<std::string, SkinColor>& namedColors() {
  static const std::map<std::string, SkinColor> colors{
      {"background", {0x00, 0x18, 0x18, 0x28}}, {"black", {0x00, 0x00, 0x00, 0x00}},
      {"white", {0x00, 0xff, 0xff, 0xff}},      {"grey", {0x00, 0x80, 0x80, 0x80}},
      {"gray", {0x00, 0x80, 0x80, 0x80}},       {"red", {0x00, 0xff, 0x00, 0x00}},
      {"green", {0x00, 0x00, 0xc0, 0x00}},      {"yellow", {0x00, 0xff, 0xff, 0x00}},
      {"blue", {0x00, 0x00, 0x40, 0xff}},       {"transparent", {0xff, 0x00, 0x00, 0x00}},
      {"foreground", {0x00, 0xff, 0xff, 0xff}},
  };
  return colors;
}

std::optional<int> parseInt(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "a,b" into two numbers; `center` allows the word "center" for either.
struct Pair {
  int a = 0;
  int b = 0;
  bool centerA = false;
  bool centerB = false;
};
std::optional<Pair> parsePair(const std::string& text, bool center) {
  auto comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  Pair pair;
  auto part = [&](const std::string& piece, int& value, bool& centred) {
    if (center && piece == "center") {
      centred = true;
      return true;
    }
    auto number = parseInt(piece);
    if (!number) return false;
    value = *number;
    return true;
  };
  if (!part(text.substr(0, comma), pair.a, pair.centerA)) return std::nullopt;
  if (!part(text.substr(comma + 1), pair.b, pair.centerB)) return std::nullopt;
  return pair;
}

std::string describe(const SkinWidget& widget) {
  const char* tag = widget.kind == SkinWidget::Widget    ? "widget"
                    : widget.kind == SkinWidget::Picture ? "ePixmap"
                                                         : "eLabel";
  if (!widget.name.empty()) return std::string(tag) + " '" + widget.name + "'";
  if (!widget.source.empty()) return std::string(tag) + " source '" + widget.source + "'";
  return std::string(tag) + " " + std::to_string(widget.order + 1);
}

Result<void> readElement(const pugi::xml_node& node, SkinWidget& widget) {
  for (const auto& attribute : node.attributes()) {
    widget.attributes[attribute.name()] = attribute.value();
  }
  auto attr = [&](const char* name) -> std::optional<std::string> {
    auto it = widget.attributes.find(name);
    if (it == widget.attributes.end()) return std::nullopt;
    return it->second;
  };
  auto fail = [&](const std::string& what, const std::string& value) {
    return Error{describe(widget) + ": bad " + what + " '" + value + "'"};
  };
  widget.name = attr("name").value_or("");
  widget.source = attr("source").value_or("");
  widget.render = attr("render").value_or("");
  if (auto position = attr("position")) {
    auto pair = parsePair(*position, false);
    if (!pair) return fail("position", *position);
    widget.rect.x = pair->a;
    widget.rect.y = pair->b;
  }
  if (auto size = attr("size")) {
    auto pair = parsePair(*size, false);
    if (!pair || pair->a < 0 || pair->b < 0) return fail("size", *size);
    widget.rect.width = pair->a;
    widget.rect.height = pair->b;
  }
  if (auto z = attr("zPosition")) {
    auto number = parseInt(*z);
    if (!number) return fail("zPosition", *z);
    widget.zPosition = *number;
  }
  if (auto font = attr("font")) {
    auto semicolon = font->find(';');
    auto size =
        semicolon == std::string::npos ? std::nullopt : parseInt(font->substr(semicolon + 1));
    if (!size || *size <= 0) return fail("font", *font);
    widget.font = SkinFont{font->substr(0, semicolon), *size};
  }
  struct ColorAttribute {
    const char* name;
    std::optional<SkinColor> SkinWidget::*field;
  };
  static const ColorAttribute colorAttributes[] = {
      {"foregroundColor", &SkinWidget::foreground},
      {"backgroundColor", &SkinWidget::background},
      {"foregroundColorSelected", &SkinWidget::foregroundSelected},
      {"backgroundColorSelected", &SkinWidget::backgroundSelected},
      {"borderColor", &SkinWidget::borderColor},
  };
  for (const auto& color : colorAttributes) {
    if (auto text = attr(color.name)) {
      auto parsed = parseSkinColor(*text);
      if (!parsed) return fail(color.name, *text);
      widget.*color.field = *parsed;
    }
  }
  auto number = [&](const char* name, int& field) -> Result<void> {
    if (auto text = attr(name)) {
      auto parsed = parseInt(*text);
      if (!parsed || *parsed < 0) return fail(name, *text);
      field = *parsed;
    }
    return {};
  };
  if (auto done = number("borderWidth", widget.borderWidth); !done) return done.error();
  if (auto done = number("itemHeight", widget.itemHeight); !done) return done.error();
  if (auto halign = attr("halign")) {
    widget.halign = *halign == "center"  ? HAlign::Center
                    : *halign == "right" ? HAlign::Right
                                         : HAlign::Left;
  }
  if (auto valign = attr("valign")) {
    widget.valign = *valign == "center"   ? VAlign::Center
                    : *valign == "bottom" ? VAlign::Bottom
                                          : VAlign::Top;
  }
  widget.transparent = attr("transparent").value_or("0") == "1";
  widget.noWrap = attr("noWrap").value_or("0") == "1";
  widget.pixmap = attr("pixmap").value_or("");
  widget.text = attr("text").value_or("");
  if (auto convert = node.child("convert")) {
    widget.convertType = convert.attribute("type").value();
    widget.convertArgument = convert.child_value();
  }
  return {};
}

}  // namespace

Result<SkinColor> parseSkinColor(const std::string& text) {
  if (!text.empty() && text[0] == '#') {
    if (text.size() != 9 && text.size() != 7) return Error{"bad colour '" + text + "'"};
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) {
      return Error{"bad colour '" + text + "'"};
    }
    return SkinColor{static_cast<uint8_t>(text.size() == 9 ? value >> 24 : 0),
                     static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                     static_cast<uint8_t>(value)};
  }
  auto it = namedColors().find(text);
  if (it == namedColors().end()) return Error{"bad colour '" + text + "'"};
  return it->second;
}

const SkinWidget* SkinScreen::findWidget(const std::string& widgetName) const {
  for (const auto& widget : widgets) {
    if (widget.kind == SkinWidget::Widget && widget.name == widgetName) return &widget;
  }
  return nullptr;
}

Result<SkinScreen> parseSkin(const std::string& text) {
  pugi::xml_document document;
  auto parsed = document.load_string(text.c_str());
  if (!parsed) {
    return Error{"skin: " + std::string(parsed.description()) + " at offset " +
                 std::to_string(parsed.offset)};
  }
  auto root = document.child("screen");
  if (!root) return Error{"skin: no <screen> element"};
  SkinScreen screen;
  screen.name = root.attribute("name").value();
  screen.title = root.attribute("title").value();
  screen.flags = root.attribute("flags").value();
  std::string where = "skin of " + (screen.name.empty() ? std::string("screen") : screen.name);
  if (auto position = root.attribute("position")) {
    auto pair = parsePair(position.value(), true);
    if (!pair) return Error{where + ": bad position '" + position.value() + "'"};
    screen.rect.x = pair->a;
    screen.rect.y = pair->b;
    screen.centerX = pair->centerA;
    screen.centerY = pair->centerB;
  }
  if (auto size = root.attribute("size")) {
    auto pair = parsePair(size.value(), false);
    if (!pair || pair->a <= 0 || pair->b <= 0) {
      return Error{where + ": bad size '" + size.value() + "'"};
    }
    screen.rect.width = pair->a;
    screen.rect.height = pair->b;
  } else {
    screen.rect.width = 1280;
    screen.rect.height = 720;
  }
  if (auto background = root.attribute("backgroundColor")) {
    auto color = parseSkinColor(background.value());
    if (!color) return Error{where + ": " + color.error().message};
    screen.background = *color;
  }
  int order = 0;
  for (const auto& node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    std::string tag = node.name();
    SkinWidget widget;
    if (tag == "widget") {
      widget.kind = SkinWidget::Widget;
    } else if (tag == "ePixmap") {
      widget.kind = SkinWidget::Picture;
    } else if (tag == "eLabel") {
      widget.kind = SkinWidget::FixedLabel;
    } else {
      return Error{where + ": unknown element <" + tag + ">"};
    }
    widget.order = order++;
    if (auto done = readElement(node, widget); !done) {
      return Error{where + ": " + done.error().message};
    }
    if (widget.kind == SkinWidget::Widget && widget.name.empty() && widget.source.empty()) {
      return Error{where + ": " + describe(widget) + " has neither name nor source"};
    }
    if (!widget.name.empty() && widget.kind == SkinWidget::Widget &&
        screen.findWidget(widget.name)) {
      return Error{where + ": widget '" + widget.name + "' stands twice"};
    }
    screen.widgets.push_back(std::move(widget));
  }
  return screen;
}

void setDesktopSize(int width, int height) {
  desktopWidth = width;
  desktopHeight = height;
}

SkinRect desktopFor(const SkinScreen& screen) {
  if (desktopWidth > 0 && desktopHeight > 0) return {0, 0, desktopWidth, desktopHeight};
  if (screen.rect.x + screen.rect.width > 1280 || screen.rect.y + screen.rect.height > 720) {
    return {0, 0, 1920, 1080};
  }
  return {0, 0, 1280, 720};
}

SkinRect placeOnDesktop(const SkinScreen& screen, const SkinRect& desktop) {
  SkinRect placed = screen.rect;
  if (screen.centerX) placed.x = (desktop.width - placed.width) / 2;
  if (screen.centerY) placed.y = (desktop.height - placed.height) / 2;
  return placed;
}
