// The backup step of the update wizard against plain "tar -czf" of the same file list, on the
// same receiver box, at the scale of bench.profile (5000 small picons). Run inside a box (see this
// folder's CMakeLists.txt): the wizard's run writes the receiver's own backup folder and
// "/etc/plugins". The plain tar writes to the same disk as the wizard's archive. Each is timed a
// few times, in turns; the medians and their ratio are printed.

#include <algorithm>
#include <cstdlib>

#include "bench/wizard/BackupShot.h"

int main(int argc, char** argv) {
  using namespace bench;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  loadWizard();
  Session session;
  print("backup step", "wizard", "plain tar -czf",
        backupAgainstPlain(session, "/media/hdd/plain.tar.gz", runs), runs);
  return 0;
}
