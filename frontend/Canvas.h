#pragma once
// A character grid with colours: what a screen is drawn into, for the terminal and for the
// plain-text dump alike. Each cell holds one character (a UTF-8 code point) and its colours.
//
// Components draw into the canvas's current box (set by the painter to the component's place,
// already scaled from skin pixels to cells) with the style of their skin element. The canvas
// remembers every text it drew, with its wrapped lines joined again, so that a scenario can look
// for a sentence that a narrow box broke over several rows.

#include <optional>
#include <string>
#include <vector>

#include "frontend/Skin.h"

struct CanvasRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

struct Cell {
  std::string glyph = " ";
  std::optional<SkinColor> foreground;  // none: the terminal's default
  std::optional<SkinColor> background;
  bool bold = false;
  bool operator==(const Cell&) const = default;
};

// How a text is laid out in its box; made from a skin element with textStyle().
struct TextStyle {
  std::optional<SkinColor> foreground;
  std::optional<SkinColor> background;  // filled unless transparent
  bool transparent = true;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool noWrap = false;
  bool bold = false;
};
TextStyle textStyle(const SkinWidget* element);

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  void clear();

  // The box components draw into, clipped to the grid; the size of a skin pixel row in cells
  // (lists turn their itemHeight into rows with it).
  void setBox(CanvasRect box);
  const CanvasRect& box() const { return box_; }
  void setPixelsPerRow(double pixels) { pixelsPerRow_ = pixels; }
  // Rows of `pixels` skin pixels, at least one.
  int rowsFor(int pixels) const;

  const Cell& at(int x, int y) const { return cells_[y * width_ + x]; }
  // The same size and the same cells (glyphs and colours), whatever was drawn to get there.
  bool sameCells(const Canvas& other) const {
    return width_ == other.width_ && height_ == other.height_ && cells_ == other.cells_;
  }
  // Writes one code point; outside the grid or the clip it is dropped.
  void put(int x, int y, const std::string& glyph, const TextStyle& style);
  void fill(CanvasRect rect, std::optional<SkinColor> background);
  // A frame one cell outside `inner`, with `title` in its top edge.
  void frame(CanvasRect inner, const std::string& title);
  // A line of `glyph` across the box: a rule.
  void rule(CanvasRect rect, const std::string& glyph);

  // Lays `text` out in the current box: words wrapped at the box's width ("\n" breaks a line),
  // one line when noWrap, aligned as the style says, the lines that do not fit dropped. The rows
  // it writes are cleared across the box first (a text over a rule hides the rule). Returns
  // the lines drawn. The drawn text is remembered (see drawnTexts).
  std::vector<std::string> drawText(const std::string& text, const TextStyle& style);
  // One line at row `row` of the current box, clipped to it; `style` colours the whole row when
  // not transparent. Remembered like a text.
  void drawLine(int row, const std::string& line, const TextStyle& style);

  // Every text drawn since clear(), its drawn lines joined by one blank.
  const std::vector<std::string>& drawnTexts() const { return drawnTexts_; }

  // The grid as text: one line a row, trailing blanks trimmed.
  std::string toString() const;
  std::vector<std::string> rows() const;

 private:
  int width_;
  int height_;
  std::vector<Cell> cells_;
  CanvasRect box_;
  double pixelsPerRow_ = 20;
  std::vector<std::string> drawnTexts_;
};

// Splits UTF-8 text into code points (a malformed byte is one code point of its own).
std::vector<std::string> codePoints(const std::string& text);
// Wraps `text` into lines of at most `width` code points, at blanks where it can.
std::vector<std::string> wrapText(const std::string& text, int width, bool noWrap);
