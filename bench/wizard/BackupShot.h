#pragma once
// The update wizard's backup step as the benchmarks time it, inside a receiver box: the wizard is
// opened on a session, green is pressed twice, and the shot of its backup timer is timed (the
// ".old" generation, the package list, the archive command through the shell runner, the
// whole-archive check, the archive and its name put on disk, and the step-4 page that it draws,
// with its flush before the stick is armed). The plain counterpart is tar over the paths that shot
// named, with the same flushes.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "frontend/MainLoop.h"
#include "frontend/Session.h"
#include "frontend/config.h"
#include "helpers/files.h"
#include "plugin/layouts.h"
#include "state/state.h"
#include "wizard/graviks.h"

namespace bench {

inline constexpr const char* kArchive = "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz";

// The module's start-up as far as the update wizard needs it, on a stepped clock.
inline void loadWizard() {
  using namespace plugin;
  MainLoop::instance().setClock(ClockMode::Manual);
  resetState("tolbox4k");
  tipoModelo = [](bool) { return std::string("Tolvane TB-4K UHD"); };
  if (!config.misc.find("graviks_skin_default")) {
    config.misc.add<ConfigYesNo>("graviks_skin_default", true);
  }
  graviks::skin = graviksLayout(false);
}

// One backup through the wizard; milliseconds of the timer's shot alone. Ends the program when
// the backup fails.
inline double backupShot(Session& session) {
  using namespace plugin;
  auto opened = session.open<graviks>();
  if (!opened) {
    std::fprintf(stderr, "wizard: %s\n", opened.error().message.c_str());
    std::exit(1);
  }
  graviks& wizard = *opened.value();
  MainLoop::instance().processPending();
  wizard.avanza();
  wizard.avanza();
  if (wizard.paso != 3) {
    std::fprintf(stderr, "wizard did not reach step 3\n");
    std::exit(1);
  }
  MainLoop::instance().advance(999);
  const auto start = Clock::now();
  MainLoop::instance().advance(1);
  const double ms = msSince(start);
  if (wizard.paso != 4) {
    std::fprintf(stderr, "the wizard's backup failed: %s\n", wizard.textotxt.c_str());
    std::exit(1);
  }
  wizard.close();
  MainLoop::instance().processPending();
  while (session.current() != nullptr) {
    session.current()->close();
    MainLoop::instance().processPending();
  }
  return ms;
}

// Plain "tar -czf" into `target` of the paths the wizard's last backup named (the last line of
// its path log "/tmp/rutascopiar"), then the flushes the wizard's timed shot makes too: the
// archive's bytes and its folder's entry, and its file system's that step 4 makes before it arms
// the stick; milliseconds of all.
inline double plainBackup(const std::string& target) {
  std::ifstream log("/tmp/rutascopiar");
  std::string paths;
  for (std::string line; std::getline(log, line);) paths = line;
  const auto start = Clock::now();
  (void)std::system(("tar -czf " + target + " " + paths + " >/dev/null 2>&1").c_str());
  const std::string folder = target.substr(0, target.rfind('/') + 1);
  for (const std::string& path : {target, folder}) {
    if (auto synced = plugin::syncPath(path); !synced) {
      std::fprintf(stderr, "%s\n", synced.error().message.c_str());
      std::exit(1);
    }
  }
  if (auto synced = plugin::syncFileSystem(folder); !synced) {
    std::fprintf(stderr, "%s\n", synced.error().message.c_str());
    std::exit(1);
  }
  return msSince(start);
}

// `runs` backups through the wizard, each followed by the whole-archive check the wizard makes
// after tar (a full listing of the archive, which must succeed) and by plain "tar -czf" into
// `plainTarget`, in turns; their medians.
inline Pair backupAgainstPlain(Session& session, const std::string& plainTarget, int runs) {
  std::vector<double> wizard, plain, check;
  for (int i = 0; i < runs; ++i) {
    wizard.push_back(backupShot(session));
    check.push_back(timedMustRun(std::string("tar -tzf ") + kArchive + " >/dev/null"));
    plain.push_back(plainBackup(plainTarget));
  }
  return {median(wizard), median(plain), median(check)};
}

}  // namespace bench
