// The backup's path list at receiver scale against a plain directory walk of the same tree, on
// one receiver box: 20,000 picons, 200 plugin folders, 2,000 installed packages. Each benchmark
// times the plugin's function and its plain counterpart in the same loop and reports their ratio
// ("ratio": plugin / plain). Run inside a box (see this folder's CMakeLists.txt): it writes plugin
// folders, the package manager's status and "/etc/plugins".

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "backup/contents.h"
#include "bench/helpers/Paired.h"
#include "frontend/Picon.h"
#include "state/state.h"
#include "state/tables.h"

namespace {

namespace fs = std::filesystem;

const std::string kExtensions = "/usr/lib/enigma2/python/Plugins/Extensions/";
const std::string kSystem = "/usr/lib/enigma2/python/Plugins/SystemPlugins/";
const std::string kSkins = "/usr/share/enigma2/";

void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// 200 plugin folders, skins among them; 2,000 installed packages, a quarter of them plugins the
// image brings itself (listed in "/etc/tolvaneP").
std::string makeReceiver() {
  for (int i = 0; i < 150; ++i)
    write(kExtensions + "Plugin" + std::to_string(i) + "/plugin.py", "");
  for (int i = 0; i < 30; ++i) write(kSystem + "System" + std::to_string(i) + "/plugin.py", "");
  for (int i = 0; i < 20; ++i) write(kSkins + "Skin" + std::to_string(i) + "/skin.xml", "");
  std::string status;
  std::string opkg;
  std::string image;
  for (int i = 0; i < 2000; ++i) {
    std::string name = i % 4 == 0   ? "enigma2-plugin-extensions-plugin" + std::to_string(i / 4)
                       : i % 4 == 1 ? "enigma2-plugin-drivers-dvb-usb-turbo" + std::to_string(i)
                                    : "lib-package-" + std::to_string(i);
    status += "Package: " + name + "\nVersion: 1.0\nStatus: install ok installed\n\n";
    opkg += name + " - 1.0\n";
    if (i % 8 == 0) image += " " + name;
  }
  write("/var/lib/opkg/status", status);
  write("/etc/tolvaneP", image);
  return opkg;
}

// Every entry under the plugin and skin trees (picons included), as a plain walk finds them.
size_t plainWalk() {
  size_t entries = 0;
  for (const char* root : {"/usr/lib/enigma2/python/Plugins/", "/usr/share/enigma2/"}) {
    for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) ++entries;
  }
  return entries;
}

// The four parent folders listed once each, as the exclusions' plain counterpart.
size_t plainListing() {
  size_t entries = 0;
  for (const std::string& parent : {kSystem, kExtensions, kSkins, kSkins + "display/"}) {
    DIR* dir = ::opendir(parent.c_str());
    if (dir == nullptr) continue;
    while (::readdir(dir) != nullptr) ++entries;
    ::closedir(dir);
  }
  return entries;
}

std::string packagesOutput;

void setUp() {
  plugin::resetState("tolbox4k");
  plugin::rutascopia = plugin::rutascopiaTable();
  plugin::protegidos = plugin::protegidosText();
  plugin::copyplugins.setValue(true);
  searchPaths = {"/usr/share/enigma2/picon/"};
  if (packagesOutput.empty()) packagesOutput = makeReceiver();
}

void PathList(benchmark::State& state) {
  setUp();
  Paired paired;
  size_t words = 0, entries = 0;
  for (auto _ : state) {
    Result<plugin::OrdenCopia> command = Error{"not run"};
    paired.plugin(
        [&] { command = plugin::procesacopia("/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz"); });
    paired.plain([&] { entries = plainWalk(); });
    if (!command) {
      state.SkipWithError(command.error().message.c_str());
      break;
    }
    const std::string& orden = command->orden;
    words = static_cast<size_t>(std::count(orden.begin(), orden.end(), ' '));
  }
  state.counters["words"] = static_cast<double>(words);
  state.counters["walked"] = static_cast<double>(entries);
  paired.report(state, 1e3, "ms");
}
BENCHMARK(PathList)->Unit(benchmark::kMillisecond);

void Exclusions(benchmark::State& state) {
  setUp();
  Paired paired;
  for (auto _ : state) {
    Result<std::string> folders = Error{"not run"};
    paired.plugin([&] { folders = plugin::devcarpetas(plugin::rutascopia[4]); });
    paired.plain([&] { benchmark::DoNotOptimize(plainListing()); });
    if (!folders) {
      state.SkipWithError(folders.error().message.c_str());
      break;
    }
  }
  paired.report(state, 1e3, "ms");
}
BENCHMARK(Exclusions)->Unit(benchmark::kMillisecond);

// The package list's filter over 2,000 lines against splitting the same text into lines.
void PackageFilter(benchmark::State& state) {
  setUp();
  Paired paired;
  for (auto _ : state) {
    paired.plugin([] { benchmark::DoNotOptimize(plugin::listaPaquetes(packagesOutput)); });
    paired.plain([] {
      size_t lines = 0;
      for (size_t pos = 0; (pos = packagesOutput.find('\n', pos)) != std::string::npos; ++pos) {
        ++lines;
      }
      benchmark::DoNotOptimize(lines);
    });
  }
  paired.report(state, 1e6, "us");
}
BENCHMARK(PackageFilter);

}  // namespace

BENCHMARK_MAIN();
