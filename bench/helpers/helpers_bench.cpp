// Storage discovery and the shell runner against plain work of the same kind, on one receiver
// box: the archive search and the partition scan over many mounts and folders under "/media/",
// and the runner's cost over the command's own time. Each benchmark times the plugin's function
// and its plain counterpart in the same loop and reports their ratio ("ratio": plugin / plain).
// Run inside a box (see this folder's CMakeLists.txt): it writes folders under "/media/".

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/helpers/Paired.h"
#include "frontend/Harddisk.h"
#include "helpers/runners.h"
#include "helpers/storage.h"
#include "state/state.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 500;

// The scan prints the chosen device on standard output; the report goes there too, so the
// device lines are kept out of it while a benchmark's loop runs.
class QuietScan {
 public:
  QuietScan() : saved_(std::cout.rdbuf(nullptr)) {}
  ~QuietScan() { std::cout.rdbuf(saved_); }

 private:
  std::streambuf* saved_;
};

// Plain folders under "/media/", none holding an archive but the last one made.
void makeMediaFolders() {
  for (int i = 0; i < kFolders; ++i) fs::create_directories("/media/folder" + std::to_string(i));
  fs::create_directories("/media/folder" + std::to_string(kFolders - 1) + "/backup");
  std::ofstream("/media/folder" + std::to_string(kFolders - 1) +
                "/backup/tolvanebackup_tolbox4k.tar.gz")
      << "archive";
}

// What the archive search must do at the least: list "/media" and test each folder for the
// archive under its two names, up to the first that holds one.
bool plainArchiveWalk() {
  DIR* dir = ::opendir("/media");
  if (dir == nullptr) return false;
  bool found = false;
  while (dirent* entry = ::readdir(dir)) {
    std::string folder = std::string("/media/") + entry->d_name + "/backup/";
    if (::access((folder + "tolvanebackup_tolbox4k.tar.gz").c_str(), F_OK) == 0 ||
        ::access((folder + "tolvanebackup.tar.gz").c_str(), F_OK) == 0) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

void ArchiveSearch(benchmark::State& state) {
  plugin::resetState("tolbox4k");
  makeMediaFolders();
  Paired paired;
  QuietScan quiet;
  for (auto _ : state) {
    bool found = false, plainFound = false;
    paired.plugin([&] { found = plugin::getRutaRes(); });
    paired.plain([&] { plainFound = plainArchiveWalk(); });
    if (!found || !plainFound) state.SkipWithError("no archive found");
  }
  paired.report(state, 1e6, "us");
}
BENCHMARK(ArchiveSearch);

// The scan against the disk manager's listing alone, which it cannot do without.
void PartitionScan(benchmark::State& state) {
  plugin::resetState("tolbox4k");
  Paired paired;
  QuietScan quiet;
  for (auto _ : state) {
    paired.plugin([] { plugin::getRutaBk(); });
    paired.plain([] { benchmark::DoNotOptimize(harddiskmanager.getMountedPartitions()); });
  }
  state.counters["partitions"] = plugin::mont;
  paired.report(state, 1e6, "us");
}
BENCHMARK(PartitionScan);

// cargaosinfo (capture file, read back, checks) against the same command line run by the shell
// with its output thrown away; the argument is the number of output lines.
void Runner(benchmark::State& state) {
  std::string orden = "seq 1 " + std::to_string(state.range(0));
  Paired paired;
  for (auto _ : state) {
    int status = 0;
    paired.plugin(
        [&] { benchmark::DoNotOptimize(plugin::cargaosinfo(orden, false, std::nullopt, true)); });
    paired.plain([&] { status = std::system((orden + " >/dev/null").c_str()); });
    if (status != 0) state.SkipWithError("the plain command failed");
  }
  paired.report(state, 1e6, "us");
}
BENCHMARK(Runner)->Arg(10)->Arg(10000)->Arg(200000);

}  // namespace

BENCHMARK_MAIN();
