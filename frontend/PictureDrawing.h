#pragma once
// Pictures in the terminal: a colour-key button picture ("red.png", "green-fs8.png") fills its box
// in that colour; any other picture shows, when asked and when its box is wide enough, its file
// name in brackets ("[flecha-fs8]"). Fixed background art of a skin shows nothing.

#include <string>

class Canvas;

enum class PictureLabel { Named, Hidden };

void drawPicture(Canvas& canvas, const std::string& path, PictureLabel label);
