#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "platform/auth/sign_in_client.h"
#include "platform/security/protected_store.h"
#include "server/auth/sign_in_server.h"
#include "tests/support/network_test.h"
#include "tests/support/raw_socket_io.h"
#include "tests/support/test_store.h"
#include "tools/temporary_folder.h"

namespace zt::server {
namespace {

class SignInTest : public NetworkTest {
 protected:
  SignInTest() {
    ProtectedStore::Close();
    server = std::make_unique<SignInServer>(SignInServer::Settings{.port = 0, .storePath = store.Location()});
    pumped.push_back([this] { server->Poll(); });
  }
  ~SignInTest() override { ProtectedStore::Close(); }

  std::unique_ptr<SignInClient> Client() {
    auto client = std::make_unique<SignInClient>("ws://127.0.0.1:" + std::to_string(server->Port()) + "/socket.io/");
    bool ready = false;
    client->Initialize().Then([&] { ready = true; });
    EXPECT_TRUE(Pump([&] { return ready; }));
    return client;
  }

  /// Waits for a call; the error code of a refusal, 0 for success, -1 for a request failure.
  int Await(const Promise<void>& call) {
    int result = 1;
    call.Then([&] { result = 0; }).Catch([&](const std::exception& error) {
      const auto* failure = dynamic_cast<const SignInError*>(&error);
      result = failure && failure->IsAuthentication() ? failure->Code() : -1;
    });
    EXPECT_TRUE(Pump([&] { return result != 1; }));
    return result;
  }

  TestStore store;
  std::unique_ptr<SignInServer> server;
};

TEST_F(SignInTest, AGuestIsRestoredFromTheCachedSession) {
  auto first = Client();
  EXPECT_FALSE(first->IsSessionTokenCached());
  ASSERT_EQ(Await(first->SignInAnonymously()), 0);
  const std::string player = first->PlayerId();
  EXPECT_GE(player.size(), 20u);
  EXPECT_FALSE(first->AccessToken().empty());
  EXPECT_TRUE(first->IsSessionTokenCached());

  auto restarted = Client();
  EXPECT_FALSE(restarted->IsSignedIn());
  ASSERT_EQ(Await(restarted->SignInAnonymously()), 0);
  EXPECT_EQ(restarted->PlayerId(), player);

  restarted->SignOut();
  EXPECT_FALSE(restarted->IsSessionTokenCached());
  ASSERT_EQ(Await(restarted->SignInAnonymously()), 0);
  EXPECT_NE(restarted->PlayerId(), player);
}

TEST_F(SignInTest, LinkingKeepsThePlayerAndRefusesTakenIdentities) {
  auto client = Client();
  const std::string google = SignInClient::LocalIdentityToken(SignInProvider::Google);
  EXPECT_EQ(google, SignInClient::LocalIdentityToken(SignInProvider::Google));
  ASSERT_EQ(Await(client->SignInWithProvider(SignInProvider::Google, google)), 0);
  const std::string owner = client->PlayerId();
  EXPECT_FALSE(client->Identities().googleId.empty());

  client->SignOut();
  ASSERT_EQ(Await(client->SignInAnonymously()), 0);
  const std::string guest = client->PlayerId();
  EXPECT_EQ(Await(client->Link(SignInProvider::Google, google)), SignInError::kOwnedByAnother);
  ASSERT_EQ(Await(client->Link(SignInProvider::Facebook, SignInClient::LocalIdentityToken(SignInProvider::Facebook))),
            0);
  EXPECT_EQ(client->PlayerId(), guest);
  EXPECT_FALSE(client->Identities().facebookId.empty());
  EXPECT_EQ(Await(client->Link(SignInProvider::Facebook, "local-facebook:another-identity-0001")),
            SignInError::kLinkLimit);
  EXPECT_EQ(Await(client->Link(SignInProvider::Apple, "forged")), SignInError::kInvalidState);
  ASSERT_EQ(Await(client->Unlink(SignInProvider::Facebook)), 0);
  EXPECT_TRUE(client->Identities().facebookId.empty());

  // The provider identity still finds its own player.
  client->SignOut();
  ASSERT_EQ(Await(client->SignInWithProvider(SignInProvider::Google, google)), 0);
  EXPECT_EQ(client->PlayerId(), owner);
}

TEST_F(SignInTest, DeletionForgetsThePlayerAndFailuresAreTold) {
  auto client = Client();
  ASSERT_EQ(Await(client->SignInAnonymously()), 0);
  ASSERT_EQ(Await(client->DeletePlayer()), 0);
  EXPECT_FALSE(client->IsSignedIn());
  EXPECT_FALSE(client->IsSessionTokenCached());
  EXPECT_EQ(Await(client->Unlink(SignInProvider::Google)), SignInError::kInvalidState);

  // A session that the service no longer knows is replaced by a new guest's; a service that cannot be reached is a
  // request failure.
  ProtectedStore::Set("SessionToken", "unknown-session");
  EXPECT_EQ(Await(client->SignInAnonymously()), 0);
  EXPECT_NE(ProtectedStore::Get("SessionToken"), "unknown-session");
  server.reset();
  pumped.clear();
  ASSERT_TRUE(Pump([&] { return !client->Initialize().IsResolved(); }));
  EXPECT_EQ(Await(client->SignInAnonymously()), -1);
}

// The service lost its store, removed or with a page zeroed: the device's session is refused, forgotten, and a new
// guest is made, whose session then holds.
TEST_F(SignInTest, ASessionOfALostStoreIsForgottenAndANewGuestMade) {
  TemporaryFolder folder;
  const std::string store = folder.Path() + "/sign_in.sqlite";
  for (const bool removed : {true, false}) {
    server = std::make_unique<SignInServer>(SignInServer::Settings{.port = 0, .storePath = store});
    auto first = Client();
    ASSERT_EQ(Await(first->SignInAnonymously()), 0);
    const std::string lost = first->PlayerId();
    first.reset();
    server.reset();
    if (removed) {
      std::filesystem::remove(store);
    } else {
      std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(4096);
      file << std::string(4096, '\0');
    }
    server = std::make_unique<SignInServer>(SignInServer::Settings{.port = 0, .storePath = store});
    auto again = Client();
    ASSERT_EQ(Await(again->SignInAnonymously()), 0) << (removed ? "removed" : "damaged");
    EXPECT_NE(again->PlayerId(), lost);
    auto later = Client();
    ASSERT_EQ(Await(later->SignInAnonymously()), 0);
    EXPECT_EQ(later->PlayerId(), again->PlayerId()) << "the new session is kept";
  }
}

// The store of a server that stopped is cut to nothing: the next server keeps the cut file aside and says so.
TEST_F(SignInTest, AStoreCutToNothingIsSetAsideAndNeverTakenForANewOne) {
  TemporaryFolder folder;
  const std::string store = folder.Path() + "/sign_in.sqlite";
  server = std::make_unique<SignInServer>(SignInServer::Settings{.port = 0, .storePath = store});
  ASSERT_EQ(Await(Client()->SignInAnonymously()), 0);
  server.reset();
  std::filesystem::resize_file(store, 0);
  std::vector<std::string> errors;
  const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  server = std::make_unique<SignInServer>(SignInServer::Settings{.port = 0, .storePath = store});
  Log::RemoveListener(listener);
  EXPECT_TRUE(std::filesystem::exists(store + ".damaged"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("set aside"), std::string::npos) << errors[0];
  ASSERT_EQ(Await(Client()->SignInAnonymously()), 0) << "the server goes on with a new store";
}

// A flood of sign-ins over one simulated minute: one connection, then many from one address, then another address.
TEST_F(SignInTest, AFloodMakesOnlyAFewAccountsAMinute) {
  std::atomic<double> clock = 0;
  pumped.clear();
  server = std::make_unique<SignInServer>(SignInServer::Settings{.port = 0, .now = [&] { return clock.load(); }});
  const SignInServer::Settings limits;
  PolledOnAThread<SignInServer> polling(*server);
  const auto signIn = [](RawSocketIo& connection, int ack) {
    connection.Emit("SIGN_IN_ANONYMOUSLY", Json::Object{}, ack);
    const auto answer = connection.AwaitAck(ack);
    return answer && (*answer)["status"].AsInt() == 1;
  };

  RawSocketIo one({.port = server->Port()});
  ASSERT_TRUE(one.Open() && one.Join());
  int made = 0;
  for (int i = 0; i < 5000; ++i) {
    clock = 60.0 * i / 5000;
    made += signIn(one, i);
  }
  std::printf("one connection asking 5,000 times in a minute made %d accounts\n", made);
  EXPECT_GE(made, static_cast<int>(limits.accountsPerConnection));
  EXPECT_LE(made, limits.accountsPerConnection + 60 / limits.connectionAccountInterval);

  clock = 1000;  // every allowance full again
  made = 0;
  for (int i = 0; i < 300; ++i) {
    clock = 1000 + 60.0 * i / 300;
    RawSocketIo fresh({.port = server->Port(), .source = "127.0.0.2"});
    ASSERT_TRUE(fresh.Open() && fresh.Join()) << i;
    made += signIn(fresh, 1);
  }
  std::printf("300 connections from one address in a minute made %d accounts\n", made);
  EXPECT_GE(made, static_cast<int>(limits.accountsPerAddress));
  EXPECT_LE(made, limits.accountsPerAddress + 60 / limits.addressAccountInterval);

  RawSocketIo other({.port = server->Port(), .source = "127.0.0.3"});
  ASSERT_TRUE(other.Open() && other.Join());
  EXPECT_TRUE(signIn(other, 1)) << "another address has its own allowance";
}

}  // namespace
}  // namespace zt::server
