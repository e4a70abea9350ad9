#pragma once
// What each key of the restore wizard does in each state, as one decision: the screen's key
// handlers only carry out the action chosen here.

namespace plugin {

// Yellow stands for the arrow keys too: they are bound to the same handler.
enum class RestoreKey { Red, Green, Ok, Exit, Yellow, Blue };

enum class KeyAction {
  Nothing,
  AskExit,         // "Exit without restoring data?"
  CloseNow,        // the refused screen closes without a question
  Start,           // the step machine runs at once
  ToggleAll,       // every entry of the package list flips
  Toggle,          // the entry under the cursor flips
  StopCountdown,   // no automatic start; green or OK starts
  RefreshAndStop,  // the network line is looked up again, then as StopCountdown
  Refresh,         // the network line is looked up again only
  Skip,            // the package being installed is skipped
};

struct KeyState {
  int paso = -1;            // -1 countdown, 0..4 automatic steps, 5 package list or install, 6 end
  bool installing = false;  // the installation loop runs
  bool incompatible = false;  // the new image refused the restore
  bool stopped = false;       // a step failed; the machine waits for the user to leave
};

// Yellow, blue and the arrows stop a countdown only where one runs (before the restore starts and
// in the package list), so that they cannot stall the automatic steps; green and OK act only
// there too.
KeyAction keyAction(RestoreKey key, const KeyState& state);

}  // namespace plugin
