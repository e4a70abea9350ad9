#include "frontend/Session.h"

#include <algorithm>

#include "frontend/ActionMap.h"
#include "frontend/Log.h"
#include "frontend/MainLoop.h"
#include "frontend/Skin.h"

namespace {

// Runs a screen's hook; a hook that throws (a component asked for by a wrong name) is reported
// to the log and the screen carries on, as the real front end reports a failing hook.
void runGuarded(const Screen& screen, const std::function<void()>& hook) {
  try {
    hook();
  } catch (const std::exception& error) {
    std::string what = error.what();
    std::string name = screen.screenName() + ": ";
    frontendLog(what.rfind(name, 0) == 0 ? what : name + what);
  }
}

void runHooks(const Screen& screen, std::vector<std::function<void()>> hooks) {
  for (const auto& hook : hooks) {
    if (hook) runGuarded(screen, hook);
  }
}

// The components and the skin must name the same widgets, both ways.
Result<void> checkWidgets(const Screen& screen, const SkinScreen& layout) {
  for (const auto& [name, component] : screen.components()) {
    if (!dynamic_cast<const GUIComponent*>(component.get())) continue;
    if (!layout.findWidget(name)) {
      return Error{screen.screenName() + ": widget '" + name +
                   "' is registered but not in the skin"};
    }
  }
  for (const auto& element : layout.widgets) {
    if (element.kind != SkinWidget::Widget || element.name.empty()) continue;
    if (!dynamic_cast<const GUIComponent*>(screen.find(element.name))) {
      return Error{screen.screenName() + ": skin widget '" + element.name +
                   "' has no registered component"};
    }
  }
  return {};
}

}  // namespace

struct Session::State {
  struct Entry {
    std::shared_ptr<Screen> screen;
    DialogCallback callback;
  };
  std::vector<Entry> stack;  // bottom first
};

Session::Session() : state_(std::make_unique<State>()) {}

Session::~Session() {
  // Top first, as the screens were opened; no callbacks run any more.
  while (!state_->stack.empty()) state_->stack.pop_back();
}

Error Session::reportFailedOpen(const std::string& what) {
  frontendLog(what);
  return Error{what};
}

Result<Screen*> Session::openScreen(std::unique_ptr<Screen> screen, DialogCallback callback) {
  if (!screen) return Error{"session: no screen to open"};
  if (screen->closing_) {
    // Its constructor closed it: there is nothing to show, and nobody to hand a result to yet.
    return reportFailedOpen(screen->screenName() + ": closed before it was opened");
  }
  auto layout = parseSkin(screen->skin());
  if (!layout) return reportFailedOpen(screen->screenName() + ": " + layout.error().message);
  screen->layout_ = std::make_shared<const SkinScreen>(std::move(layout.value()));
  if (auto fits = checkWidgets(*screen, *screen->layout_); !fits) {
    return reportFailedOpen(fits.error().message);
  }
  for (const auto& [name, component] : screen->components()) {
    if (auto* gui = dynamic_cast<GUIComponent*>(component.get())) {
      gui->applySkin(*screen->layout_->findWidget(name));
    }
  }
  if (Screen* below = current(); below && below->shown_) {
    below->shown_ = false;
    for (const auto& [name, component] : below->components()) component->execEnd();
  }
  std::shared_ptr<Screen> opened(std::move(screen));
  Screen* raw = opened.get();
  state_->stack.push_back({opened, std::move(callback)});
  if (!raw->layoutFinished_) {
    raw->layoutFinished_ = true;
    runHooks(*raw, raw->onLayoutFinish);
  }
  // A hook may have closed the screen or opened another on top of it.
  if (current() == raw && !raw->closing_) show(*raw);
  return raw;
}

void Session::show(Screen& screen) {
  screen.shown_ = true;
  for (const auto& [name, component] : screen.components()) component->execBegin();
  runHooks(screen, screen.onShow);
}

void Session::screenClosed(Screen& screen) {
  auto& stack = state_->stack;
  auto it = std::find_if(stack.begin(), stack.end(),
                         [&](const State::Entry& entry) { return entry.screen.get() == &screen; });
  if (it == stack.end()) return;
  runHooks(screen, screen.onClose);
  // onClose may have opened something: look the screen up again.
  it = std::find_if(stack.begin(), stack.end(),
                    [&](const State::Entry& entry) { return entry.screen.get() == &screen; });
  if (it == stack.end()) return;
  bool wasTop = std::next(it) == stack.end();
  State::Entry entry = std::move(*it);
  stack.erase(it);
  if (screen.shown_) {
    screen.shown_ = false;
    for (const auto& [name, component] : screen.components()) component->execEnd();
  }
  // Destroyed on the loop, after the caller (often a method of this very screen) has returned.
  MainLoop::instance().post([keep = entry.screen]() mutable { keep.reset(); });
  Screen* below = current();
  if (entry.callback) {
    DialogResult result = screen.result();
    runGuarded(screen, [&] { entry.callback(result); });
  }
  // The screen below is shown again, unless the callback opened another one over it (that one
  // is shown already) or showed it itself.
  if (wasTop && below && current() == below && !below->shown_ && !below->closing_) show(*below);
}

Screen* Session::current() const {
  return state_->stack.empty() ? nullptr : state_->stack.back().screen.get();
}

std::vector<Screen*> Session::dialogs() const {
  std::vector<Screen*> out;
  for (const auto& entry : state_->stack) out.push_back(entry.screen.get());
  return out;
}

bool Session::keyPressed(Key key) {
  Screen* top = current();
  if (!top || top->closing_ || !top->inputEnabled_) return false;
  // Keep the screen alive through its own action, whatever the action closes.
  std::shared_ptr<Screen> keep = state_->stack.back().screen;
  bool moved = false;
  if (GUIComponent* focused = top->focusedComponent()) moved = focused->handleKey(key);

  std::vector<const ActionMap*> maps;
  for (const auto& [name, component] : top->components()) {
    if (auto* map = dynamic_cast<const ActionMap*>(component.get()); map && map->enabled()) {
      maps.push_back(map);
    }
  }
  std::stable_sort(maps.begin(), maps.end(),
                   [](const ActionMap* a, const ActionMap* b) { return a->prio() < b->prio(); });
  for (const ActionMap* map : maps) {
    auto action = map->actionFor(key);
    if (!action) continue;
    auto found = map->actions().find(*action);
    if (found == map->actions().end() || !found->second) continue;
    // A copy: the action may replace the very map that holds it.
    std::function<void()> run = found->second;
    runGuarded(*top, run);
    return true;
  }
  return moved;
}
