#include "distro/TolvanePlug/TolvanePlug.h"

#include "distro/TolvanePlug/FeedPackages.h"
#include "frontend/ActionMap.h"
#include "frontend/Button.h"
#include "frontend/ChildProcess.h"
#include "frontend/Label.h"
#include "frontend/Language.h"
#include "frontend/Log.h"
#include "frontend/MenuList.h"
#include "frontend/Text.h"

namespace tolvaneplug {

namespace {

constexpr const char* kSkin =
    R"(<screen name="TolvanePlug" position="center,center" size="1000,600" title="Tolvane extra plugins">
  <widget name="list" position="20,20" size="960,400" font="Regular;24" itemHeight="40" scrollbarMode="showOnDemand" />
  <widget name="status" position="20,430" size="960,100" font="Regular;22" />
  <widget name="key_red" position="20,550" size="300,40" font="Regular;20" halign="center" backgroundColor="#9f1313" />
  <widget name="key_green" position="340,550" size="300,40" font="Regular;20" halign="center" backgroundColor="#1f771f" />
</screen>)";

std::string _(const std::string& text) {
  return frontendTranslate(text);
}

}  // namespace

TolvanePlug::TolvanePlug(Session& opener)
    : Screen(opener, kSkin), list_(add<MenuList>("list")), status_(add<Label>("status")) {
  setTitle(_("Tolvane extra plugins"));
  add<Button>("key_red", _("Exit"));
  add<Button>("key_green", _("Install"));
  add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions", "ColorActions"},
                 ActionMap::Actions{{"ok", [this] { install(); }},
                                    {"green", [this] { install(); }},
                                    {"cancel", [this] { exit(); }},
                                    {"red", [this] { exit(); }}});
  ipkg_.addCallback(
      [this](IpkgComponent::Event event, const std::string& param) { ipkgEvent(event, param); });
  onLayoutFinish.push_back([this] { refreshFeed(); });
}

TolvanePlug::~TolvanePlug() = default;

void TolvanePlug::setStatus(const std::string& text) {
  status_.setText(note_.empty() ? text : note_ + "\n" + text);
}

void TolvanePlug::refreshFeed() {
  task_ = Task::Update;
  error_.clear();
  setStatus(_("Refreshing the feed..."));
  ipkg_.startCmd(IpkgComponent::CMD_UPDATE);
}

void TolvanePlug::listInstalled() {
  task_ = Task::Listing;
  setStatus(_("Reading the installed packages..."));
  installedLines_.clear();
  listing_.reset();
  auto started =
      ChildProcess::start({"opkg", "list-installed"},
                          {[this](const std::string& line) { installedLines_.push_back(line); },
                           [this](int exitStatus) { showMissing(exitStatus); }});
  if (!started) {
    task_ = Task::None;
    frontendLog("TolvanePlug: " + started.error().message);
    list_.setList({});
    setStatus(_("Cannot list the installed packages:") + " " + started.error().message);
    return;
  }
  listing_ = std::move(started.value());
}

void TolvanePlug::showMissing(int exitStatus) {
  task_ = Task::None;
  if (exitStatus != 0) {
    list_.setList({});
    setStatus(_("Cannot list the installed packages:") + " opkg list-installed " +
              _("ended with status") + " " + std::to_string(exitStatus));
    return;
  }
  std::vector<std::string> feed = feedPackageNames(kFeedListsFolder);
  std::vector<std::string> missing = missingPlugins(feed, installedNames(installedLines_));
  list_.setList(missing);
  // An empty index (a feed never refreshed) must not read as "nothing left to install".
  if (feed.empty()) {
    setStatus(_("The feed lists no packages."));
  } else {
    setStatus(missing.empty() ? _("Every extra plugin of the feed is installed.")
                              : _("Choose a plugin and press OK to install it."));
  }
}

void TolvanePlug::install() {
  if (task_ != Task::None) return;
  std::optional<std::string> chosen = list_.getCurrentSelection();
  if (!chosen) return;
  installing_ = *chosen;
  error_.clear();
  note_.clear();
  stopping_ = false;
  task_ = Task::Install;
  setStatus(_("Installing") + " " + installing_ + "...");
  ipkg_.startCmd(IpkgComponent::CMD_INSTALL, {{"package", installing_}});
}

void TolvanePlug::exit() {
  if (task_ == Task::Install && !stopping_) {
    // A half-run install is better ended by the package manager's own stop than by closing
    // under it; the user sees how it ended and leaves with the next EXIT.
    stopping_ = true;
    setStatus(_("Stopping the installation of") + " " + installing_ + "...");
    ipkg_.stop();
    return;
  }
  close();
}

void TolvanePlug::ipkgEvent(IpkgComponent::Event event, const std::string& param) {
  switch (event) {
    case IpkgComponent::EVENT_DOWNLOAD:
      // The download event names the package file's address; the user chose a package name.
      if (task_ == Task::Install) setStatus(_("Downloading") + " " + installing_ + "...");
      return;
    case IpkgComponent::EVENT_INSTALL:
      if (task_ == Task::Install) setStatus(_("Installing") + " " + param + "...");
      return;
    case IpkgComponent::EVENT_CONFIGURING:
      if (task_ == Task::Install) setStatus(_("Configuring") + " " + param + "...");
      return;
    case IpkgComponent::EVENT_ERROR:
      error_ = trimmed(param);
      return;
    case IpkgComponent::EVENT_DONE:
      break;
    default:
      return;
  }
  if (task_ == Task::Update) {
    note_ = error_.empty() ? "" : _("The feed could not be refreshed:") + " " + error_;
  } else if (task_ == Task::Install) {
    if (stopping_) {
      note_ = _("The installation of") + " " + installing_ + " " + _("was stopped.");
    } else if (!error_.empty()) {
      note_ = installing_ + " " + _("could not be installed:") + " " + error_;
    } else {
      note_ = installing_ + " " + _("is installed.");
    }
    frontendLog("TolvanePlug: " + note_);
  } else {
    return;
  }
  stopping_ = false;
  listInstalled();
}

}  // namespace tolvaneplug
