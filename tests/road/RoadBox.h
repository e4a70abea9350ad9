#pragma once
// One receiver box of the whole road, made from the road's profile, and what the road's tests
// share about it: the source tree's road folder, the archive's name, and the order of log entries.

#include <string>
#include <utility>
#include <vector>

#include "tests/box/BoxRunner.h"

namespace roadtest {

inline const std::string kSource = E2_SOURCE_DIR;
inline const std::string kRoad = kSource + "/tests/road";
inline const std::string kArchive = "/media/hdd/backup/tolvanebackup_tolbox4k.tar.gz";

// A line of the road's profile replaced by another text ("" drops it).
using Edit = std::pair<std::string, std::string>;

// One box of the road, made from the road's profile with `edits` and `extra` lines, under a
// scratch folder of the test.
class RoadBox {
 public:
  explicit RoadBox(const std::vector<Edit>& edits = {}, const std::string& extra = "",
                   const std::string& newImage = kSource + "/box/profiles/demo-new.profile");
  const boxtest::Ran& made() const { return made_; }
  const boxtest::Scratch& scratch() const { return scratch_; }

  // A shell command line inside the box.
  boxtest::Ran sh(const std::string& line) const { return boxtest::sh(dir_, line); }
  // Boots the box up to `boots` times, boot N on the scenario `scenarios`-N.scn.
  boxtest::Ran boot(const std::string& scenarios, int boots, const std::string& scale = "1") const;
  // The receiver switched off and on: a front end that only reboots stands in for the image's,
  // so that the box looks at the stick as at every boot. A flashed image brings its own front
  // end, which boot 2 runs on `scenarios`-2.scn; otherwise boot 2 reboots once more and the box
  // stops there.
  boxtest::Ran switchedOffAndOn(const std::string& scenarios = "/none") const;

 private:
  boxtest::Scratch scratch_;
  std::string dir_;
  boxtest::Ran made_;
};

// The first of `entries` that does not follow the one before it in `log`; "" when all do.
std::string outOfOrder(const std::string& log, const std::vector<std::string>& entries);

}  // namespace roadtest
