#pragma once
// A picture. In the terminal a colour-key button picture fills its box in its colour and any
// other shows its file name in brackets ("[flecha-fs8]") when the box is wide enough; the picture
// comes from the skin's "pixmap" attribute or from setPixmapFromFile.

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
