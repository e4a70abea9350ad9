#include "restore/keys.h"

namespace plugin {

KeyAction keyAction(RestoreKey key, const KeyState& state) {
  using K = RestoreKey;
  using A = KeyAction;
  if (state.incompatible) {
    switch (key) {
      case K::Red:
        return A::CloseNow;
      case K::Green:
      case K::Ok:
        return A::Start;
      case K::Blue:
        return A::Refresh;
      default:
        return A::Nothing;
    }
  }
  const bool countdown = state.paso == -1 && !state.stopped;
  const bool packageList = state.paso == 5 && !state.installing && !state.stopped;
  switch (key) {
    case K::Red:
      if (state.paso == 5 && state.installing) return A::Nothing;
      return packageList ? A::ToggleAll : A::AskExit;
    case K::Green:
      return countdown || packageList ? A::Start : A::Nothing;
    case K::Ok:
      if (packageList) return A::Toggle;
      return countdown ? A::Start : A::Nothing;
    case K::Exit:
      return state.paso == 5 && state.installing ? A::Skip : A::Nothing;
    case K::Yellow:
      return countdown || packageList ? A::StopCountdown : A::Nothing;
    case K::Blue:
      return countdown || packageList ? A::RefreshAndStop : A::Refresh;
  }
  return A::Nothing;
}

}  // namespace plugin
