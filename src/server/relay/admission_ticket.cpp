/*
 * Carries a player's admission through a signed token and back. Signing packs the ticket's fields
 * into JSON claims; verifying checks the key, the signature, the claims' types and last the
 * expiry, and gives a ticket only when all of them pass. Neither direction keeps state.
 */
#include "server/relay/admission_ticket.h"

#include "engine/base/json.h"
#include "platform/net/socket_io_server.h"
#include "platform/security/signed_token.h"

namespace zt::server {

// The expiry is a claim of its own, not the token's standard one, so that it is read on the servers' clock, which is
// the game's under the script player.
std::string AdmissionTicket::Sign(std::string_view key) const {
  // A nonce made here goes into the claims alone: the ticket itself stays unchanged, so signing it
  // twice gives two nonces.
  Json claims = Json::Object{{"idnumber", idNumber},
                             {"username", username},
                             {"until", expires},
                             {"nonce", nonce.empty() ? net::RandomToken(18) : nonce}};
  // Left out when empty; `Verify` reads the absent claim back as an empty relay.
  if (!relay.empty()) claims.Set("relay", relay);
  return SignedToken::Sign(claims, key);
}

std::optional<AdmissionTicket> AdmissionTicket::Verify(std::string_view ticket, std::string_view key, double now,
                                                       std::string* reason) {
  const auto say = [&](const char* why) {
    if (reason) *reason = why;
    return std::nullopt;
  };
  if (key.empty()) return say("the relay holds no key");
  const std::optional<Json> claims = SignedToken::Verify(ticket, key, reason);
  // Returns without `say`, which would overwrite the reason handed to the token's check.
  if (!claims) return std::nullopt;
  const Json& username = (*claims)["username"];
  const Json& idNumber = (*claims)["idnumber"];
  const Json& expires = (*claims)["until"];
  const Json& nonce = (*claims)["nonce"];
  if (!username.IsString() || username.AsString().empty() || !idNumber.IsString() || !expires.IsInteger()) {
    return say("the ticket names nobody");
  }
  if (!nonce.IsString() || nonce.AsString().empty()) return say("the ticket has no nonce");
  const Json& relay = (*claims)["relay"];
  if (!relay.IsNull() && !relay.IsString()) return say("the ticket names no relay");
  // The end is exclusive: a ticket until 1000 passes at 999.5 and fails at 1000.0.
  if (static_cast<double>(expires.AsInt64()) <= now) return say("the ticket has expired");
  return AdmissionTicket{.idNumber = idNumber.AsString(),
                         .username = username.AsString(),
                         .expires = expires.AsInt64(),
                         .nonce = nonce.AsString(),
                         .relay = relay.IsString() ? relay.AsString() : std::string()};
}

}  // namespace zt::server
