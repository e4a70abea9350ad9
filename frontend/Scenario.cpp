#include "frontend/Scenario.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>

#include "frontend/Keys.h"
#include "frontend/MainLoop.h"
#include "frontend/MenuScreen.h"
#include "frontend/MessageBox.h"
#include "frontend/PluginBrowser.h"
#include "frontend/ScreenPainter.h"
#include "frontend/Session.h"
#include "frontend/Text.h"

namespace {

// The loop runs in slices this long while a step waits, so that every change is drawn.
constexpr int64_t kSliceMs = 10;

// Blank runs (line breaks included) as one blank.
std::string squeeze(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::optional<int> number(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

enum class Argument { None, Text, NameText, Key, Milliseconds, YesNo };

const std::map<std::string, Argument>& verbs() {
  static const std::map<std::string, Argument> known{
      {"press", Argument::Key},
      {"wait", Argument::Milliseconds},
      {"expect", Argument::Text},
      {"expect-not", Argument::Text},
      {"expect-widget", Argument::NameText},
      {"expect-screen", Argument::Text},
      {"expect-title", Argument::Text},
      {"expect-hidden", Argument::Text},
      {"expect-visible", Argument::Text},
      {"answer", Argument::YesNo},
      {"select", Argument::Text},
      {"open-plugin", Argument::Text},
      {"menu", Argument::Text},
      {"timeout", Argument::Milliseconds},
      {"shell", Argument::Text},
  };
  return known;
}

std::string where(const ScenarioStep& step) {
  return "scenario:" + std::to_string(step.line) + ": " + step.text;
}

std::string topName(const Session& session) {
  Screen* top = session.current();
  return top ? top->screenName() : "none";
}

// The focused list's rows and the current one, from its dump text ("> " marks the cursor).
struct ListRows {
  std::vector<std::string> rows;
  int current = -1;
};
ListRows listRows(const GUIComponent& list) {
  ListRows out;
  std::istringstream lines(list.dumpText());
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("> ", 0) == 0) out.current = static_cast<int>(out.rows.size());
    out.rows.push_back(line.size() >= 2 ? line.substr(2) : line);
  }
  return out;
}

}  // namespace

Result<std::vector<ScenarioStep>> parseScenario(const std::string& text) {
  std::vector<ScenarioStep> steps;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(lines, raw)) {
    ++lineNumber;
    std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') continue;
    ScenarioStep step;
    step.line = lineNumber;
    step.text = line;
    size_t blank = line.find_first_of(" \t");
    step.verb = line.substr(0, blank);
    step.rest = blank == std::string::npos ? "" : trimmed(line.substr(blank));
    size_t next = step.rest.find_first_of(" \t");
    step.first = step.rest.substr(0, next);
    step.afterFirst = next == std::string::npos ? "" : trimmed(step.rest.substr(next));
    auto fail = [&](const std::string& why) {
      return Error{"scenario:" + std::to_string(lineNumber) + ": " + why + " '" + line + "'"};
    };
    auto verb = verbs().find(step.verb);
    if (verb == verbs().end()) return fail("unknown step");
    switch (verb->second) {
      case Argument::None:
        break;
      case Argument::Text:
        if (step.rest.empty()) return fail("missing text in");
        break;
      case Argument::NameText:
        if (step.first.empty() || step.afterFirst.empty()) return fail("expected NAME TEXT in");
        break;
      case Argument::Key: {
        if (!keyFromName(step.first)) return fail("unknown key in");
        if (!step.afterFirst.empty()) {
          auto times = number(step.afterFirst);
          if (!times || *times < 1) return fail("bad repeat count in");
          step.count = *times;
        }
        break;
      }
      case Argument::Milliseconds: {
        auto ms = number(step.rest);
        if (!ms) return fail("bad milliseconds in");
        step.count = *ms;
        break;
      }
      case Argument::YesNo:
        if (step.rest != "yes" && step.rest != "no") return fail("expected yes or no in");
        break;
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

bool canvasShows(const Canvas& canvas, const std::string& text) {
  std::string wanted = squeeze(text);
  if (wanted.empty()) return true;
  for (const auto& row : canvas.rows()) {
    if (squeeze(row).find(wanted) != std::string::npos) return true;
  }
  for (const auto& drawn : canvas.drawnTexts()) {
    if (squeeze(drawn).find(wanted) != std::string::npos) return true;
  }
  return false;
}

ScreenDump::ScreenDump(Session& session, int width, int height, std::ostream* dump)
    : session_(session), canvas_(width, height), dump_(dump) {}

const Canvas& ScreenDump::draw(bool force) {
  paintSession(session_, canvas_);
  Screen* top = session_.current();
  std::string picture =
      (top ? top->screenName() + "\n" + top->getTitle() : "") + "\n" + canvas_.toString();
  if (!force && picture == last_) return canvas_;
  last_ = std::move(picture);
  ++frames_;
  if (dump_) {
    *dump_ << "--- frame " << frames_ << " t=" << MainLoop::instance().now()
           << " screen=" << (top ? top->screenName() : "none");
    if (top && !top->getTitle().empty()) *dump_ << " title=" << top->getTitle();
    *dump_ << "\n" << canvas_.toString();
    dump_->flush();
  }
  return canvas_;
}

ScenarioRunner::ScenarioRunner(Session& session, ScreenDump& dump)
    : session_(session), dump_(dump) {}

void ScenarioRunner::settle() {
  MainLoop::instance().processPending();
  dump_.draw();
}

Result<void> ScenarioRunner::run(const std::vector<ScenarioStep>& steps) {
  settle();
  for (const auto& step : steps) {
    if (MainLoop::instance().quitting()) return {};
    auto done = runStep(step);
    if (MainLoop::instance().quitting()) return {};
    if (!done) {
      dump_.draw(true);
      return Error{where(step) + ": " + done.error().message + " (screen " + topName(session_) +
                   ")"};
    }
  }
  return {};
}

Result<void> ScenarioRunner::poll(const std::function<std::string()>& unmet) {
  MainLoop& loop = MainLoop::instance();
  const int64_t start = loop.now();
  while (true) {
    dump_.draw();
    std::string reason = unmet();
    if (reason.empty()) return {};
    if (loop.quitting()) return {};
    if (loop.now() - start >= timeoutMs_) return Error{reason};
    loop.runFor(std::min(kSliceMs, timeoutMs_ - (loop.now() - start)));
  }
}

Result<void> ScenarioRunner::runStep(const ScenarioStep& step) {
  MainLoop& loop = MainLoop::instance();
  const std::string& verb = step.verb;
  if (verb == "press") {
    Key key = *keyFromName(step.first);
    for (int i = 0; i < step.count && !loop.quitting(); ++i) {
      session_.keyPressed(key);
      settle();
    }
    return {};
  }
  if (verb == "wait") {
    const int64_t end = loop.now() + step.count;
    while (loop.now() < end && !loop.quitting()) {
      loop.runFor(std::min(kSliceMs, end - loop.now()));
      dump_.draw();
    }
    return {};
  }
  if (verb == "timeout") {
    timeoutMs_ = step.count;
    return {};
  }
  if (verb == "expect") {
    return poll([&]() -> std::string {
      return canvasShows(dump_.canvas(), step.rest) ? "" : "not on screen";
    });
  }
  if (verb == "expect-not") {
    dump_.draw();
    if (canvasShows(dump_.canvas(), step.rest)) return Error{"on screen"};
    return {};
  }
  if (verb == "expect-screen") {
    return poll([&]() -> std::string {
      std::string name = topName(session_);
      return name == step.rest ? "" : "top screen is " + name;
    });
  }
  if (verb == "expect-title") {
    return poll([&]() -> std::string {
      Screen* top = session_.current();
      std::string title = top ? top->getTitle() : "";
      return squeeze(title).find(squeeze(step.rest)) != std::string::npos
                 ? ""
                 : "title is '" + title + "'";
    });
  }
  if (verb == "expect-widget" || verb == "expect-hidden" || verb == "expect-visible") {
    const std::string& name = verb == "expect-widget" ? step.first : step.rest;
    return poll([&]() -> std::string {
      Screen* top = session_.current();
      auto* widget = top ? dynamic_cast<GUIComponent*>(top->find(name)) : nullptr;
      if (!widget) return "no widget '" + name + "'";
      if (verb == "expect-hidden") return widget->visible() ? "widget '" + name + "' is shown" : "";
      if (verb == "expect-visible")
        return widget->visible() ? "" : "widget '" + name + "' is hidden";
      std::string shown = widget->dumpText();
      return squeeze(shown).find(squeeze(step.afterFirst)) != std::string::npos
                 ? ""
                 : "widget '" + name + "' shows '" + shown + "'";
    });
  }
  if (verb == "answer") {
    auto* box = dynamic_cast<MessageBox*>(session_.current());
    if (!box) return Error{"no message box on top"};
    if (!box->inputEnabled()) return Error{"the message box takes no input"};
    bool yes = step.rest == "yes";
    if (box->type() == MessageBox::TYPE_YESNO) {
      box->selectAnswer(yes);
      session_.keyPressed(Key::Ok);
    } else {
      session_.keyPressed(yes ? Key::Ok : Key::Exit);
    }
    settle();
    return {};
  }
  if (verb == "select") {
    Screen* top = session_.current();
    GUIComponent* list = top ? top->focusedComponent() : nullptr;
    if (!list) return Error{"no list on the top screen"};
    ListRows rows = listRows(*list);
    int target = -1;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
      if (squeeze(rows.rows[i]).find(squeeze(step.rest)) != std::string::npos) {
        target = static_cast<int>(i);
        break;
      }
    }
    if (target < 0) return Error{"no row holds it"};
    // Each press may change the screen; stop when the cursor stands on the row or stops moving.
    for (size_t presses = 0; presses <= rows.rows.size() && !loop.quitting(); ++presses) {
      if (rows.current == target) return {};
      session_.keyPressed(rows.current < target ? Key::Down : Key::Up);
      settle();
      top = session_.current();
      list = top ? top->focusedComponent() : nullptr;
      if (!list) return Error{"the list went away"};
      ListRows now = listRows(*list);
      if (now.current == rows.current) return Error{"the cursor does not move"};
      rows = std::move(now);
    }
    return rows.current == target ? Result<void>{} : Result<void>{Error{"row not reached"}};
  }
  if (verb == "open-plugin") {
    auto opened = openPluginByName(session_, step.rest);
    settle();
    return opened;
  }
  if (verb == "shell") {
    // As the plugins' own shell lines: the loop stands still until the line has ended.
    const int status = std::system(step.rest.c_str());
    if (status == -1) return Error::fromErrno("cannot start a shell", errno);
    if (!WIFEXITED(status)) return Error{"ended by signal " + std::to_string(WTERMSIG(status))};
    if (WEXITSTATUS(status) != 0)
      return Error{"ended with status " + std::to_string(WEXITSTATUS(status))};
    settle();
    return {};
  }
  if (verb == "menu") {
    auto opened = session_.open<MenuScreen>(step.rest);
    settle();
    if (!opened) return opened.error();
    return {};
  }
  return Error{"unknown step"};
}
