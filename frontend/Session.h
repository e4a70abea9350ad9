#pragma once
// The front-end session: the stack of open dialogs. Keys reach the topmost one only.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/Result.h"
#include "frontend/Screen.h"

using DialogCallback = std::function<void(const DialogResult&)>;

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Constructs S(session, args...) and opens it on top: session.open<graviks>(). Fails, with the
  // screen destroyed and nothing shown, when its skin does not fit its components.
  template <class S, class... Args>
  Result<S*> open(Args&&... args) {
    return openWithCallback<S>(DialogCallback{}, std::forward<Args>(args)...);
  }
  // The same, and `callback` gets the close result: session.openWithCallback<MessageBox>(cb, ...).
  template <class S, class... Args>
  Result<S*> openWithCallback(DialogCallback callback, Args&&... args) {
    std::unique_ptr<Screen> screen;
    try {
      screen = std::make_unique<S>(*this, std::forward<Args>(args)...);
    } catch (const std::exception& error) {
      // A constructor that asks for a component it never registered (Screen::get).
      return reportFailedOpen(error.what());
    }
    return typed<S>(openScreen(std::move(screen), std::move(callback)));
  }
  // For screens made elsewhere (a factory of another plugin's module).
  Result<Screen*> openScreen(std::unique_ptr<Screen> screen, DialogCallback callback = {});

  Screen* current() const;               // the topmost dialog, or null
  std::vector<Screen*> dialogs() const;  // bottom first

  // The front end's key entry: maps the key through the top dialog's action maps (and its
  // focused list). Returns false when nothing took the key.
  bool keyPressed(Key key);

 private:
  template <class S>
  static Result<S*> typed(Result<Screen*> opened) {
    if (!opened) return opened.error();
    return static_cast<S*>(opened.value());
  }
  friend class Screen;
  void screenClosed(Screen& screen);
  void show(Screen& screen);
  // Logs `what` and returns it as the error of a screen that could not be opened.
  static Error reportFailedOpen(const std::string& what);
  struct State;
  std::unique_ptr<State> state_;
};
