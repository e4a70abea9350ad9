// The restore's unpack step against plain "tar -xzf" of the same archive over "/", on the same
// receiver box. Run inside a box only (see this folder's CMakeLists.txt): both unpack over "/".
// Each is timed a few times, in turns; the medians and their ratio are printed.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/restore/UnpackShot.h"

int main(int argc, char** argv) {
  using namespace bench;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string kept = "/tmp/bench.tar.gz";
  mustRun("cd / && tar -czf " + kept + " etc/enigma2 usr/share/enigma2/picon");
  loadRestore();
  Session session;

  std::vector<double> restore, listing, plain;
  for (int i = 0; i < runs; ++i) {
    restore.push_back(unpackShot(session, kept));
    // The check the restore makes before it writes anything: a full listing of the archive.
    listing.push_back(timedMustRun("tar -tzf " + kept + " >/dev/null"));
    plain.push_back(timedMustRun("tar -xzf " + kept + " -C /"));
  }
  const double r = median(restore), p = median(plain);
  std::printf(
      "restore unpack, median of %d runs: restore %.1f ms (of which the archive check %.1f ms), "
      "plain tar -xzf %.1f ms, ratio %.2f\n",
      runs, r, median(listing), p, p > 0 ? r / p : 0.0);
  return 0;
}
