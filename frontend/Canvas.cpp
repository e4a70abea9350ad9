#include "frontend/Canvas.h"

#include <algorithm>
#include <cmath>

std::vector<std::string> codePoints(const std::string& text) {
  std::vector<std::string> points;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xe  ? 3
                    : (lead >> 3) == 0x1e ? 4
                                          : 1;
    if (i + length > text.size()) length = 1;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
        length = 1;
        break;
      }
    }
    points.push_back(text.substr(i, length));
    i += length;
  }
  return points;
}

namespace {

std::string join(const std::vector<std::string>& points, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < points.size(); ++i) out += points[i];
  return out;
}

// Wraps one paragraph (no "\n") into lines of at most `width` code points.
void wrapParagraph(const std::vector<std::string>& points, int width,
                   std::vector<std::string>& lines) {
  size_t start = 0;
  const size_t n = points.size();
  const size_t w = static_cast<size_t>(width);
  if (n == 0) {
    lines.emplace_back();
    return;
  }
  while (start < n) {
    if (n - start <= w) {
      lines.push_back(join(points, start, n));
      return;
    }
    // The last blank within the width ends the line; none: the word is cut.
    size_t cut = std::string::npos;
    for (size_t i = start + w; i > start; --i) {
      if (points[i] == " ") {
        cut = i;
        break;
      }
    }
    if (cut == std::string::npos) {
      lines.push_back(join(points, start, start + w));
      start += w;
    } else {
      lines.push_back(join(points, start, cut));
      start = cut + 1;
    }
    while (start < n && points[start] == " ") ++start;
  }
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, int width, bool noWrap) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  std::vector<std::string> paragraph;
  auto flush = [&] {
    if (noWrap) {
      lines.push_back(join(paragraph, 0, static_cast<size_t>(width)));
    } else {
      wrapParagraph(paragraph, width, lines);
    }
    paragraph.clear();
  };
  for (auto& point : codePoints(text)) {
    if (point == "\n") {
      flush();
      if (noWrap) return lines;
    } else if (point == "\t") {
      paragraph.push_back(" ");
    } else if (point != "\r") {
      paragraph.push_back(std::move(point));
    }
  }
  flush();
  return lines;
}

TextStyle textStyle(const SkinWidget* element) {
  TextStyle style;
  if (!element) return style;
  style.foreground = element->foreground;
  style.background = element->background;
  style.transparent = element->transparent || !element->background;
  style.halign = element->halign;
  style.valign = element->valign;
  style.noWrap = element->noWrap;
  return style;
}

Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      cells_(static_cast<size_t>(width_ * height_)) {
  box_ = {0, 0, width_, height_};
}

void Canvas::clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{});
  drawnTexts_.clear();
  box_ = {0, 0, width_, height_};
}

void Canvas::setBox(CanvasRect box) {
  int x1 = std::clamp(box.x, 0, width_);
  int y1 = std::clamp(box.y, 0, height_);
  int x2 = std::clamp(box.x + box.width, 0, width_);
  int y2 = std::clamp(box.y + box.height, 0, height_);
  box_ = {x1, y1, x2 - x1, y2 - y1};
}

int Canvas::rowsFor(int pixels) const {
  if (pixelsPerRow_ <= 0) return 1;
  return std::max(1, static_cast<int>(std::lround(pixels / pixelsPerRow_)));
}

void Canvas::put(int x, int y, const std::string& glyph, const TextStyle& style) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Cell& cell = cells_[y * width_ + x];
  cell.glyph = glyph;
  if (style.foreground) cell.foreground = style.foreground;
  if (!style.transparent && style.background) cell.background = style.background;
  cell.bold = style.bold;
}

void Canvas::fill(CanvasRect rect, std::optional<SkinColor> background) {
  for (int y = std::max(0, rect.y); y < std::min(height_, rect.y + rect.height); ++y) {
    for (int x = std::max(0, rect.x); x < std::min(width_, rect.x + rect.width); ++x) {
      Cell& cell = cells_[y * width_ + x];
      cell.glyph = " ";
      cell.background = background;
    }
  }
}

void Canvas::frame(CanvasRect inner, const std::string& title) {
  TextStyle style;
  style.bold = true;
  int left = inner.x - 1;
  int right = inner.x + inner.width;
  int top = inner.y - 1;
  int bottom = inner.y + inner.height;
  for (int x = left + 1; x < right; ++x) {
    put(x, top, "─", style);
    put(x, bottom, "─", style);
  }
  for (int y = top + 1; y < bottom; ++y) {
    put(left, y, "│", style);
    put(right, y, "│", style);
  }
  put(left, top, "┌", style);
  put(right, top, "┐", style);
  put(left, bottom, "└", style);
  put(right, bottom, "┘", style);
  if (!title.empty() && inner.width > 4) {
    auto points = codePoints(" " + title + " ");
    int x = left + 2;
    for (size_t i = 0; i < points.size() && x < right - 1; ++i, ++x) put(x, top, points[i], style);
    drawnTexts_.push_back(title);
  }
}

void Canvas::rule(CanvasRect rect, const std::string& glyph) {
  TextStyle style;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) put(x, y, glyph, style);
  }
}

std::vector<std::string> Canvas::drawText(const std::string& text, const TextStyle& style) {
  if (box_.empty()) return {};
  if (!style.transparent && style.background) fill(box_, style.background);
  auto lines = wrapText(text, box_.width, style.noWrap);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (static_cast<int>(lines.size()) > box_.height) lines.resize(static_cast<size_t>(box_.height));
  int top = 0;
  int spare = box_.height - static_cast<int>(lines.size());
  if (style.valign == VAlign::Center) top = spare / 2;
  if (style.valign == VAlign::Bottom) top = spare;
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto points = codePoints(lines[i]);
    int length = static_cast<int>(points.size());
    // The row belongs to this text: what lower elements left in it (a rule, another text)
    // goes, their colours stay.
    int y = box_.y + top + static_cast<int>(i);
    for (int k = 0; k < box_.width; ++k) cells_[y * width_ + box_.x + k].glyph = " ";
    int x = 0;
    if (style.halign == HAlign::Center) x = (box_.width - length) / 2;
    if (style.halign == HAlign::Right) x = box_.width - length;
    for (int k = 0; k < length; ++k) {
      put(box_.x + x + k, box_.y + top + static_cast<int>(i), points[static_cast<size_t>(k)],
          style);
    }
    if (!joined.empty()) joined += ' ';
    joined += lines[i];
  }
  if (!joined.empty()) drawnTexts_.push_back(joined);
  return lines;
}

void Canvas::drawLine(int row, const std::string& line, const TextStyle& style) {
  if (row < 0 || row >= box_.height) return;
  int y = box_.y + row;
  if (!style.transparent && style.background) fill({box_.x, y, box_.width, 1}, style.background);
  auto points = codePoints(line);
  int length = std::min(static_cast<int>(points.size()), box_.width);
  for (int k = 0; k < length; ++k) put(box_.x + k, y, points[static_cast<size_t>(k)], style);
  for (int k = length; k < box_.width && !style.transparent; ++k) put(box_.x + k, y, " ", style);
  std::string drawn;
  for (int k = 0; k < length; ++k) drawn += points[static_cast<size_t>(k)];
  if (!drawn.empty()) drawnTexts_.push_back(drawn);
}

std::vector<std::string> Canvas::rows() const {
  std::vector<std::string> out;
  for (int y = 0; y < height_; ++y) {
    std::string row;
    int lastVisible = -1;
    for (int x = 0; x < width_; ++x) {
      if (at(x, y).glyph != " ") lastVisible = x;
    }
    for (int x = 0; x <= lastVisible; ++x) row += at(x, y).glyph;
    out.push_back(std::move(row));
  }
  return out;
}

std::string Canvas::toString() const {
  std::string out;
  for (const auto& row : rows()) {
    out += row;
    out += '\n';
  }
  return out;
}
