// The only user of the token library, which brings its own JSON library with it.
#include "platform/security/signed_token.h"
#include "engine/base/json.h"

#include <sodium.h>

#include <algorithm>

#include <jwt/jwt.hpp>

namespace zt {

namespace {

// Decodes unpadded base64url. Decoded bytes never outnumber the characters, so a buffer of the
// text's size is large enough; it then shrinks to the real length, as four characters give three
// bytes.
std::optional<std::string> FromBase64Url(std::string_view text) {
  std::string bytes(text.size(), '\0');
  size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// Lets each failed check in `Verify` leave in one statement; the reason is written only if the
// caller asked for one.
std::optional<Json> Refuse(std::string* reason, std::string why) {
  if (reason) *reason = std::move(why);
  return std::nullopt;
}

}  // namespace

std::string SignedToken::Sign(const Json& claims, std::string_view secret) {
  if (secret.empty()) throw std::invalid_argument("no secret to sign with");
  if (!claims.IsObject()) throw std::invalid_argument("claims must be an object");
  jwt::jwt_object token{jwt::params::algorithm("HS512"), jwt::params::secret(std::string(secret))};
  for (const auto& [key, value] : claims.Members()) {
    // The library has its own JSON type, so each claim crosses over as text: dumped by one, parsed
    // by the other.
    token.add_claim(key, nlohmann::json::parse(value.Dump()));
  }
  // Despite its name, this call yields the whole token: header, payload and signature joined by
  // dots.
  return token.signature();
}

std::optional<Json> SignedToken::Verify(std::string_view token, std::string_view secret, std::string* reason) {
  if (secret.empty()) return Refuse(reason, "no secret to verify with");
  if (token.size() > 64 * 1024) return Refuse(reason, "token too long");
  // The library indexes a table by each character: one outside base64url, such as a byte over 127, reads outside it.
  const auto base64Url = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '=';
  };
  if (!std::all_of(token.begin(), token.end(), base64Url)) return Refuse(reason, "not a signed token");
  // Read the header ourselves first: whatever the library would accept, only HS512 passes here.
  const size_t dot = token.find('.');
  // Exactly two dots make three parts; later steps rely on this when they cut the token at its
  // first and last dot.
  if (dot == std::string_view::npos || std::count(token.begin(), token.end(), '.') != 2) {
    return Refuse(reason, "not a signed token");
  }
  const auto header = FromBase64Url(token.substr(0, dot));
  if (!header) return Refuse(reason, "unreadable header");
  const auto parsed = Json::TryParse(*header);
  if (!parsed || !parsed->IsObject() || !(*parsed)["alg"].IsString() || (*parsed)["alg"].AsString() != "HS512") {
    return Refuse(reason, "the token is not signed with HS512");
  }
  // "a.b." has both dots but nothing after the last, so it is refused here.
  if (token.substr(token.rfind('.') + 1).empty()) return Refuse(reason, "the token has no signature");
  try {
    std::error_code error;
    auto decoded = jwt::decode(jwt::string_view(token.data(), token.size()), jwt::params::algorithms({"HS512"}), error,
                               jwt::params::secret(std::string(secret)), jwt::params::verify(true));
    // This overload reports a failed check through `error` instead of throwing, so it must be read
    // before the payload is used.
    if (error) return Refuse(reason, error.message());
    auto claims = Json::TryParse(decoded.payload().create_json_obj().dump());
    if (!claims || !claims->IsObject()) return Refuse(reason, "the claims are no object");
    return claims;
  } catch (const std::exception& failure) {
    // Exceptions from the library or the JSON conversion become an ordinary refusal.
    return Refuse(reason, failure.what());
  }
}

}  // namespace zt
