/*
 * Answers sign-in calls over socket.io from an SQL store of accounts and sessions. The handler set
 * up in the constructor passes each call to Answer, which picks the action by the event's name and
 * returns one JSON object: the account, a bare success or a refusal with a code. A session token
 * stands for a signed-in player, and a provider's identity leads to an account through that
 * provider's column. Changes that depend on several statements run in a transaction, and new
 * accounts are limited by connection and by address.
 */
#include "server/auth/sign_in_server.h"

#include <sodium.h>

#include <chrono>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/socket_io_server.h"
#include "platform/security/signed_token.h"
#include "server/sql.h"

namespace zt::server {

namespace {

constexpr const char* kTooManyAccounts = "Too many new accounts were made from here. Try again later.";

Json Refused(int code, std::string_view message) {
  return Json::Object{{"status", 0}, {"code", code}, {"message", message}};
}

// A value that is not a string reads as empty, which callers treat as absent. Longer text is cut
// to 256 bytes, which bounds what is hashed, compared and stored.
std::string Text(const Json& request, std::string_view key) {
  const Json& value = request[key];
  return value.IsString() ? value.AsString().substr(0, 256) : std::string();
}

/// The column of a provider, or nothing for an unknown one.
const char* ProviderColumn(const std::string& provider) {
  // These names are pasted into SQL text, because a column name cannot be bound as a parameter.
  // They must stay fixed literals and never come from the request.
  if (provider == "google") return "google_id";
  if (provider == "facebook") return "facebook_id";
  if (provider == "apple") return "apple_id";
  return nullptr;
}

/// The identity in a local test token "local-<provider>:<id>", or empty.
std::string LocalIdentity(const std::string& provider, const std::string& token) {
  // The provider is part of the prefix, so a token made for one provider does not pass for
  // another. For "google", "local-google:abcdefgh12345678" yields the 16 characters after the
  // colon.
  const std::string prefix = "local-" + provider + ":";
  // Searching backwards from position 0 tests the start of the token only.
  if (token.rfind(prefix, 0) != 0) return {};
  const std::string id = token.substr(prefix.size());
  if (id.size() < 16 || id.size() > 64) return {};
  for (const char c : id) {
    // The cast matters: std::isalnum is undefined for the negative values that a plain char may
    // hold.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return {};
  }
  return id;
}

/// Session tokens are stored hashed, so that the file alone signs nobody in.
std::string Hashed(const std::string& token) {
  unsigned char hash[32];
  // The hash takes no key or salt, so the same token always gives the same text and can be looked
  // up by equality.
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  // 32 bytes make 64 hex digits, and one more place holds the closing zero.
  char hex[65];
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return hex;
}

}  // namespace

// Prepares the store, its tables and the signing key before it creates the socket, since the
// handlers use them all.
SignInServer::SignInServer(const Settings& settings)
    : now_(settings.now ? settings.now : [] { return net::SteadySeconds(); }),
      accountsByConnection_(settings.accountsPerConnection, settings.connectionAccountInterval),
      accountsByAddress_(settings.accountsPerAddress, settings.addressAccountInterval) {
  db_ = std::make_unique<SqlDatabase>(settings.storePath);
  // Guests leave the provider columns NULL, which UNIQUE lets repeat, while an actual identity can
  // belong to one account only.
  db_->Schema(
      "CREATE TABLE IF NOT EXISTS accounts (player_id TEXT PRIMARY KEY, google_id TEXT UNIQUE, "
      "facebook_id TEXT UNIQUE, apple_id TEXT UNIQUE)");
  // The token's hash is the key, not the player, so one player may hold several sessions at once.
  db_->Schema("CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL)");
  // Access tokens signed before a restart no longer match this key, while sessions kept in a store
  // file go on working.
  accessKey_ = net::RandomToken(32);
  net::SocketIoServer::Handlers handlers;
  // Drops the connection's allowance along with the connection. The address keeps its own, so
  // reconnecting does not restore that one.
  handlers.disconnected = [this](uint64_t client, const std::string&) {
    accountsByConnection_.Forget(std::to_string(client));
  };
  handlers.event = [this](uint64_t client, const std::string& event, const Json& argument,
                          net::SocketIoServer::Reply reply) {
    // A call that asks for no reply is dropped before any work, so it changes nothing either.
    if (!reply) return;
    Json answer;
    try {
      // Answer reads its fields by key, so anything but an object is refused here.
      answer = argument.IsObject() ? RetriedOnConflict([&] { return Answer(client, event, argument); })
                                   : Refused(kInvalidState, "Refused.");
    } catch (const std::exception& error) {
      // The client chooses the event's name, so the log takes only 64 bytes of it. The cause stays
      // in the log, and the client gets a general message.
      Log::Error("[sign-in] {} failed: {}", event.substr(0, 64), error.what());
      answer = Refused(kInvalidState, "The sign-in service failed.");
    }
    reply(std::move(answer));
  };
  socket_ = std::make_unique<net::SocketIoServer>(
      net::SocketIoServer::Settings{.address = settings.address, .port = settings.port}, handlers);
}

SignInServer::~SignInServer() = default;

uint16_t SignInServer::Port() const { return socket_->Port(); }
void SignInServer::Poll() { socket_->Poll(); }
void SignInServer::Wait(double seconds) { socket_->Wait(seconds); }
void SignInServer::Wake() { socket_->Wake(); }

// Empty means that there is no such session; callers test for that rather than for an error.
std::string SignInServer::PlayerOfSession(const std::string& sessionToken) {
  if (sessionToken.empty()) return {};
  SqlStatement select(*db_, "SELECT player_id FROM sessions WHERE token_hash = ?");
  select.Bind(Hashed(sessionToken));
  return select.Step() ? select.Text(0) : std::string();
}

// Stores the hash and returns the plain token, which cannot be read back from the store later.
// Both callers hold a transaction, so that a new account and its first session appear together.
std::string SignInServer::NewSession(const std::string& playerId) {
  const std::string token = net::RandomToken(32);
  SqlStatement insert(*db_, "INSERT INTO sessions (token_hash, player_id) VALUES (?, ?)");
  insert.Bind(Hashed(token)).Bind(playerId);
  insert.Step();
  return token;
}

Json SignInServer::Account(const std::string& playerId, const std::string& sessionToken) {
  SqlStatement select(*db_, "SELECT google_id, facebook_id, apple_id FROM accounts WHERE player_id = ?");
  select.Bind(playerId);
  if (!select.Step()) return Refused(kInvalidState, "No such player.");
  using namespace std::chrono;
  // The expiry is a calendar time, so it comes from the system clock and not from `now_`, which
  // counts steady seconds. The token lasts 3600 seconds, one hour.
  const auto now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  const std::string access = SignedToken::Sign(Json::Object{{"sub", playerId}, {"exp", now + 3600}}, accessKey_);
  return Json::Object{
      {"status", 1},
      {"player_id", playerId},
      {"session_token", sessionToken},
      {"access_token", access},
      {"google_id", select.Text(0)},
      {"facebook_id", select.Text(1)},
      {"apple_id", select.Text(2)},
  };
}

bool SignInServer::MayCreateAccount(uint64_t client) {
  const double now = now_();
  const std::string connection = std::to_string(client), address = socket_->AddressOf(client);
  // Both allowances are checked before either is spent, so a refusal by one costs nothing from the
  // other.
  if (!accountsByConnection_.Has(connection, now) || !accountsByAddress_.Has(address, now)) {
    Log::Warning("[sign-in] refused a new account: too many made from one place lately");
    return false;
  }
  accountsByConnection_.Take(connection, now);
  accountsByAddress_.Take(address, now);
  return true;
}

// The two sign-in events come first because they work without a session. Whatever follows them
// needs a valid one, so an unknown event without a session is refused for the missing player, not
// for its name.
Json SignInServer::Answer(uint64_t client, const std::string& event, const Json& request) {
  const std::string session = Text(request, "session_token");
  if (event == "SIGN_IN_ANONYMOUSLY") {
    // A token that is sent but not known is refused instead of being answered with a new guest, so
    // the client learns that its session is gone and does not silently land in an empty account.
    if (!session.empty()) {
      const std::string player = PlayerOfSession(session);
      if (player.empty()) return Refused(kInvalidState, "The session has expired.");
      return Account(player, session);
    }
    // Checked before the transaction opens, so a refused guest leaves no trace in the store.
    if (!MayCreateAccount(client)) return Refused(kInvalidState, kTooManyAccounts);
    const std::string player = net::RandomToken(16);
    SqlTransaction transaction(*db_);
    SqlStatement insert(*db_, "INSERT INTO accounts (player_id) VALUES (?)");
    insert.Bind(player);
    insert.Step();
    const std::string token = NewSession(player);
    transaction.Commit();
    return Account(player, token);
  }
  const std::string provider = Text(request, "provider");
  // May be null here; only the events that use a provider check it, as the others need not name
  // one.
  const char* column = ProviderColumn(provider);
  if (event == "SIGN_IN_WITH_PROVIDER") {
    if (!column) return Refused(kInvalidState, "Unknown provider.");
    const std::string identity = LocalIdentity(provider, Text(request, "token"));
    if (identity.empty()) return Refused(kInvalidState, "The credential is not valid.");
    const std::string find = std::string("SELECT player_id FROM accounts WHERE ") + column + " = ?";
    // The transaction covers the lookup and the insert, so the decision to make an account and the
    // new row belong together.
    SqlTransaction transaction(*db_);
    SqlStatement select(*db_, find.c_str());
    select.Bind(identity);
    std::string player = select.Step() ? select.Text(0) : std::string();
    if (player.empty()) {
      // Only an identity seen for the first time spends the allowance; returning players sign in
      // without limit here.
      if (!MayCreateAccount(client)) return Refused(kInvalidState, kTooManyAccounts);
      player = net::RandomToken(16);
      const std::string insert = std::string("INSERT INTO accounts (player_id, ") + column + ") VALUES (?, ?)";
      SqlStatement add(*db_, insert.c_str());
      add.Bind(player).Bind(identity);
      add.Step();
    }
    const std::string token = NewSession(player);
    transaction.Commit();
    return Account(player, token);
  }

  // Everything else acts on the signed-in player.
  const std::string player = PlayerOfSession(session);
  if (player.empty()) return Refused(kInvalidState, "No player is signed in.");
  if (event == "GET_PLAYER") return Account(player, session);
  if (event == "SIGN_OUT") {
    // Ends this session alone; the player's other sessions stay valid.
    SqlStatement remove(*db_, "DELETE FROM sessions WHERE token_hash = ?");
    remove.Bind(Hashed(session));
    remove.Step();
    return Json::Object{{"status", 1}};
  }
  if (event == "DELETE_PLAYER") {
    // The account and all its sessions go together, so that no session is left pointing at a
    // missing player.
    SqlTransaction transaction(*db_);
    SqlStatement accounts(*db_, "DELETE FROM accounts WHERE player_id = ?");
    accounts.Bind(player);
    accounts.Step();
    SqlStatement sessions(*db_, "DELETE FROM sessions WHERE player_id = ?");
    sessions.Bind(player);
    sessions.Step();
    transaction.Commit();
    return Json::Object{{"status", 1}};
  }
  if (event == "LINK" || event == "UNLINK") {
    if (!column) return Refused(kInvalidState, "Unknown provider.");
    SqlTransaction transaction(*db_);
    const std::string own = std::string("SELECT ") + column + " FROM accounts WHERE player_id = ?";
    SqlStatement current(*db_, own.c_str());
    current.Bind(player);
    if (!current.Step()) return Refused(kInvalidState, "No such player.");
    const std::string attached = current.Text(0);
    const std::string update = std::string("UPDATE accounts SET ") + column + " = ? WHERE player_id = ?";
    // Unlinking needs the session but no provider token. A player without any identity left can be
    // reached through existing sessions only.
    if (event == "UNLINK") {
      if (attached.empty()) return Refused(kInvalidState, "That identity is not linked.");
      SqlStatement clear(*db_, (std::string("UPDATE accounts SET ") + column + " = NULL WHERE player_id = ?").c_str());
      clear.Bind(player);
      clear.Step();
      transaction.Commit();
      return Account(player, session);
    }
    const std::string identity = LocalIdentity(provider, Text(request, "token"));
    if (identity.empty()) return Refused(kInvalidState, "The credential is not valid.");
    // Linking the same identity again succeeds without a write. This must come before the search
    // for an owner, which would find this very player and refuse the identity as another's.
    if (attached == identity) return Account(player, session);
    const std::string owner = std::string("SELECT player_id FROM accounts WHERE ") + column + " = ?";
    SqlStatement owned(*db_, owner.c_str());
    owned.Bind(identity);
    // Tested before the link limit, so a player who already has an identity of this provider still
    // learns that the new one belongs to somebody else.
    if (owned.Step()) return Refused(kOwnedByAnother, "This identity is already linked with another account.");
    // One identity per provider: a different one is not overwritten but has to be unlinked first.
    if (!attached.empty()) return Refused(kLinkLimit, "The account link limit is exceeded.");
    SqlStatement link(*db_, update.c_str());
    link.Bind(identity).Bind(player);
    link.Step();
    transaction.Commit();
    return Account(player, session);
  }
  return Refused(kInvalidState, "Unknown call.");
}

}  // namespace zt::server
