/*
 * Checks that a signed token gives its claims back only under the secret that signed it. Altered,
 * malformed and otherwise signed tokens must all come back empty from Verify, whereas signing with
 * an empty secret throws. Some tokens are put together by hand with Base64Url, since Sign would
 * not produce them.
 */
#include "platform/security/signed_token.h"
#include "engine/base/json.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>

namespace zt {
namespace {

std::string Base64Url(std::string_view bytes) {
  // The length from libsodium counts the closing zero byte: three input bytes need 4 + 1 = 5. The
  // text is cut back at that zero afterwards, or it would end up inside the token.
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  text.resize(std::strlen(text.c_str()));
  return text;
}

TEST(SignedTokenTest, SignsAndVerifiesWithTheSameSecretOnly) {
  const Json claims = Json::Object{{"sid", "abc"}, {"n", 3}, {"nested", Json::Object{{"a", true}}}};
  const std::string token = SignedToken::Sign(claims, "1234567890123456");
  const auto verified = SignedToken::Verify(token, "1234567890123456");
  ASSERT_TRUE(verified);
  EXPECT_EQ((*verified)["sid"].AsString(), "abc");
  EXPECT_EQ((*verified)["n"].AsInt(), 3);
  EXPECT_TRUE((*verified)["nested"]["a"].AsBool());

  std::string reason;
  EXPECT_FALSE(SignedToken::Verify(token, "1234567890123457", &reason));
  EXPECT_FALSE(reason.empty());
  std::string tampered = token;
  // Flips a bit in the second character after the first dot, so the claims no longer match their
  // signature.
  tampered[tampered.find('.') + 2] ^= 1;
  EXPECT_FALSE(SignedToken::Verify(tampered, "1234567890123456"));
  EXPECT_THROW(SignedToken::Sign(claims, ""), std::invalid_argument);
}

TEST(SignedTokenTest, RefusesEveryOtherAlgorithm) {
  const std::string payload = Base64Url(R"({"sid":"abc"})");
  // The algorithm named in the header must not decide how a token is checked: "none" is refused
  // with or without a signature, HS512 likewise, and HS256 needs a signature that fits.
  const std::string forged[] = {
      Base64Url(R"({"alg":"none","typ":"JWT"})") + "." + payload + ".",
      Base64Url(R"({"alg":"none"})") + "." + payload + ".c2ln",
      Base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + payload + ".c2lnbmF0dXJl",
      Base64Url(R"({"alg":"HS512","typ":"JWT"})") + "." + payload + ".",
      "not a token",
      "a.b",
      "",
  };
  for (const std::string& token : forged) EXPECT_FALSE(SignedToken::Verify(token, "1234567890123456")) << token;
}

TEST(SignedTokenTest, RefusesATokenWithAByteOutsideItsAlphabetBeforeDecodingIt) {
  const std::string token = SignedToken::Sign(Json::Object{{"sid", "abc"}}, "1234567890123456");
  // Plus and slash belong to ordinary Base64 but not to the URL form. The first two are negative
  // where char is signed, which matters to code that uses a character as an index.
  for (const char odd : {'\x85', '\xff', ' ', '+', '/'}) {
    std::string mutated = token;
    mutated[token.find('.') + 3] = odd;
    EXPECT_FALSE(SignedToken::Verify(mutated, "1234567890123456")) << static_cast<int>(odd);
  }
}

}  // namespace
}  // namespace zt
