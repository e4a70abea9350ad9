// The receiver's reboot: asks the front end to reboot (SIGUSR1: it saves its settings and ends
// with the reboot status) or, with -f, to end at once (SIGUSR2). The box's boot loop does the
// rest. The front end is the process named in E2_FRONTEND_PID.

#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/Receiver.h"

int main(int argc, char** argv) {
  bool forced = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-f") == 0 || std::strcmp(argv[i], "--force") == 0) {
      forced = true;
    } else {
      std::fprintf(stderr, "reboot: unknown option '%s'\nusage: reboot [-f]\n", argv[i]);
      return 1;
    }
  }
  const char* pidText = std::getenv(kFrontendPidVariable);
  char* end = nullptr;
  long pid = pidText ? std::strtol(pidText, &end, 10) : 0;
  if (!pidText || *end != '\0' || pid <= 1) {
    std::fprintf(stderr, "reboot: no front end to reboot (%s is not set)\n", kFrontendPidVariable);
    return 1;
  }
  // No sync(2): the box's files are the host's, and flushing the whole host would only slow it.
  if (kill(static_cast<pid_t>(pid), forced ? SIGUSR2 : SIGUSR1) != 0) {
    std::fprintf(stderr, "reboot: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}
