/*
 * Talks to the sign-in service over a socket and keeps the resulting player, tokens and linked
 * identities in memory, with the session token in ProtectedStore. Requests that need an answer go
 * through Call, which checks the reply, turns failures into SignInError and passes account data to
 * Accept. SignInError separates a refusal by the service from a request that did not complete, and
 * SignInAnonymously relies on that difference to decide whether to drop the cached session. Calls
 * are rejected at once while the socket is not connected.
 */
#include "platform/auth/sign_in_client.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/log_concealment.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/socket_io_server.h"
#include "platform/security/protected_store.h"

namespace zt {

namespace {

constexpr const char* kSessionKey = "SessionToken";

// Marked as not an authentication failure, with code 0, so SignInAnonymously never takes a lost
// connection for a refused session.
std::exception_ptr RequestFailure(const std::string& message) {
  return std::make_exception_ptr(SignInError(false, 0, message));
}

}  // namespace

// These names go into requests and also into the store keys of LocalIdentityToken, so changing one
// would orphan the identity kept under it.
const char* SignInClient::ProviderName(SignInProvider provider) {
  switch (provider) {
    case SignInProvider::Google:
      return "google";
    case SignInProvider::Facebook:
      return "facebook";
    case SignInProvider::Apple:
      return "apple";
  }
  return "";
}

std::string SignInClient::LocalIdentityToken(SignInProvider provider) {
  const std::string key = std::string("LocalIdentity.") + ProviderName(provider);
  std::string id = ProtectedStore::Get(key);
  // The id is made once and stored, so later calls return the same token, in the form
  // "local-google:" followed by the id.
  if (id.empty()) {
    id = net::RandomToken(18);
    ProtectedStore::Set(key, id);
  }
  return std::string("local-") + ProviderName(provider) + ":" + id;
}

SignInClient::SignInClient(std::string url) {
  socket_ = std::make_unique<net::SocketIoClient>(net::SocketIoClient::Settings{.url = std::move(url), .timeout = 5});
  socket_->connected.Bind([this] { initialized_.Resolve(); });
  socket_->connectError.Bind([this](const std::string& reason) {
    // The player sees a text of the language table; the reason is for the log.
    Log::Warning("the sign-in service cannot be reached: {}", reason);
    initialized_.Reject(RequestFailure("The sign-in service cannot be reached."));
  });
}

// Defined here, where SocketIoClient is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
SignInClient::~SignInClient() = default;

Promise<void> SignInClient::Initialize() {
  if (socket_->IsConnected()) return Promise<void>::Resolved();
  if (!initialized_.IsPending()) {
    initialized_ = Promise<void>();
    socket_->Connect();
  }
  return initialized_;
}

bool SignInClient::IsSessionTokenCached() const { return !ProtectedStore::Get(kSessionKey).empty(); }

Promise<void> SignInClient::Call(const std::string& event, Json request) {
  if (!socket_->IsConnected()) return Promise<void>::Rejected(RequestFailure("The sign-in service cannot be reached."));
  return socket_->EmitWithAck(event, std::move(request))
      .Then([this](const Json& answer) {
        // An answer without an integer status counts as not completed rather than as a refusal, so
        // it cannot cost the player the cached session.
        if (!answer.IsObject() || !answer["status"].IsInteger()) {
          throw SignInError(false, 0, "The sign-in service sent an unreadable answer.");
        }
        if (answer["status"].AsInt() != 1) {
          // A refusal without a code is read as kInvalidState. An answer with status 0 and no code
          // to SignInAnonymously therefore leads to a new guest.
          const int code = answer["code"].IsInteger() ? answer["code"].AsInt() : SignInError::kInvalidState;
          throw SignInError(true, code, answer["message"].IsString() ? answer["message"].AsString() : "Refused.");
        }
        // Answers without a player id leave the account held in memory unchanged.
        if (answer.Has("player_id")) Accept(answer);
      })
      .Catch([](const std::exception_ptr& error) -> void {
        try {
          // Rethrown to sort by type: a SignInError from the checks above passes unchanged, while
          // other standard exceptions are logged and become a request that did not complete.
          std::rethrow_exception(error);
        } catch (const SignInError&) {
          throw;
        } catch (const std::exception& other) {
          Log::Warning("a call of the sign-in service failed: {}", other.what());
          throw SignInError(false, 0, "The sign-in service did not answer.");
        }
      });
}

void SignInClient::Accept(const Json& account) {
  playerId_ = account["player_id"].AsString();
  accessToken_ = account["access_token"].IsString() ? account["access_token"].AsString() : "";
  // The player id is the backend's only credential, and the tokens stand in for it.
  ConcealInLog(playerId_);
  ConcealInLog(accessToken_);
  if (account["session_token"].IsString()) ConcealInLog(account["session_token"].AsString());
  // All three are replaced together, so an identity missing from the answer, as after an unlink,
  // becomes empty.
  identities_ = {account["google_id"].IsString() ? account["google_id"].AsString() : "",
                 account["facebook_id"].IsString() ? account["facebook_id"].AsString() : "",
                 account["apple_id"].IsString() ? account["apple_id"].AsString() : ""};
  // An answer without a session token keeps the one already stored.
  if (account["session_token"].IsString()) ProtectedStore::Set(kSessionKey, account["session_token"].AsString());
}

// A session that the service refuses (its store was lost or damaged) would be refused on every start: it is
// forgotten, and a new guest is made, which the game's own profile then follows.
Promise<void> SignInClient::SignInAnonymously() {
  const std::string session = ProtectedStore::Get(kSessionKey);
  if (session.empty()) return Call("SIGN_IN_ANONYMOUSLY", Json::Object{{"session_token", ""}});
  // The lambdas hold copies of this promise that share its state, so the caller waits on one
  // promise whether one call is made or two.
  Promise<void> done;
  Call("SIGN_IN_ANONYMOUSLY", Json::Object{{"session_token", session}})
      .Then([done] { done.Resolve(); })
      .Catch([this, done](const std::exception_ptr& failure) {
        try {
          std::rethrow_exception(failure);
        } catch (const SignInError& error) {
          // Only a refusal with kInvalidState drops the session. A timeout, with code 0, or a
          // refusal with another code rejects and keeps the token for the next attempt.
          if (!error.IsAuthentication() || error.Code() != SignInError::kInvalidState) {
            done.Reject(failure);
            return;
          }
          Log::Warning("The sign-in service refused this device's session ({}); a new guest is made", error.what());
          ProtectedStore::Delete(kSessionKey);
          // Tried once: if making the guest fails too, that failure goes to the caller.
          Call("SIGN_IN_ANONYMOUSLY", Json::Object{{"session_token", ""}})
              .Then([done] { done.Resolve(); })
              .Catch([done](const std::exception_ptr& again) { done.Reject(again); });
        } catch (...) {
          done.Reject(failure);
        }
      });
  return done;
}

Promise<void> SignInClient::SignInWithProvider(SignInProvider provider, const std::string& token) {
  return Call("SIGN_IN_WITH_PROVIDER", Json::Object{{"provider", ProviderName(provider)}, {"token", token}});
}

Promise<void> SignInClient::Link(SignInProvider provider, const std::string& token) {
  return Call("LINK", Json::Object{{"session_token", ProtectedStore::Get(kSessionKey)},
                                   {"provider", ProviderName(provider)},
                                   {"token", token}});
}

Promise<void> SignInClient::Unlink(SignInProvider provider) {
  return Call("UNLINK",
              Json::Object{{"session_token", ProtectedStore::Get(kSessionKey)}, {"provider", ProviderName(provider)}});
}

Promise<void> SignInClient::DeletePlayer() {
  // The local state is cleared only after the service confirms. If the call fails, the player
  // stays signed in and the session stays cached.
  return Call("DELETE_PLAYER", Json::Object{{"session_token", ProtectedStore::Get(kSessionKey)}}).Then([this] {
    ProtectedStore::Delete(kSessionKey);
    playerId_.clear();
    accessToken_.clear();
    identities_ = {};
  });
}

void SignInClient::SignOut() {
  if (socket_->IsConnected()) {
    // Sent before the token is deleted below, since the request reads it from the store. The
    // answer is not awaited, and the device forgets the session even when the service is out of
    // reach.
    socket_->EmitWithAck("SIGN_OUT", Json::Object{{"session_token", ProtectedStore::Get(kSessionKey)}});
  }
  ProtectedStore::Delete(kSessionKey);
  playerId_.clear();
  accessToken_.clear();
  identities_ = {};
}

}  // namespace zt
