// What a receiver box costs a test: making one from a profile (on disk, replacing the last),
// running a trivial command in it, and a whole `box test`, the price of one boxed test case.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "box/Box.h"

namespace {

const box::BuildTree kTree = box::BuildTree::ofThisBuild();
const std::string kWork = kTree.build + "/bench-boxes";

box::Profile profile(benchmark::State& state, const std::string& file) {
  auto p = box::loadProfile(std::string(E2_SOURCE_DIR) + "/box/profiles/" + file);
  if (!p) state.SkipWithError(p.error().message.c_str());
  return p ? *p : box::Profile{};
}

void makeBox(benchmark::State& state, const char* file) {
  box::Profile p = profile(state, file);
  for (auto _ : state) {
    if (auto r = box::makeBox(p, kTree, kWork + "/make"); !r) {
      state.SkipWithError(r.error().message.c_str());
      break;
    }
  }
}

void runTrivialCommand(benchmark::State& state) {
  box::Profile p = profile(state, "unit.profile");
  if (auto r = box::makeBox(p, kTree, kWork + "/run"); !r)
    state.SkipWithError(r.error().message.c_str());
  for (auto _ : state) {
    auto status = box::runInBox(kWork + "/run", {"true"}, kTree);
    if (!status || *status != 0) {
      state.SkipWithError("true failed in the box");
      break;
    }
  }
}

// What e2_box_test pays per test case: a fresh box on a tmpfs, a command in it, nothing to delete.
void wholeBoxedTestCase(benchmark::State& state) {
  box::Profile p = profile(state, "unit.profile");
  for (auto _ : state) {
    auto status = box::runInFreshBox(p, kTree, {"true"}, false);
    if (!status || *status != 0) {
      state.SkipWithError("the boxed case failed");
      break;
    }
  }
}

BENCHMARK_CAPTURE(makeBox, unit, "unit.profile")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(makeBox, demo_old_with_stick_zip, "demo-old.profile")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(runTrivialCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(wholeBoxedTestCase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
