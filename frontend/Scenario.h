#pragma once
// The scenario runner: drives the front end headless from a plain text of steps (keys, waits,
// expectations on the drawn screen, answers to message boxes) and writes every screen it draws
// to a dump. The format is in frontend/SCENARIOS.md.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "frontend/Canvas.h"
#include "frontend/Result.h"

class Session;

struct ScenarioStep {
  int line = 0;
  std::string text;        // the line as written, trimmed
  std::string verb;        // "press", "expect-widget"...
  std::string first;       // the first word after the verb
  std::string rest;        // everything after the verb, trimmed
  std::string afterFirst;  // everything after the first word, trimmed
  int count = 1;           // press N; wait and timeout MS
};

// Reads a scenario text; fails on the first unknown or malformed step:
// "scenario:3: unknown step 'pres OK'".
Result<std::vector<ScenarioStep>> parseScenario(const std::string& text);

// Draws the session into a canvas after every turn and writes each frame that differs from the
// one before to the dump (when there is one).
class ScreenDump {
 public:
  ScreenDump(Session& session, int width, int height, std::ostream* dump);
  // Paints the session; writes a frame when the picture or the top screen changed, or always
  // when `force`. Returns the canvas.
  const Canvas& draw(bool force = false);
  const Canvas& canvas() const { return canvas_; }
  int frames() const { return frames_; }

 private:
  Session& session_;
  Canvas canvas_;
  std::ostream* dump_;
  std::string last_;
  int frames_ = 0;
};

// True when `text` stands on the drawn canvas: in a grid row, in a drawn text with its wrapped
// lines joined, blank runs counting as one blank on both sides.
bool canvasShows(const Canvas& canvas, const std::string& text);

class ScenarioRunner {
 public:
  ScenarioRunner(Session& session, ScreenDump& dump);

  // Runs the steps in order. Fails with "scenario:12: expect 'Backup done': not on screen
  // (screen graviks)" at the first step that fails. Stops early, successfully, when the loop is
  // told to quit (a reboot): MainLoop::quitting() then tells the caller.
  Result<void> run(const std::vector<ScenarioStep>& steps);

 private:
  Result<void> runStep(const ScenarioStep& step);
  // Checks `unmet` (a reason while the expectation does not hold) until it holds, letting the
  // loop run while it does not, up to the polling limit.
  Result<void> poll(const std::function<std::string()>& unmet);
  void settle();
  Session& session_;
  ScreenDump& dump_;
  int64_t timeoutMs_ = 10000;
};
