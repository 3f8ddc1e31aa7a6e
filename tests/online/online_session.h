#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_network.h"
#include "tools/temporary_folder.h"

namespace zt {

/// One `zentaro-server` on free ports and the script players that meet on it, each a process with its own data
/// folder playing a role script of this folder. Everything lives in a temporary folder that goes with the session.
/// On loopback, or on a test network: then the servers are its host "server", and each player a host of his own
/// called by his name, whose link behaves as the session's player link.
class OnlineSession {
 public:
  /// Starts the servers; throws `std::runtime_error` when they do not come up.
  explicit OnlineSession(std::vector<std::string> serverArguments = {});
  OnlineSession(std::vector<std::string> serverArguments, TestNetwork& network, const LinkProfile& playerLink);
  /// On the backend port `port`, as `FreePorts` found it: for servers whose ports others must know before they start.
  OnlineSession(std::vector<std::string> serverArguments, uint16_t port);
  OnlineSession(const OnlineSession&) = delete;
  /// A backend port whose two followers are free too: the sign-in service's (TCP) and the relay's (UDP).
  static uint16_t FreePorts();
  ~OnlineSession();

  /// Starts a player called `name` (also its data folder's name) on the role script `role`.zs, with further
  /// arguments for `zentaro-script`.
  /// `port` is of the backend that the player plays on: 0 for the first server's, or one of `AddServer`.
  void AddPlayer(const std::string& name, const std::string& role, std::vector<std::string> arguments = {},
                 uint16_t port = 0);
  /// Starts one more `zentaro-server` on free ports (or on `port`, as `FreePorts` found it), another machine of the
  /// same world with a folder of its own ("server-PORT") and these arguments; answers its backend's port. Throws when
  /// it does not come up.
  uint16_t AddServer(std::vector<std::string> arguments, uint16_t port = 0);
  /// Ends the server of that backend port at once, the first or an added one, as a crash or a pulled plug would.
  void KillServerOf(uint16_t port);

  struct Outcome {
    int status = -1;     ///< The exit status, or 128 + the signal that ended it.
    std::string output;  ///< What it printed.
    std::string log;     ///< Its game's log.

    /// The rest of the first printed line that begins with `opening`, or "" when none does: what a script printed
    /// with `print "OPENING${value}"`.
    std::string Printed(const std::string& opening) const;
    /// Whether its game logged a line that holds `text`.
    bool Logged(std::string_view text) const { return log.find(text) != std::string::npos; }
  };
  /// Waits until the player's process ends.
  const Outcome& Wait(const std::string& name);
  /// Ends the player's process at once, as a crash or a pulled plug would.
  void Kill(const std::string& name);
  /// Stops the player's process where it stands, as a system that puts the game to sleep does, or lets it go on:
  /// meanwhile its connections are silent. On loopback, where the process is the game itself.
  void Freeze(const std::string& name, bool frozen);
  /// Waits for every player that still runs, then stops the servers, so that their stores can be read.
  void Finish();
  /// `Finish`, then whether every player's script ran to its end; a failure names the first that did not, and
  /// describes the session.
  testing::AssertionResult AllPlayedThrough();
  /// Ends the servers at once, as a crash or a pulled plug would.
  void KillServer();
  /// Starts the servers again after `KillServer`, on the same ports and with the same folder.
  void RestartServer();

  /// Waits until the player's game has logged a line that holds `text`; false when `seconds` ran out first or the
  /// player's process ended without it.
  bool UntilLogged(const std::string& name, const std::string& text, double seconds);

  /// Hands a value to the players' scripts, for their `until-shared NAME`.
  void Share(const std::string& name, const std::string& value);
  /// Waits until a player's script has shared a value under the name; false when `seconds` ran out first, or as soon
  /// as a player's script has given up.
  bool UntilShared(const std::string& name, double seconds);
  /// Whether a player's script has failed and said so in the shared folder.
  bool AnyGaveUp() const;

  uint16_t Port() const { return port_; }
  /// Where the players reach the servers.
  const std::string& ServerAddress() const { return serverAddress_; }
  const std::string& ServerFolder() const { return serverFolder_; }
  /// The running servers' process.
  pid_t ServerPid() const { return server_ ? server_->Pid() : -1; }
  /// Where the players' `share` and `barrier` meet; a test may share a variable by writing "value-NAME" here.
  std::string SharedFolder() const { return folder_.Path() + "/share"; }
  std::string ServerOutput() const;
  std::string DataFolder(const std::string& name) const { return folder_.Path() + "/" + name; }
  /// The usernames of the players whose profiles the backend's store holds, in the order they were made.
  std::vector<std::string> StoredUsernames() const;

  /// Every player's outcome, for a failure's message.
  std::string Describe() const;

 private:
  OnlineSession(std::vector<std::string> serverArguments, TestNetwork* network, const LinkProfile& playerLink,
                uint16_t port = 0);
  std::string ServerOutputPath(int start) const;
  /// On `port`, or on free ports when it is 0.
  bool StartServer(const std::vector<std::string>& arguments, uint16_t port = 0);
  /// Starts a server with its output in `output`; null when its ports were taken meanwhile.
  std::unique_ptr<ChildProcess> Launch(std::vector<std::string> arguments, const std::string& output) const;

  /// What a command line starts with to run a program on the host, or nothing on loopback.
  std::vector<std::string> Launcher(const std::string& host) const;

  TemporaryFolder folder_;
  TestNetwork* network_ = nullptr;
  LinkProfile playerLink_;
  std::string serverAddress_ = "127.0.0.1";
  std::string serverFolder_;
  uint16_t port_ = 0;
  std::unique_ptr<ChildProcess> server_;
  std::vector<std::string> serverArguments_;
  int serverStarts_ = 0;  ///< Each start writes its output to a file of its own.
  struct Player {
    std::unique_ptr<ChildProcess> process;
    Outcome outcome;
    bool done = false;
  };
  std::map<std::string, Player> players_;
  std::map<uint16_t, std::unique_ptr<ChildProcess>> moreServers_;  ///< By backend port.
};

/// No test network: the players and the servers meet on this machine's loopback.
inline constexpr LinkProfile kLoopback{"loopback"};

/// An online test that plays on loopback and again on the test network's good and poor links. The script players
/// learn nothing of where they play.
class OnEveryLink : public testing::TestWithParam<LinkProfile> {
 protected:
  /// Skips the test where no test network can be had.
  void SetUp() override;
  /// The test's session, on the link of its parameter.
  OnlineSession& Session(std::vector<std::string> serverArguments = {});
  TestNetwork* Network() const { return network_.get(); }

 private:
  std::unique_ptr<TestNetwork> network_;  ///< Outlives the session, which runs inside it.
  std::unique_ptr<OnlineSession> session_;
};

/// Loopback, good and poor, as test parameters named after them.
testing::internal::ParamGenerator<LinkProfile> EveryLink();
std::string LinkName(const testing::TestParamInfo<LinkProfile>& info);

/// Two players' outcomes once both played through, and the lines of their logs that a failed check prints.
struct PlayedThrough {
  const OnlineSession::Outcome& first;
  const OnlineSession::Outcome& second;
  std::string lines;
};
/// `Finish`, then the two players' outcomes with `linesOf` each one's log; nothing, and a failure that describes the
/// session, when either did not play through.
std::optional<PlayedThrough> BothPlayedThrough(OnlineSession& session, const std::string& first,
                                               const std::string& second,
                                               std::string (*linesOf)(const std::string& log));

/// The lines of a game's log that match `pattern` (an ECMAScript regular expression), under a heading: what a failed
/// check prints of one player's view of a mode.
std::string LinesOf(const std::string& heading, const std::string& log, const std::string& pattern);

}  // namespace zt
