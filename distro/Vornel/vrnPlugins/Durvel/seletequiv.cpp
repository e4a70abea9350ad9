// The menu plugin's EPG sub-plugin, as far as the restore uses it: updateMhw2() refreshes the
// provider equivalences after a restore. The stand-in only records each run, one line appended to
// "/tmp/updateMhw2.log", so that one can see that (and how often) it ran.

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <functional>
#include <string>

#include "frontend/Log.h"
#include "frontend/Module.h"

namespace durvel {
namespace {

constexpr const char* kRunLog = "/tmp/updateMhw2.log";

void updateMhw2() {
  int fd = ::open(kRunLog, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    frontendLog(Error::fromErrno(std::string("updateMhw2: cannot open ") + kRunLog, errno).message);
    return;
  }
  const std::string line = "updateMhw2 ran\n";
  if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    frontendLog(
        Error::fromErrno(std::string("updateMhw2: cannot write ") + kRunLog, errno).message);
  }
  ::close(fd);
}

}  // namespace
}  // namespace durvel

E2_MODULE {
  static ModuleInterface module{
      .exports = {{"updateMhw2", std::function<void()>(durvel::updateMhw2)}},
  };
  return &module;
}
