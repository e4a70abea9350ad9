#pragma once
// A picture. Drawn in the terminal as its file name in its box; the picture comes from the
// skin's "pixmap" attribute or from setPixmapFromFile.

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
