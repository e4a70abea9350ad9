// What each key of the restore wizard does in each state.

#include "restore/keys.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

using K = RestoreKey;
using A = KeyAction;

// Checks keyAction cell by cell: each row pairs one wizard state with the actions expected of six
// keys, and the loop matches key to action by position alone.
TEST(RestoreKeys, EachKeyInEachState) {
  const KeyState countdown{-1, false, false, false};
  const KeyState step0{0, false, false, false};  // the unpack is due
  const KeyState network{3, false, false, false};
  const KeyState packageList{5, false, false, false};
  // Same step as packageList; the second member alone turns green from Start to Nothing and EXIT
  // from Nothing to Skip.
  const KeyState installing{5, true, false, false};
  const KeyState closing{6, false, false, false};
  // Shares step -1 with countdown, but here red closes without asking and yellow has no countdown
  // to stop.
  const KeyState refused{-1, false, true, false};
  const KeyState failed{1, false, false, true};

  // Blue also stops the countdown in just those rows where yellow does.
  struct Case {
    const char* state;
    KeyState keyState;
    // red, green, OK, EXIT, yellow (and the arrows), blue
    A actions[6];
  } cases[] = {
      {"countdown",
       countdown,
       {A::AskExit, A::Start, A::Start, A::Nothing, A::StopCountdown, A::RefreshAndStop}},
      {"step 0", step0, {A::AskExit, A::Nothing, A::Nothing, A::Nothing, A::Nothing, A::Refresh}},
      {"network",
       network,
       {A::AskExit, A::Nothing, A::Nothing, A::Nothing, A::Nothing, A::Refresh}},
      {"package list",
       packageList,
       {A::ToggleAll, A::Start, A::Toggle, A::Nothing, A::StopCountdown, A::RefreshAndStop}},
      {"installing",
       installing,
       {A::Nothing, A::Nothing, A::Nothing, A::Skip, A::Nothing, A::Refresh}},
      {"closing",
       closing,
       {A::AskExit, A::Nothing, A::Nothing, A::Nothing, A::Nothing, A::Refresh}},
      {"refused", refused, {A::CloseNow, A::Start, A::Start, A::Nothing, A::Nothing, A::Refresh}},
      {"unpack failed",
       failed,
       {A::AskExit, A::Nothing, A::Nothing, A::Nothing, A::Nothing, A::Refresh}},
  };
  // Must keep the column order of actions: k = 3 compares K::Exit with the fourth entry, Skip
  // while installing.
  const K keys[6] = {K::Red, K::Green, K::Ok, K::Exit, K::Yellow, K::Blue};
  for (const Case& c : cases)
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(keyAction(keys[k], c.keyState), c.actions[k]) << c.state << ", key " << k;
}

}  // namespace
}  // namespace plugin
