#pragma once
// The restore's unpack step as the benchmarks time it, inside a receiver box (it unpacks over
// "/"): the restore wizard is opened on a session, green starts it, and the shot that checks,
// unpacks, puts the restored files on disk, logs and renames the archive is timed. The package
// installation, which waits for the package manager, is not part of it. The plain counterpart is
// tar over the same archive, with the same flush of what it unpacked.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "frontend/MainLoop.h"
#include "frontend/Session.h"
#include "plugin/layouts.h"
#include "restore/FirstUpdate.h"
#include "state/state.h"

namespace bench {

inline constexpr const char* kRestoredArchive = "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz";

// The module's start-up as far as the restore wizard needs it, on a stepped clock.
inline void loadRestore() {
  using namespace plugin;
  MainLoop::instance().setClock(ClockMode::Manual);
  resetState("tolbox4k");
  FirstUpdate::skin = FirstUpdateLayout(false);
}

// One unpack of a copy of `kept` through the restore wizard; milliseconds of the unpack's shot
// alone (the copy is made before). Ends the program when the unpack fails.
inline double unpackShot(Session& session, const std::string& kept) {
  using namespace plugin;
  mustRun("cp " + kept + " " + kRestoredArchive);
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
  const double ms = msSince(start);
  if (restore.paso != 2 || !restore.restaurado) {
    std::fprintf(stderr, "the restore's unpack failed\n");
    std::exit(1);
  }
  restore.close();
  MainLoop::instance().processPending();
  return ms;
}

// Plain "tar -xzf" of `kept` over "/", then the flush that the restore's timed shot makes of the
// restored files too, before it disarms the stick (a sync of every file system); milliseconds of
// both. Ends the program when tar fails.
inline double plainUnpack(const std::string& kept) {
  const auto start = Clock::now();
  mustRun("tar -xzf " + kept + " -C /");
  ::sync();
  return msSince(start);
}

// `runs` unpacks of `kept` through the restore wizard, each followed by the check the restore
// makes before it writes anything (a full listing of the archive) and by the plain unpack of
// `kept` over "/", in turns; their medians.
inline Pair unpackAgainstPlain(Session& session, const std::string& kept, int runs) {
  std::vector<double> restore, plain, check;
  for (int i = 0; i < runs; ++i) {
    restore.push_back(unpackShot(session, kept));
    check.push_back(timedMustRun("tar -tzf " + kept + " >/dev/null"));
    plain.push_back(plainUnpack(kept));
  }
  return {median(restore), median(plain), median(check)};
}

}  // namespace bench
