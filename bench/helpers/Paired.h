#pragma once
// Times the plugin's function and its plain counterpart in the same benchmark loop, so that their
// ratio comes from one run on one machine state:
//   Paired paired;
//   for (auto _ : state) { paired.plugin([&] { ... }); paired.plain([&] { ... }); }
//   paired.report(state, 1e3, "ms");

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

class Paired {
 public:
  template <class F>
  void plugin(F&& work) {
    ours_ += time(work);
  }
  template <class F>
  void plain(F&& work) {
    plain_ += time(work);
  }
  // The mean of each side per iteration in `unit` (seconds times `scale`) and their ratio,
  // plugin / plain.
  void report(benchmark::State& state, double scale, const std::string& unit) const {
    double iterations = static_cast<double>(state.iterations());
    state.counters["plugin_" + unit] = ours_ / iterations * scale;
    state.counters["plain_" + unit] = plain_ / iterations * scale;
    state.counters["ratio"] = ours_ / plain_;
  }

 private:
  template <class F>
  static double time(F& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  double ours_ = 0;
  double plain_ = 0;
};
