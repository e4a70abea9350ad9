// What the plugin adds to a front-end start, on a receiver box (see this folder's
// CMakeLists.txt): the front-end program started and ended with and without the plugin in its
// plugin folder, then the plugin's own start-up and its Plugins() timed in this process.
//
// Prints the medians in milliseconds and the ratios to the front end's start alone.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/Log.h"
#include "frontend/config.h"
#include "plugin/plugin.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double timeMs(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The program with the plugins of `folder`, up to its first screen and out again.
double programStart(const std::string& folder, const std::string& scenario) {
  ::setenv("E2_SCOPE_PLUGINS", folder.c_str(), 1);
  const std::string command = "enigma2 --scenario " + scenario + " >/dev/null 2>&1";
  double ms = timeMs([&] {
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "the front end failed with the plugins of %s\n", folder.c_str());
      std::exit(1);
    }
  });
  ::unsetenv("E2_SCOPE_PLUGINS");
  return ms;
}

// The receiver's plugin folder without the plugin: the other plugins linked in.
std::string pluginsWithout(const std::string& plugin) {
  const fs::path real = "/usr/lib/enigma2/python/Plugins";
  const fs::path copy = "/tmp/plugins-without";
  for (const auto& category : fs::directory_iterator(real)) {
    for (const auto& entry : fs::directory_iterator(category.path())) {
      if (entry.path().filename() == plugin) continue;
      fs::create_directories(copy / category.path().filename());
      fs::create_directory_symlink(entry.path(),
                                   copy / category.path().filename() / entry.path().filename());
    }
  }
  return copy.string() + "/";
}

}  // namespace

int main(int argc, char** argv) {
  if (!fs::exists("/usr/bin/Tolvane.info")) {
    std::fprintf(stderr, "run inside a receiver box\n");
    return 1;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const std::string scenario = "/tmp/idle.scenario";
  std::system(("printf 'wait 10\\n' > " + scenario).c_str());
  const std::string without = pluginsWithout("graviks");
  const std::string with = "/usr/lib/enigma2/python/Plugins/";

  std::vector<double> alone, together;
  for (int i = 0; i < rounds; ++i) {
    alone.push_back(programStart(without, scenario));
    together.push_back(programStart(with, scenario));
  }

  // In this process: the plugin's start-up once (it loads the menu plugin), then its listing on a
  // settled receiver and at a first start (archive search and path note).
  setFrontendLogToStderr(false);
  const double startUp = timeMs([] {
    if (!plugin::startModule()) std::exit(1);
  });
  auto* firstrun = config.misc.find<ConfigBoolean>("firstrun");
  std::vector<double> settled, firstStart;
  for (int i = 0; i < rounds * 20; ++i) {
    firstrun->setValue(false);
    settled.push_back(timeMs([] { (void)plugin::Plugins(); }));
    firstrun->setValue(true);
    firstStart.push_back(timeMs([] { (void)plugin::Plugins(); }));
  }

  const double base = median(alone);
  std::printf("front end start alone              %8.2f ms\n", base);
  std::printf("front end start with the plugin    %8.2f ms   ratio %.3f\n", median(together),
              median(together) / base);
  std::printf("plugin start-up (startModule)      %8.3f ms   ratio %.4f\n", startUp,
              startUp / base);
  std::printf("Plugins(), settled receiver        %8.3f ms   ratio %.4f\n", median(settled),
              median(settled) / base);
  std::printf("Plugins(), first start             %8.3f ms   ratio %.4f\n", median(firstStart),
              median(firstStart) / base);
  return 0;
}
