// What a front-end start costs before the first screen is drawn: the settings file is read and
// every plugin module is loaded and asked for its descriptors.
//
//   BM_ColdStart/N  settings of a used receiver, then N plugins loaded for the first time
//   BM_WarmReread/N the plugin list read again with the N modules already loaded
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/Directories.h"
#include "frontend/Log.h"
#include "frontend/PluginComponent.h"
#include "frontend/config.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch() {
  static fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "e2-bench-XXXXXX").string();
    return fs::path(::mkdtemp(pattern.data()));
  }();
  return folder;
}

// About the size of a used receiver's settings: tuner, audio, video, EPG, skins and plugins,
// 400 lines, a few of them malformed.
std::string writeSettings() {
  fs::path file = scratch() / "settings";
  std::ofstream out(file);
  out << "config.misc.firstrun=false\nconfig.osd.language=es_ES\n";
  const char* sections[] = {"Nims.0", "av", "usage", "epg", "skin", "plugins.vornel", "network"};
  for (int i = 0; i < 400; ++i) {
    out << "config." << sections[i % 7] << ".key" << i << "=value number " << i << "\n";
    if (i % 97 == 0) out << "a line without an equals sign\n";
  }
  return file.string();
}

// A plugin folder with `count` copies of the bench plugin, each under a name of its own so that
// every copy is a module loaded for the first time.
std::string makePluginFolder(int count, int round) {
  fs::path root = scratch() / ("Plugins" + std::to_string(round));
  for (int i = 0; i < count; ++i) {
    fs::path folder = root / "Extensions" / ("Bench" + std::to_string(i));
    fs::create_directories(folder);
    fs::copy_file(E2_BENCH_PLUGIN, folder / "plugin.so", fs::copy_options::overwrite_existing);
  }
  return root.string();
}

void BM_ColdStart(benchmark::State& state) {
  setFrontendLogToStderr(false);
  std::string settings = writeSettings();
  static int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ::setenv("E2_SCOPE_PLUGINS", makePluginFolder(state.range(0), ++round).c_str(), 1);
    state.ResumeTiming();
    if (!configfile.load(settings)) state.SkipWithError("settings not read");
    plugins.readPluginList();
    benchmark::DoNotOptimize(plugins.wizards());
  }
  state.counters["plugins"] =
      static_cast<double>(plugins.getPlugins(PluginDescriptor::WHERE_PLUGINMENU).size());
}
// Every round loads new copies, which stay loaded: keep the rounds few.
BENCHMARK(BM_ColdStart)->Arg(1)->Arg(10)->Arg(50)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_WarmReread(benchmark::State& state) {
  setFrontendLogToStderr(false);
  static int round = 1000;
  ::setenv("E2_SCOPE_PLUGINS", makePluginFolder(state.range(0), ++round).c_str(), 1);
  plugins.readPluginList();
  for (auto _ : state) {
    plugins.readPluginList();
    benchmark::DoNotOptimize(plugins.menuEntries("extended"));
  }
}
BENCHMARK(BM_WarmReread)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(scratch());
  return 0;
}
