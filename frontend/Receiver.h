#pragma once
// How the receiver's own programs in the box talk to the front end.
//
// The front end puts its process id into E2_FRONTEND_PID at start, so every program it or a
// plugin runs inherits it. The box's "reboot" sends SIGUSR1 to that process: the front end saves
// its settings, as at a shutdown, and ends with kExitReboot. "reboot -f" sends SIGUSR2: the front
// end ends at once with kExitRebootForced, without any shutdown step (nothing is saved). The
// box's boot loop reads the status and boots the receiver again.

inline constexpr const char* kFrontendPidVariable = "E2_FRONTEND_PID";
inline constexpr int kExitReboot = 42;
inline constexpr int kExitRebootForced = 43;
