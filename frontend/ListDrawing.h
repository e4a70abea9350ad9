#pragma once
// What the list widgets share: their cursor moves, and their drawing: rows of one or more cells
// each (from the skin's itemHeight), scrolled a page at a time so that the selected row is in
// view, the selected row marked with "> " and drawn in the skin's selection colours.

#include <string>
#include <vector>

class Canvas;
struct SkinWidget;
enum class Key;

// A cursor `index` kept inside a list of `count` rows (0 for an empty list).
int clampedIndex(int index, int count);
// Where a list's cursor goes on `key`: up/down a row, left/right a page of `page` rows, never
// past either end; -1 for a key that does not move a list cursor.
int cursorAfter(Key key, int index, int count, int page);

// `selected` -1 marks no row (a list without a cursor, such as the FIFO list); `marked` false
// leaves out the "> " gutter as well.
void drawListRows(Canvas& canvas, const SkinWidget* element, const std::vector<std::string>& rows,
                  int selected, bool marked = true);
// A list's row height in skin pixels: the skin's itemHeight, else its font size and a small gap.
int listRowPixels(const SkinWidget* element);
// The rows a list shows at once in skin pixels (its height over its row height), at least one.
int listPageRows(const SkinWidget* element);
// Lines "> row" for the selected row and "  row" for the others, for dumpText.
std::string listDump(const std::vector<std::string>& rows, int selected);
