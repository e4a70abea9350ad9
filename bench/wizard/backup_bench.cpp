// The backup step of the update wizard against plain "tar -czf" of the same file list, on the
// same receiver box. Run inside a box (see this folder's CMakeLists.txt): the wizard's run writes
// the receiver's own backup folder and "/etc/plugins".
//
// The wizard's run is the shot of its backup timer: the ".old" generation, the package list, the
// archive command through the shell runner and the whole-archive check. The plain run is tar over
// the list of paths the wizard's command named ("/tmp/rutascopiar"). Each is timed a few times;
// the medians and their ratio are printed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/MainLoop.h"
#include "frontend/Session.h"
#include "frontend/config.h"
#include "plugin/layouts.h"
#include "state/state.h"
#include "wizard/graviks.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One backup through the wizard: steps 1 and 2 with green, then the timer's shot. Milliseconds
// of the shot alone.
double wizardRun(Session& session) {
  using namespace plugin;
  auto opened = session.open<graviks>();
  if (!opened) {
    std::fprintf(stderr, "wizard: %s\n", opened.error().message.c_str());
    std::exit(1);
  }
  graviks& wizard = *opened.value();
  MainLoop::instance().processPending();
  wizard.avanza();
  wizard.avanza();
  if (wizard.paso != 3) {
    std::fprintf(stderr, "wizard did not reach step 3\n");
    std::exit(1);
  }
  MainLoop::instance().advance(999);
  const auto start = Clock::now();
  MainLoop::instance().advance(1);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (wizard.paso != 4) {
    std::fprintf(stderr, "the wizard's backup failed: %s\n", wizard.textotxt.c_str());
    std::exit(1);
  }
  wizard.close();
  MainLoop::instance().processPending();
  while (session.current() != nullptr) {
    session.current()->close();
    MainLoop::instance().processPending();
  }
  return ms;
}

// The whole-archive check the wizard adds after tar: a full listing of the archive.
double listingRun() {
  const auto start = Clock::now();
  (void)std::system("tar -tzf /media/hdd/backup/tolvanebackup_tolbox4k.tar.gz >/dev/null 2>&1");
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double plainRun() {
  std::ifstream list("/tmp/rutascopiar");
  std::stringstream paths;
  paths << list.rdbuf();
  std::string words = paths.str();
  std::replace(words.begin(), words.end(), '\n', ' ');
  const std::string command = "tar -czf /tmp/plain.tar.gz " + words + " >/dev/null 2>&1";
  const auto start = Clock::now();
  (void)std::system(command.c_str());
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace plugin;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  MainLoop::instance().setClock(ClockMode::Manual);
  resetState("tolbox4k");
  tipoModelo = [](bool) { return std::string("Tolvane TB-4K UHD"); };
  if (!config.misc.find("graviks_skin_default")) {
    config.misc.add<ConfigYesNo>("graviks_skin_default", true);
  }
  graviks::skin = graviksLayout(false);
  Session session;

  std::vector<double> wizard, plain, listing;
  for (int i = 0; i < runs; ++i) {
    wizard.push_back(wizardRun(session));
    listing.push_back(listingRun());
    plain.push_back(plainRun());
  }
  const double w = median(wizard), p = median(plain);
  std::printf(
      "backup step, median of %d runs: wizard %.1f ms (of which the archive check %.1f ms), "
      "plain tar -czf %.1f ms, ratio %.2f\n",
      runs, w, median(listing), p, p > 0 ? w / p : 0.0);
  return 0;
}
