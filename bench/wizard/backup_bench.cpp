// The backup step of the update wizard against plain "tar -czf" of the same file list, on the
// same receiver box, at the scale of bench.profile (5000 small picons). Run inside a box (see this
// folder's CMakeLists.txt): the wizard's run writes the receiver's own backup folder and
// "/etc/plugins". The plain tar writes to the same disk as the wizard's archive. Each is timed a
// few times, in turns; the medians and their ratio are printed.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/wizard/BackupShot.h"

int main(int argc, char** argv) {
  using namespace bench;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  loadWizard();
  Session session;

  std::vector<double> wizard, plain, listing;
  for (int i = 0; i < runs; ++i) {
    wizard.push_back(backupShot(session));
    // The whole-archive check the wizard makes after tar: a full listing of the archive.
    listing.push_back(timedShell(std::string("tar -tzf ") + kArchive + " >/dev/null 2>&1"));
    plain.push_back(plainBackup("/media/hdd/plain.tar.gz"));
  }
  const double w = median(wizard), p = median(plain);
  std::printf(
      "backup step, median of %d runs: wizard %.1f ms (of which the archive check %.1f ms), "
      "plain tar -czf %.1f ms, ratio %.2f\n",
      runs, w, median(listing), p, p > 0 ? w / p : 0.0);
  return 0;
}
