#pragma once
// A picture, from the skin's "pixmap" attribute or from setPixmapFromFile. The terminal draws
// only colour-key button pictures (frontend/PictureDrawing.h); a scenario reads the file path.

#include <string>

#include "frontend/GUIComponent.h"

class Pixmap : public GUIComponent {
 public:
  void setPixmapFromFile(std::string path) { path_ = std::move(path); }
  // The file shown: the one set, else the skin's, else "".
  std::string pixmapPath() const;

  void draw(Canvas& canvas) const override;
  std::string dumpText() const override { return pixmapPath(); }

 private:
  std::string path_;
};
