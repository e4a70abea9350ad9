#pragma once
// A screen: its layout (skin text), the components it registers by the names that layout uses,
// its title and its hooks.
//
// The session opens a screen after its constructor has registered everything: the skin is parsed
// then, and a registered GUI component that the skin lacks, or a skin widget name that no
// component has, refuses the screen with an error naming both. onLayoutFinish runs once the skin
// is applied; onShow runs at every show, also when a screen or message box on top of it closes.
//
// close() hands the result to the opener's callback; the screen is taken off the session and
// destroyed on the loop afterwards, never inside the call that closed it, so a method may close
// its own screen and return normally. Destroying a screen destroys its timers with it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/GUIComponent.h"

class Session;
struct SkinScreen;

// What a screen hands back: nothing, a yes/no answer, or a text (a chosen mount folder).
using DialogResult = std::variant<std::monostate, bool, std::string>;

class Screen {
 public:
  Screen(Session& session, std::string skin);
  virtual ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Session& session;

  // Registers a component under `name`, replacing one registered under it before:
  //   add<Label>("key_red", _("Cancel"));
  template <class C, class... Args>
  C& add(const std::string& name, Args&&... args) {
    auto component = std::make_unique<C>(std::forward<Args>(args)...);
    C& ref = *component;
    registerComponent(name, std::move(component));
    return ref;
  }

  // The component registered under `name`, as C. A wrong name or kind is a programming error:
  // it throws std::logic_error naming the screen and the component, which the session reports.
  template <class C>
  C& get(const std::string& name) const {
    if (auto* component = dynamic_cast<C*>(find(name))) return *component;
    throw std::logic_error(screenName() + ": no component '" + name + "' of that kind");
  }
  GUIComponent& operator[](const std::string& name) const { return get<GUIComponent>(name); }
  Component* find(const std::string& name) const;
  // Components in registration order.
  const std::vector<std::pair<std::string, std::unique_ptr<Component>>>& components() const {
    return components_;
  }

  std::vector<std::function<void()>> onShow;
  std::vector<std::function<void()>> onLayoutFinish;
  std::vector<std::function<void()>> onClose;  // before the result goes to the opener

  void close(DialogResult result = {});
  bool closing() const { return closing_; }
  const DialogResult& result() const { return result_; }

  // A message box keeps its countdown behind the title its caller sets.
  virtual void setTitle(std::string title) { title_ = std::move(title); }
  const std::string& getTitle() const { return title_; }
  const std::string& skin() const { return skin_; }
  // The skin's screen name ("graviks"); the class's name when the skin has none.
  std::string screenName() const;

  // The visible focusable component that takes up/down: the first in registration order.
  GUIComponent* focusedComponent() const;

  // A screen without input takes no key at all (a message box with enable_input false).
  void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
  bool inputEnabled() const { return inputEnabled_; }

  // The parsed skin, once the session opened the screen; null before.
  const SkinScreen* layout() const { return layout_.get(); }
  // True while the screen is the top one (between the session's show and its covering or close).
  bool shown() const { return shown_; }

 private:
  friend class Session;
  void registerComponent(const std::string& name, std::unique_ptr<Component> component);
  std::vector<std::pair<std::string, std::unique_ptr<Component>>> components_;
  std::string skin_;
  std::string title_;
  bool closing_ = false;
  bool inputEnabled_ = true;
  bool shown_ = false;
  bool layoutFinished_ = false;
  DialogResult result_;
  std::shared_ptr<const SkinScreen> layout_;
  mutable std::string name_;  // screenName(), found once
};
