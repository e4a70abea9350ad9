#include "frontend/Network.h"

#include "frontend/ChildProcess.h"
#include "frontend/Log.h"
#include "frontend/MainLoop.h"

Network iNetwork;

Network::Network(std::string program)
    : program_(std::move(program)), alive_(std::make_shared<bool>(true)) {}
Network::~Network() = default;

void Network::finish(bool ok) {
  child_.reset();
  std::vector<std::function<void(bool)>> callbacks;
  callbacks.swap(callbacks_);
  for (auto& callback : callbacks) {
    if (callback) callback(ok);
  }
}

void Network::restartNetwork(std::function<void(bool ok)> callback) {
  callbacks_.push_back(std::move(callback));
  if (child_) return;  // the running restart answers for this one too
  auto child = ChildProcess::start(
      {program_, "restart"},
      ChildProcess::Callbacks{[](const std::string& line) { frontendLog("network: " + line); },
                              [this](int status) { finish(status == 0); }});
  if (!child) {
    frontendLog("network: " + child.error().message);
    std::weak_ptr<bool> alive = alive_;
    MainLoop::instance().post([this, alive] {
      if (!alive.expired()) finish(false);
    });
    return;
  }
  child_ = std::move(child.value());
}
