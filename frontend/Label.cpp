#include "frontend/Label.h"

#include "frontend/Canvas.h"

void Label::draw(Canvas& canvas) const {
  TextStyle style = textStyle(skinWidget());
  // A key legend is a transparent label framed in its key's colour: in the terminal the frame
  // colour fills the box, so that the legend shows in its colour.
  if (const SkinWidget* element = skinWidget();
      element && element->transparent && element->borderColor && element->borderWidth > 0) {
    style.background = element->borderColor;
    style.transparent = false;
  }
  canvas.drawText(text_, style);
}
