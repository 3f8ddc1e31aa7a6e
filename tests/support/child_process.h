#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace zt {

/// One of the game's programs in a process of its own, found beside the test program, with its standard output and
/// error going to a file. Killed outright if still running when this goes. A launcher (such as "ip netns exec NAME")
/// runs it elsewhere; it replaces itself with the program, so that the process is still the program's.
class ChildProcess {
 public:
  /// `program` lies beside the test program, unless its path is absolute.
  ChildProcess(const std::string& program, std::vector<std::string> arguments, const std::string& output,
               std::vector<std::string> launcher = {});
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Signal(int signal) const;
  /// The exit status, or 128 + the signal that ended it.
  int Wait();

 private:
  pid_t pid_ = -1;
};

/// The whole text of a file; empty when there is none.
std::string ReadAll(const std::string& path);

}  // namespace zt
