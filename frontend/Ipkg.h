#pragma once
// The package-manager component: runs the receiver's opkg as a child, watched by the loop, and
// reports its events to the callbacks, one at a time, on the loop.
//
// Every command ends with exactly one EVENT_DONE, whether it succeeded, failed or was stopped; an
// EVENT_ERROR (a failed install) comes before that EVENT_DONE. Events are never delivered from
// inside startCmd or stop, so a callback may start the next command or destroy the component.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ChildProcess;

class IpkgComponent {
 public:
  enum Event {
    EVENT_INSTALL,
    EVENT_DOWNLOAD,
    EVENT_CONFIGURING,
    EVENT_UPGRADE,
    EVENT_REMOVE,
    EVENT_MODIFIED,
    EVENT_ERROR,
    EVENT_DONE,
  };
  enum Command { CMD_UPDATE, CMD_INSTALL, CMD_REMOVE, CMD_UPGRADE, CMD_LIST_INSTALLED };
  // param: the package name for install, configure, upgrade and remove events (from opkg's
  // "Installing <name> ...", "Configuring <name>." lines), the address for downloads, the message
  // for errors (opkg's last output line), "" for done.
  using Callback = std::function<void(Event event, const std::string& param)>;

  IpkgComponent();
  ~IpkgComponent();  // stops a running command, without events

  void addCallback(Callback callback);
  // CMD_INSTALL with {"package": "--force-overwrite name"}: the text is split into words at
  // blanks and passed as arguments ("opkg install --force-overwrite name"), never to a shell;
  // CMD_REMOVE the same. A command started while another runs is refused with EVENT_ERROR then
  // EVENT_DONE, and the running one goes on.
  void startCmd(Command command, std::map<std::string, std::string> args = {});
  // Ends the running command; its EVENT_DONE follows on the loop.
  void stop();
  bool isRunning() const;
  // The component's bookkeeping after a command's end (the real one tidies up there); safe to
  // call at any time, `retval` is ignored.
  void cmdFinished(int retval);

 private:
  void emit(Event event, const std::string& param);
  void onLine(const std::string& line);
  void onExit(int status);
  std::vector<Callback> callbacks_;
  std::unique_ptr<ChildProcess> child_;
  std::string lastLine_;
  bool stopped_ = false;
  // Work posted to the loop checks this first: the component may be gone by then.
  std::shared_ptr<bool> alive_;
};
