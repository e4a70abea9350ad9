// The backup step and the restore's unpack at a receiver's scale, each against plain tar, in one
// run on one receiver box (see this folder's CMakeLists.txt):
// - the backup step against plain "tar -czf" of the same paths, first with the profile's 5000
//   small picons, then with 20,000 picons of 6 to 10 KiB that do not compress (random bytes), as
//   a receiver's picon folder holds;
// - at that scale, the restore's unpack against plain "tar -xzf" of the same archive over "/",
//   each with its flush of the restored files.
// The plain tar works on the same disk as the wizard's archive. Each pair is timed a few times,
// in turns; the medians and their ratios are printed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/restore/UnpackShot.h"
#include "bench/wizard/BackupShot.h"

namespace {

using namespace bench;

constexpr const char* kPicons = "/usr/share/enigma2/picon";
constexpr const char* kPlain = "/media/hdd/plain.tar.gz";
constexpr const char* kKept = "/media/hdd/kept.tar.gz";

// Replaces the picon folder with `count` picons of 6 to 10 KiB of random bytes; their bytes.
uintmax_t writeReceiverPicons(int count) {
  std::filesystem::remove_all(kPicons);
  std::filesystem::create_directories(kPicons);
  std::mt19937_64 random(13);
  std::uniform_int_distribution<size_t> size(6 * 1024, 10 * 1024);
  std::vector<char> bytes(10 * 1024);
  uintmax_t total = 0;
  for (int i = 1; i <= count; ++i) {
    const size_t n = size(random);
    for (size_t at = 0; at < n; at += sizeof(uint64_t)) {
      const uint64_t word = random();
      std::memcpy(bytes.data() + at, &word, std::min(sizeof word, n - at));
    }
    char name[96];
    std::snprintf(name, sizeof name, "%s/1_0_1_%X_%X_1_C00000_0_0_0.png", kPicons, 1000 + i,
                  7 + i % 5);
    std::ofstream out(name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(n));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", name);
      std::exit(1);
    }
    total += n;
  }
  return total;
}

double megabytes(uintmax_t bytes) {
  return static_cast<double>(bytes) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  loadWizard();
  Session session;

  const Pair small = backupAgainstPlain(session, kPlain, runs);
  print("backup step, 5000 small picons", "wizard", "plain tar -czf", small, runs);

  const uintmax_t picons = writeReceiverPicons(20000);
  const Pair receiver = backupAgainstPlain(session, kPlain, runs);
  std::printf("receiver scale: 20000 picons of 6-10 KiB, %.1f MB; archive %.1f MB\n",
              megabytes(picons), megabytes(std::filesystem::file_size(kArchive)));
  print("backup step, receiver scale", "wizard", "plain tar -czf", receiver, runs);

  mustRun(std::string("cp ") + kArchive + " " + kKept);
  loadRestore();
  const Pair unpack = unpackAgainstPlain(session, kKept, runs);
  print("restore unpack, receiver scale", "restore", "plain tar -xzf", unpack, runs);
  return 0;
}
