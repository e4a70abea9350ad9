#pragma once
// Pictures in the terminal: a colour-key button picture ("red.png", "green-fs8.png") fills its box
// in that colour, so that the key legend over it shows in its key's colour; any other picture
// (backgrounds, step pictures, arrows) leaves its box as it is.

#include <string>

class Canvas;

void drawPicture(Canvas& canvas, const std::string& path);
