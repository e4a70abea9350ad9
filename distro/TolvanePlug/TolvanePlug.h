#pragma once
// The distribution's control panel for extra plugins: it refreshes the feed, lists the feed's
// plugins that the receiver lacks, and installs the one chosen with OK (or green) through the
// package manager, its progress in the status line. EXIT (or red) closes it with no value; EXIT
// while a package installs stops that install first, and the panel stays open to say so.

#include <memory>
#include <string>
#include <vector>

#include "frontend/Ipkg.h"
#include "frontend/Screen.h"

class ChildProcess;
class Label;
class MenuList;

namespace tolvaneplug {

class TolvanePlug : public Screen {
 public:
  explicit TolvanePlug(Session& opener);
  ~TolvanePlug() override;

 private:
  enum class Task { None, Update, Listing, Install };

  void refreshFeed();
  void listInstalled();
  void showMissing(int exitStatus);
  void install();
  void exit();
  void ipkgEvent(IpkgComponent::Event event, const std::string& param);
  void setStatus(const std::string& text);

  MenuList& list_;
  Label& status_;
  IpkgComponent ipkg_;
  std::unique_ptr<ChildProcess> listing_;
  std::vector<std::string> installedLines_;
  Task task_ = Task::None;
  std::string installing_;
  std::string error_;  // the package manager's error of the running command
  std::string note_;   // how the last command ended, shown above the list's state
  bool stopping_ = false;
};

}  // namespace tolvaneplug
