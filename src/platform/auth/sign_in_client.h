#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/json.h"
#include "platform/promise.h"

namespace zt {

namespace net {
class SocketIoClient;
}

/// The failure of a sign-in call: refused by the service (`IsAuthentication`, with its code) or not completed.
class SignInError : public std::runtime_error {
 public:
  static constexpr int kInvalidState = 10000;
  static constexpr int kOwnedByAnother = 10003;
  static constexpr int kLinkLimit = 10004;

  SignInError(bool authentication, int code, const std::string& message)
      : std::runtime_error(message), authentication_(authentication), code_(code) {}

  bool IsAuthentication() const { return authentication_; }
  /// 0 for a request that did not complete.
  int Code() const { return code_; }

 private:
  bool authentication_;
  int code_;
};

enum class SignInProvider { Google, Facebook, Apple };

/// The attached identities of the signed-in player; empty when not attached.
struct LinkedIdentities {
  std::string googleId;
  std::string facebookId;
  std::string appleId;
};

/// The client of the player authentication service. The session token is cached in the protected store, never in
/// the preferences, and neither it nor the access token is ever logged.
///
/// Provider sign-in on this machine uses local test identities: `LocalIdentityToken` gives the stable credential of
/// this data folder for a provider. Screens that offer provider sign-in must say that it is a local test identity.
class SignInClient {
 public:
  explicit SignInClient(std::string url);
  ~SignInClient();

  /// Resolves once the service is reached; rejects with a request failure when the first attempt fails (it keeps
  /// trying in the background).
  Promise<void> Initialize();
  bool IsSessionTokenCached() const;
  bool IsSignedIn() const { return !playerId_.empty(); }
  const std::string& PlayerId() const { return playerId_; }
  const std::string& AccessToken() const { return accessToken_; }
  const LinkedIdentities& Identities() const { return identities_; }

  /// Signs in the player of the cached session, or creates a guest player, also when the service refuses the session.
  Promise<void> SignInAnonymously();
  /// Finds or creates the player of a provider credential.
  Promise<void> SignInWithProvider(SignInProvider provider, const std::string& token);
  Promise<void> Link(SignInProvider provider, const std::string& token);
  Promise<void> Unlink(SignInProvider provider);
  /// Deletes the signed-in player and forgets the session.
  Promise<void> DeletePlayer();
  /// Forgets the session here and at the service.
  void SignOut();

  /// The local test identity of this machine for a provider, created on first use and kept in the protected store.
  static std::string LocalIdentityToken(SignInProvider provider);
  static const char* ProviderName(SignInProvider provider);

 private:
  Promise<void> Call(const std::string& event, Json request);
  void Accept(const Json& account);

  std::unique_ptr<net::SocketIoClient> socket_;
  std::string playerId_;
  std::string accessToken_;
  LinkedIdentities identities_;
  Promise<void> initialized_;
};

}  // namespace zt
