#include "frontend/Ipkg.h"

#include <sstream>

#include "frontend/ChildProcess.h"
#include "frontend/Log.h"
#include "frontend/MainLoop.h"

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> found;
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

// The second word of "Installing name (1.0) on root" and of "Configuring name.", without a
// final dot.
std::string packageAfter(const std::string& line, const std::string& verb) {
  std::vector<std::string> parts = words(line.substr(verb.size()));
  if (parts.empty()) return "";
  std::string name = parts[0];
  if (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

IpkgComponent::IpkgComponent() : alive_(std::make_shared<bool>(true)) {}

IpkgComponent::~IpkgComponent() {
  *alive_ = false;
}

void IpkgComponent::addCallback(Callback callback) {
  callbacks_.push_back(std::move(callback));
}

void IpkgComponent::emit(Event event, const std::string& param) {
  std::weak_ptr<bool> alive = alive_;
  std::vector<Callback> calls = callbacks_;
  for (auto& call : calls) {
    if (call) call(event, param);
    if (alive.expired() || !*alive.lock()) return;  // a callback destroyed the component
  }
}

void IpkgComponent::startCmd(Command command, std::map<std::string, std::string> args) {
  std::weak_ptr<bool> alive = alive_;
  auto refuse = [this, alive](std::string message) {
    frontendLog("opkg: " + message);
    MainLoop::instance().post([this, alive, message] {
      if (alive.expired()) return;
      emit(EVENT_ERROR, message);
      if (alive.expired()) return;
      emit(EVENT_DONE, "");
    });
  };
  if (isRunning()) {
    refuse("a command is still running");
    return;
  }
  std::vector<std::string> argv{"opkg"};
  switch (command) {
    case CMD_UPDATE:
      argv.push_back("update");
      break;
    case CMD_UPGRADE:
      argv.push_back("upgrade");
      break;
    case CMD_LIST_INSTALLED:
      argv.push_back("list-installed");
      break;
    case CMD_INSTALL:
    case CMD_REMOVE: {
      argv.push_back(command == CMD_INSTALL ? "install" : "remove");
      std::vector<std::string> packages = words(args["package"]);
      if (packages.empty()) {
        refuse(std::string(command == CMD_INSTALL ? "install" : "remove") + ": no package given");
        return;
      }
      argv.insert(argv.end(), packages.begin(), packages.end());
      break;
    }
  }
  lastLine_.clear();
  stopped_ = false;
  auto child = ChildProcess::start(
      argv, ChildProcess::Callbacks{[this](const std::string& line) { onLine(line); },
                                    [this](int status) { onExit(status); }});
  if (!child) {
    refuse(child.error().message);
    return;
  }
  child_ = std::move(child.value());
}

void IpkgComponent::onLine(const std::string& line) {
  if (!line.empty()) lastLine_ = line;
  if (startsWith(line, "Installing ")) {
    emit(EVENT_INSTALL, packageAfter(line, "Installing "));
  } else if (startsWith(line, "Upgrading ")) {
    emit(EVENT_UPGRADE, packageAfter(line, "Upgrading "));
  } else if (startsWith(line, "Removing package ")) {
    emit(EVENT_REMOVE, packageAfter(line, "Removing package "));
  } else if (startsWith(line, "Configuring ")) {
    emit(EVENT_CONFIGURING, packageAfter(line, "Configuring "));
  } else if (startsWith(line, "Downloading ")) {
    emit(EVENT_DOWNLOAD, packageAfter(line, "Downloading "));
  }
}

void IpkgComponent::onExit(int status) {
  std::weak_ptr<bool> alive = alive_;
  // The child is done; a callback of these events may start the next command at once.
  child_.reset();
  if (status != 0 && !stopped_) {
    std::string message =
        lastLine_.empty() ? "opkg ended with status " + std::to_string(status) : lastLine_;
    emit(EVENT_ERROR, message);
    if (alive.expired()) return;
  }
  emit(EVENT_DONE, "");
}

void IpkgComponent::stop() {
  if (!isRunning()) return;
  stopped_ = true;
  child_->kill();
}

bool IpkgComponent::isRunning() const {
  return child_ && child_->running();
}

void IpkgComponent::cmdFinished(int) {}
