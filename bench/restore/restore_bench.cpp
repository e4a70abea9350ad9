// The restore's unpack step against plain "tar -xzf" of the same archive over "/", on the same
// receiver box. Run inside a box only (see this folder's CMakeLists.txt): both unpack over "/".
//
// The restore's step is one shot of its step timer: the archive's whole listing is read and
// checked, then it is unpacked, logged and renamed to its done name. The plain run is tar alone.
// The package installation, which waits for the package manager, is not part of either. Each is
// timed a few times; the medians and their ratio are printed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/MainLoop.h"
#include "frontend/Session.h"
#include "plugin/layouts.h"
#include "restore/FirstUpdate.h"
#include "state/state.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kArchive = "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz";
constexpr const char* kKept = "/tmp/bench.tar.gz";

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void sh(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One unpack through the restore wizard: green, the step that shows the archive, then the shot
// that checks, unpacks and renames it. Milliseconds of that shot alone.
double restoreRun(Session& session) {
  using namespace plugin;
  sh(std::string("cp ") + kKept + " " + kArchive);
  auto opened = session.open<FirstUpdate>();
  if (!opened) {
    std::fprintf(stderr, "restore: %s\n", opened.error().message.c_str());
    std::exit(1);
  }
  FirstUpdate& restore = *opened.value();
  MainLoop::instance().processPending();
  restore.aceptar();
  MainLoop::instance().advance(1000 + 1999);
  if (restore.paso != 1) {
    std::fprintf(stderr, "the restore did not reach its unpack\n");
    std::exit(1);
  }
  const auto start = Clock::now();
  MainLoop::instance().advance(1);
  const double ms = since(start);
  if (restore.paso != 2 || !restore.restaurado) {
    std::fprintf(stderr, "the restore's unpack failed\n");
    std::exit(1);
  }
  restore.close();
  MainLoop::instance().processPending();
  return ms;
}

// The check the restore adds before it writes anything: a full listing of the archive.
double listingRun() {
  const auto start = Clock::now();
  sh(std::string("tar -tzf ") + kKept + " >/dev/null");
  return since(start);
}

double plainRun() {
  const auto start = Clock::now();
  sh(std::string("tar -xzf ") + kKept + " -C /");
  return since(start);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace plugin;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  sh(std::string("cd / && tar -czf ") + kKept + " etc/enigma2 usr/share/enigma2/picon");
  MainLoop::instance().setClock(ClockMode::Manual);
  resetState("tolbox4k");
  FirstUpdate::skin = FirstUpdateLayout(false);
  Session session;

  std::vector<double> restore, listing, plain;
  for (int i = 0; i < runs; ++i) {
    restore.push_back(restoreRun(session));
    listing.push_back(listingRun());
    plain.push_back(plainRun());
  }
  const double r = median(restore), p = median(plain);
  std::printf(
      "restore unpack, median of %d runs: restore %.1f ms (of which the archive check %.1f ms), "
      "plain tar -xzf %.1f ms, ratio %.2f\n",
      runs, r, median(listing), p, p > 0 ? r / p : 0.0);
  return 0;
}
