#include "frontend/PictureDrawing.h"

#include "frontend/Canvas.h"

namespace {

std::optional<SkinColor> keyColour(const std::string& base) {
  struct Named {
    const char* word;
    SkinColor colour;
  };
  static const Named kKeys[] = {
      {"red", {0, 0xa9, 0x30, 0x2e}},
      {"green", {0, 0x19, 0x81, 0x32}},
      {"yellow", {0, 0xcc, 0xaa, 0x00}},
      {"blue", {0, 0x49, 0x6e, 0xd5}},
  };
  for (const auto& key : kKeys) {
    if (base.rfind(key.word, 0) == 0) return key.colour;
  }
  return std::nullopt;
}

}  // namespace

void drawPicture(Canvas& canvas, const std::string& path) {
  if (path.empty() || canvas.box().empty()) return;
  if (auto colour = keyColour(path.substr(path.rfind('/') + 1))) canvas.fill(canvas.box(), colour);
}
