/*
 * Builds a box from the road's profile and drives its boots through the box runner. The
 * constructor makes the box in a scratch folder and keeps the outcome, which a test checks before
 * it boots. Later boots and shell lines work on that same folder, so their order matters.
 */
#include "tests/road/RoadBox.h"

#include <sstream>

namespace roadtest {

using boxtest::Ran;

RoadBox::RoadBox(const std::vector<Edit>& edits, const std::string& extra,
                 const std::string& newImage) {
  std::istringstream lines(boxtest::readFile(kRoad + "/road.profile"));
  std::string text;
  for (std::string line; std::getline(lines, line);) {
    for (const auto& [from, to] : edits)
      if (line == from) line = to;
    // Runs after the edits, so newImage wins over an edit that leaves a stick-zip line.
    if (line.rfind("stick-zip ", 0) == 0) line = "stick-zip usb " + newImage;
    text += line + "\n";
  }
  dir_ = scratch_.path() + "/box";
  made_ = boxtest::runBox({"make", scratch_.profile("old.profile", text + extra), dir_});
}

Ran RoadBox::boot(const std::string& scenarios, int boots, const std::string& scale) const {
  return boxtest::runBox({"boot", dir_, "--max-boots", std::to_string(boots), "--", "--scenario",
                          scenarios + "-{boot}.scn", "--dump", "/media/hdd/dump-{boot}", "--clock",
                          "virtual", "--scale", scale});
}

Ran RoadBox::switchedOffAndOn(const std::string& scenarios) const {
  Ran standIn =
      sh("rm -f /usr/bin/enigma2 && printf '#!/bin/sh\\nexit 42\\n' >/usr/bin/enigma2 && "
         "chmod 755 /usr/bin/enigma2");
  if (standIn.status != 0) return standIn;
  return boot(scenarios, 2);
}

std::string outOfOrder(const std::string& log, const std::vector<std::string>& entries) {
  size_t at = 0;
  for (const std::string& entry : entries) {
    at = log.find(entry, at);
    if (at == std::string::npos) return entry;
    // Going on behind the match means an entry listed twice must occur twice in the log.
    at += entry.size();
  }
  return "";
}

}  // namespace roadtest
