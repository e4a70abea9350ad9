#include "frontend/ConfigList.h"

#include <algorithm>

#include "frontend/Canvas.h"
#include "frontend/Keys.h"
#include "frontend/ListDrawing.h"

namespace {

std::string valueOf(const ConfigListEntry& entry) {
  return entry.element ? entry.element->getText() : "";
}

}  // namespace

void ConfigList::setList(std::vector<ConfigListEntry> rows) {
  rows_ = std::move(rows);
  index_ = 0;
}

const ConfigListEntry* ConfigList::getCurrent() const {
  if (index_ < 0 || index_ >= static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<size_t>(index_)];
}

void ConfigList::moveToIndex(int index) {
  index_ = clampedIndex(index, static_cast<int>(rows_.size()));
}

bool ConfigList::handleKey(Key key) {
  switch (key) {
    case Key::Up:
    case Key::Down: {
      int next = cursorAfter(key, index_, static_cast<int>(rows_.size()), 1);
      if (next == index_) return false;
      index_ = next;
      return true;
    }
    case Key::Left:
    case Key::Right: {
      const ConfigListEntry* entry = getCurrent();
      if (!entry || !entry->element) return false;
      std::string was = entry->element->toString();
      entry->element->handleKey(key == Key::Left ? ConfigKey::Left : ConfigKey::Right);
      return entry->element->toString() != was;
    }
    default:
      return false;
  }
}

// Each row: the label at the left, the value at the right of the box, "< value >".
void ConfigList::draw(Canvas& canvas) const {
  const int width = std::max(0, canvas.box().width - 2);
  std::vector<std::string> lines;
  for (const auto& entry : rows_) {
    std::string value = "< " + valueOf(entry) + " >";
    auto label = codePoints(entry.label);
    int valueLength = static_cast<int>(codePoints(value).size());
    // A label too long for the row is cut so that the value stays in view.
    int room = std::max(0, width - valueLength - 1);
    std::string shown;
    if (static_cast<int>(label.size()) > room) {
      for (int i = 0; i + 1 < room; ++i) shown += label[static_cast<size_t>(i)];
      if (room > 0) shown += "…";
    } else {
      for (const auto& point : label) shown += point;
    }
    int gap = std::max(1, width - static_cast<int>(codePoints(shown).size()) - valueLength);
    lines.push_back(shown + std::string(static_cast<size_t>(gap), ' ') + value);
  }
  drawListRows(canvas, skinWidget(), lines, index_);
}

std::string ConfigList::dumpText() const {
  std::vector<std::string> lines;
  for (const auto& entry : rows_) lines.push_back(entry.label + ": " + valueOf(entry));
  return listDump(lines, index_);
}

ConfigListScreen::ConfigListScreen(Session& owner, std::string skin,
                                   std::vector<ConfigListEntry> rows)
    : Screen(owner, std::move(skin)) {
  add<ConfigList>("config", std::move(rows));
}
