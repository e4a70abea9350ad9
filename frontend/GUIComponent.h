#pragma once
// What a screen registers under a name: GUI components that its skin places, and others (action
// maps) that the skin never names.

#include <string>

class Screen;
class Canvas;       // the character grid a screen is drawn into (frontend/Canvas.h)
struct SkinWidget;  // a widget element of a parsed skin (frontend/Skin.h)
enum class Key;

class Component {
 public:
  virtual ~Component() = default;
  // Called when the screen that holds the component is made the top screen or leaves it.
  virtual void execBegin() {}
  virtual void execEnd() {}
};

class GUIComponent : public Component {
 public:
  void show() { visible_ = true; }
  void hide() { visible_ = false; }
  bool visible() const { return visible_; }

  // The skin element that places this component; set when the screen opens.
  void applySkin(const SkinWidget& element) { skin_ = &element; }
  const SkinWidget* skinWidget() const { return skin_; }

  // Draws the component into its box of the canvas (already scaled from skin pixels).
  virtual void draw(Canvas& canvas) const = 0;
  // The component's text as a scenario expects it ("expect widget texto ..."): a label's text,
  // a list's rows one per line with the selected one marked.
  virtual std::string dumpText() const = 0;
  // Lists take up/down (and page keys) when they are the screen's focused component; the key
  // still goes to the screen's action maps too. True when the key moved something.
  virtual bool focusable() const { return false; }
  virtual bool handleKey(Key) { return false; }

 private:
  bool visible_ = true;
  const SkinWidget* skin_ = nullptr;
};
