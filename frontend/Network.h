#pragma once
// The network service: restarts the receiver's network with the box's own program, as a child
// watched by the loop, and calls back once when it has ended.

#include <functional>
#include <memory>
#include <vector>

class ChildProcess;

class Network {
 public:
  Network();
  ~Network();
  // A second restart while one runs calls back once for both.
  void restartNetwork(std::function<void(bool ok)> callback);

 private:
  std::unique_ptr<ChildProcess> child_;
  std::vector<std::function<void(bool)>> callbacks_;
};
extern Network iNetwork;
