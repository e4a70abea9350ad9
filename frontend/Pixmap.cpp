#include "frontend/Pixmap.h"

#include "frontend/Canvas.h"
#include "frontend/PictureDrawing.h"

std::string Pixmap::pixmapPath() const {
  if (!path_.empty()) return path_;
  if (const SkinWidget* element = skinWidget()) return element->pixmap;
  return "";
}

void Pixmap::draw(Canvas& canvas) const {
  drawPicture(canvas, pixmapPath());
}
