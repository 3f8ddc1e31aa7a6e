#include "game/core/language_handler.h"
#include "game/core/language_table.h"
#include "platform/auth/sign_in_client.h"
#include "platform/security/protected_store.h"
#include "server/auth/sign_in_server.h"
#include "tests/support/network_test.h"

namespace zt {
namespace {

/// The game shows a failed sign-in's text as it comes: every text that the sign-in service or its client can give,
/// drawn from the real service here, has a row in the language table.
class SignInTexts : public NetworkTest {
 protected:
  SignInTexts() {
    LanguageHandler::EnsureLoaded();
    ProtectedStore::Close();
    server = std::make_unique<server::SignInServer>(
        server::SignInServer::Settings{.port = 0, .accountsPerConnection = 1, .connectionAccountInterval = 1e6});
    pumped.push_back([this] {
      if (server) server->Poll();
    });
    client = std::make_unique<SignInClient>("ws://127.0.0.1:" + std::to_string(server->Port()) + "/socket.io/");
    bool ready = false;
    client->Initialize().Then([&] { ready = true; });
    EXPECT_TRUE(Pump([&] { return ready; }));
  }
  ~SignInTexts() override { ProtectedStore::Close(); }

  /// The text of a call's failure, or empty when it succeeded.
  std::string Failure(const Promise<void>& call) {
    std::optional<std::string> text;
    call.Then([&] { text = ""; }).Catch([&](const std::exception& error) { text = error.what(); });
    EXPECT_TRUE(Pump([&] { return text.has_value(); }));
    return text.value_or("");
  }

  std::unique_ptr<server::SignInServer> server;
  std::unique_ptr<SignInClient> client;
};

TEST_F(SignInTexts, EveryFailureHasARow) {
  std::vector<std::string> shown = {"Sign in failed!!"};
  const auto fails = [&](const Promise<void>& call) {
    const std::string text = Failure(call);
    EXPECT_FALSE(text.empty());
    shown.push_back(text);
  };
  fails(client->Unlink(SignInProvider::Google));  // before signing in
  ASSERT_EQ(Failure(client->SignInAnonymously()), "");
  fails(client->Unlink(SignInProvider::Google));
  fails(client->Link(SignInProvider::Apple, "forged"));
  ASSERT_EQ(Failure(client->Link(SignInProvider::Facebook, "local-facebook:first-identity-00001")), "");
  fails(client->Link(SignInProvider::Facebook, "local-facebook:other-identity-00001"));
  client->SignOut();
  fails(client->SignInAnonymously());  // this connection's one new account is spent
  ASSERT_EQ(Failure(client->SignInWithProvider(SignInProvider::Facebook, "local-facebook:first-identity-00001")), "");
  client->SignOut();
  ProtectedStore::Set("SessionToken", "unknown-session");
  fails(client->SignInAnonymously());
  server.reset();
  ASSERT_TRUE(Pump([&] { return !client->Initialize().IsResolved(); }));
  fails(client->SignInAnonymously());

  for (const std::string& text : shown) EXPECT_TRUE(LanguageTable::Shared().Find(text)) << text;
}

}  // namespace
}  // namespace zt
