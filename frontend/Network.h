#pragma once
// The network service: restarts the receiver's network with the box's own program
// ("/etc/init.d/networking restart"), as a child watched by the loop, and calls back once when it
// has ended: true for exit status 0. A program that cannot be started answers false, from the
// loop too.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChildProcess;

class Network {
 public:
  // `program` is run with the argument "restart"; the front end's own tests give one of theirs.
  explicit Network(std::string program = "/etc/init.d/networking");
  ~Network();
  // A second restart while one runs calls back once for both.
  void restartNetwork(std::function<void(bool ok)> callback);

 private:
  void finish(bool ok);
  std::string program_;
  std::unique_ptr<ChildProcess> child_;
  std::vector<std::function<void(bool)>> callbacks_;
  std::shared_ptr<bool> alive_;
};
extern Network iNetwork;
