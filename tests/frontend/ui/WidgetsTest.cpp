// The widgets' own behaviour: what the FIFO list keeps, what the check list answers, how a
// config row changes its value and where a long text's pages end.
#include <gtest/gtest.h>

#include "frontend/Canvas.h"
#include "frontend/ConfigList.h"
#include "frontend/FIFOList.h"
#include "frontend/Keys.h"
#include "frontend/ScrollLabel.h"
#include "frontend/SelectionList.h"

namespace {

// List widgets are driven directly, without a session or a screen: rows are added, keys or methods
// change the state, and the getters or the drawn text show the result. Key handling works on the
// current row, so the tests move the cursor before they change a value. The long text is drawn on
// a small canvas, which makes its page limits easy to count.
TEST(FIFOList, KeepsTheNewestRowsUpToItsLimit) {
  FIFOList errors(2);
  errors.addItem("enigma2-plugin-a");
  errors.addItem("enigma2-plugin-b");
  errors.addItem("enigma2-plugin-c");
  EXPECT_EQ(errors.getItems(), (std::vector<std::string>{"enigma2-plugin-b", "enigma2-plugin-c"}));
  // Lowering the limit drops the oldest rows at once, without waiting for the next addItem.
  errors.setLimit(1);
  EXPECT_EQ(errors.getItems(), (std::vector<std::string>{"enigma2-plugin-c"}));
  // Zero means no limit: the one row left plus 50 new ones makes 51.
  errors.setLimit(0);
  for (int i = 0; i < 50; ++i) errors.addItem("x");
  EXPECT_EQ(errors.getItems().size(), 51u);
}

TEST(SelectionList, TogglesAndAnswersTheCheckedEntriesInOrder) {
  SelectionList list;
  list.addSelection("Plugin A", "a", 0);
  // The last argument leaves B unchecked; A and C start checked without it.
  list.addSelection("Plugin B", "b", 1, false);
  list.addSelection("Plugin C", "c", 2);
  list.moveToIndex(2);
  list.toggleSelection();  // C off
  auto values = [&] {
    std::vector<std::string> out;
    for (const auto& entry : list.getSelectionsList()) out.push_back(entry.value);
    return out;
  };
  EXPECT_EQ(values(), (std::vector<std::string>{"a"}));
  list.toggleAllSelection();  // every entry flips: A off, B on, C on
  EXPECT_EQ(values(), (std::vector<std::string>{"b", "c"}));
  EXPECT_FALSE(list.handleKey(Key::Down));  // already on the last entry
  SelectionList empty;
  // With no entries there is no current one, and the toggle must leave the list empty.
  empty.toggleSelection();
  EXPECT_TRUE(empty.getSelectionsList().empty());
}

TEST(ConfigList, LeftAndRightChangeTheCurrentRowsValue) {
  ConfigYesNo picons(true);
  ConfigSelection source({{"tolbox/tb4k/", "USB folder"}, {"online", "Online flashing"}},
                         "tolbox/tb4k/");
  ConfigList list(
      {getConfigListEntry("Include picons files", picons), getConfigListEntry("Image", source)});
  EXPECT_TRUE(list.handleKey(Key::Right));
  EXPECT_FALSE(picons.value());
  EXPECT_TRUE(list.handleKey(Key::Down));
  EXPECT_TRUE(list.handleKey(Key::Right));
  EXPECT_EQ(source.value(), "online");
  // The text reads the config values as they are now, and "> " marks the current row.
  EXPECT_EQ(list.dumpText(), "  Include picons files: no\n> Image: Online flashing");
}

TEST(ScrollLabel, PagesStopAtTheLastPage) {
  ScrollLabel help;
  std::string text;
  for (int i = 1; i <= 7; ++i) text += "line " + std::to_string(i) + "\n";
  help.setText(text);
  Canvas canvas(20, 3);
  help.draw(canvas);  // three lines a page: pages 0, 1, 2
  help.pageDown();
  help.pageDown();
  // Seven lines make pages of 3, 3 and 1, so this third step has nowhere to go and page 2 stays.
  help.pageDown();
  EXPECT_EQ(help.currentPage(), 2);
  canvas.clear();
  help.draw(canvas);
  EXPECT_EQ(canvas.rows()[0].substr(0, 6), "line 7");
  help.pageUp();
  EXPECT_EQ(help.currentPage(), 1);
  // A new text starts at its first page, whatever page the old one was on.
  help.setText("short");
  EXPECT_EQ(help.currentPage(), 0);
}

}  // namespace
