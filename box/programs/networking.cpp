// The receiver's network restart, "/etc/init.d/networking restart". The box has no network to
// restart; it behaves as the image's "/etc/network/restart-behaviour" says: "reports-after MS"
// ends after MS milliseconds of front-end time (the real wait is MS divided by E2_TIME_SCALE),
// "never" waits until it is killed.

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "frontend/MainLoop.h"

namespace {

void sleepMilliseconds(double ms) {
  timespec left{
      static_cast<time_t>(ms / 1000),
      static_cast<long>((ms - static_cast<double>(static_cast<long>(ms / 1000)) * 1000) * 1e6)};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string action = argc > 1 ? argv[1] : "";
  if (argc != 2 || (action != "restart" && action != "start" && action != "stop")) {
    std::fprintf(stderr, "Usage: /etc/init.d/networking {start|stop|restart}\n");
    return 1;
  }
  std::ifstream in("/etc/network/restart-behaviour");
  std::string kind;
  long long ms = 500;
  if (in >> kind && kind == "reports-after") in >> ms;
  double scale = 1.0;
  if (const char* s = std::getenv(kTimeScaleVariable)) {
    double parsed = std::atof(s);
    if (parsed > 0) scale = parsed;
  }
  std::printf("Reconfiguring network interfaces...");
  std::fflush(stdout);
  if (kind == "never")
    for (;;) pause();
  sleepMilliseconds(static_cast<double>(ms) / scale);
  std::printf(" done.\n");
  return 0;
}
