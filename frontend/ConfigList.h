#pragma once
// The config list widget ("config") and ConfigListScreen, the screen base that owns one: up and
// down move between rows, left and right change the element of the current row.

#include <string>
#include <vector>

#include "frontend/Screen.h"
#include "frontend/config.h"

class ConfigList : public GUIComponent {
 public:
  explicit ConfigList(std::vector<ConfigListEntry> rows = {}) : rows_(std::move(rows)) {}
  void setList(std::vector<ConfigListEntry> rows);  // cursor back to the first row
  const std::vector<ConfigListEntry>& getList() const { return rows_; }
  const ConfigListEntry* getCurrent() const;  // null while empty
  int getCurrentIndex() const { return index_; }
  void moveToIndex(int index);

  void draw(Canvas& canvas) const override;
  std::string dumpText() const override;  // one row a line: "label: value", cursor ">"
  bool focusable() const override { return true; }
  bool handleKey(Key key) override;  // up/down rows, left/right values

 private:
  std::vector<ConfigListEntry> rows_;
  int index_ = 0;
};

class ConfigListScreen : public Screen {
 public:
  // Registers the "config" list with `rows`.
  ConfigListScreen(Session& session, std::string skin, std::vector<ConfigListEntry> rows = {});
  ConfigList& configList() const { return get<ConfigList>("config"); }
};
