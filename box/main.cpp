// box: makes receiver boxes from profiles, runs commands in them, boots them, makes image zips.
// See box/README.md.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "box/Box.h"

namespace {

// Shares the exit code with the status of the command that was run, so a command that itself ends
// with 125 looks the same to the caller.
constexpr int kBoxError = 125;

const char* kUsage =
    "usage: box make PROFILE DIR\n"
    "       box run DIR [--] COMMAND...\n"
    "       box boot DIR [--max-boots N] [-- ENIGMA2-ARGS...]\n"
    "       box test PROFILE [--] COMMAND...\n"
    "       box zip PROFILE ZIP\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "box: %s\n", message.c_str());
  return kBoxError;
}

// Drops one leading "--" only; a later one belongs to the command, so "-- ls -- x" gives "ls --
// x". The result is empty when nothing follows.
std::vector<std::string> commandFrom(int argc, char** argv, int first) {
  if (first < argc && std::string(argv[first]) == "--") ++first;
  return std::vector<std::string>(argv + first, argv + argc);
}

// argc counts the program and the verb too, so "make PROFILE DIR" is 4. A known verb with the
// wrong count falls through to the usage text.
int runCommand(const std::string& verb, int argc, char** argv) {
  const box::BuildTree tree = box::BuildTree::ofThisBuild();
  if (verb == "make" && argc == 4) {
    auto profile = box::loadProfile(argv[2]);
    if (!profile) return fail(profile.error().message);
    if (auto r = box::makeBox(*profile, tree, argv[3]); !r) return fail(r.error().message);
    return 0;
  }
  if (verb == "run" && argc >= 4) {
    auto status = box::runInBox(argv[2], commandFrom(argc, argv, 3), tree);
    if (!status) return fail(status.error().message);
    return *status;
  }
  if (verb == "boot" && argc >= 3) {
    int maxBoots = 10;
    int i = 3;
    if (i + 1 < argc && std::string(argv[i]) == "--max-boots") {
      // atoi gives 0 for text that is not a number, which the next test refuses.
      maxBoots = std::atoi(argv[i + 1]);
      if (maxBoots < 1) return fail("--max-boots needs a number of at least 1");
      i += 2;
    }
    // Past the limit only "--" may follow, so a mistyped option is refused here and does not reach
    // the booted program.
    if (i < argc && std::string(argv[i]) != "--") return fail(kUsage);
    auto status = box::bootBox(argv[2], commandFrom(argc, argv, i), maxBoots, tree, stdout);
    if (!status) return fail(status.error().message);
    return *status;
  }
  if (verb == "test" && argc >= 4) {
    auto profile = box::loadProfile(argv[2]);
    if (!profile) return fail(profile.error().message);
    std::vector<std::string> command = commandFrom(argc, argv, 3);
    // "test PROFILE --" passes the count above but leaves no command.
    if (command.empty()) return fail(kUsage);
    // E2_BOX_KEEP counts as soon as it is set, even to an empty value.
    auto status =
        box::runInFreshBox(*profile, tree, command, std::getenv("E2_BOX_KEEP") != nullptr);
    if (!status) return fail(status.error().message);
    return *status;
  }
  if (verb == "zip" && argc == 4) {
    auto profile = box::loadProfile(argv[2]);
    if (!profile) return fail(profile.error().message);
    std::string zip = argv[3];
    // An existing folder receives the zip under its default name; any other path is taken as the
    // zip file itself.
    if (std::filesystem::is_directory(zip)) zip += "/" + profile->zipName();
    if (auto r = box::makeZip(*profile, tree, zip); !r) return fail(r.error().message);
    // The final path goes to stdout alone, as errors go to stderr, so a script can read it.
    std::printf("%s\n", zip.c_str());
    return 0;
  }
  std::fputs(kUsage, stderr);
  return kBoxError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return kBoxError;
  }
  return runCommand(argv[1], argc, argv);
}
