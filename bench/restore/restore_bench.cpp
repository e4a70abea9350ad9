// The restore's unpack step against plain "tar -xzf" of the same archive over "/" and the same
// flush, on the same receiver box. Run inside a box only (see this folder's CMakeLists.txt): both
// unpack over "/". Each is timed a few times, in turns; the medians and their ratio are printed.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bench/restore/UnpackShot.h"

int main(int argc, char** argv) {
  using namespace bench;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string kept = "/tmp/bench.tar.gz";
  mustRun("cd / && tar -czf " + kept + " etc/enigma2 usr/share/enigma2/picon");
  loadRestore();
  Session session;
  print("restore unpack", "restore", "plain tar -xzf", unpackAgainstPlain(session, kept, runs),
        runs);
  return 0;
}
