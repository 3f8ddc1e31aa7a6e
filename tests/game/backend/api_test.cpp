/*
 * Checks the backend's request and answer layer without a server: rejection when no socket is set,
 * the reading of answers, the writing and logging of requests, and the signed challenge. Parsing
 * an answer also writes ids into the shared Database, and writing a request reads the identity
 * back from there, so the tests set those values first and compare them afterwards.
 */
#include "game/backend/api.h"

#include <gtest/gtest.h>

#include "engine/base/json_fields.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "platform/security/signed_token.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using BackendApi = EngineTest;

TEST_F(BackendApi, AnEventWithoutASocketIsRejectedAsNotAvailable) {
  API::SetSocket(nullptr);
  const Promise<GetDataResponse> answer = API::EmitGetUserData(Request());
  ASSERT_TRUE(answer.IsRejected());
  // The promise holds its failure as an exception pointer, so it is rethrown to look inside. An
  // exception of another type would pass this handler and fail the test.
  try {
    std::rethrow_exception(answer.Error());
  } catch (const APIException& error) {
    EXPECT_FALSE(error.IsFromServer);
    EXPECT_EQ(error.Method, APIException::RequestMethod::Socket);
    EXPECT_STREQ(error.what(), "Socket is not Available");
  }
}

TEST_F(BackendApi, AnswersReadAsObjectsArraysOrTextAndNothingElse) {
  struct Case {
    const char* answer;
    std::optional<int> status;
  };
  // An array is read by its first element, so 2 wins over 1, and a string is parsed once more as
  // JSON. An empty array, a status that is not a number and a bare number give no response.
  const Case cases[] = {
      {R"({"status":1,"description":"saved"})", 1},
      {R"([{"status":2},{"status":1}])", 2},
      {R"("{\"status\":0}")", 0},
      {R"([])", std::nullopt},
      {R"({"status":"one"})", std::nullopt},
      {R"(7)", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Response> read = API::Parse<Response>(Json::Parse(c.answer));
    // Has to be fatal, as the loop body goes on to dereference the expected status when a response
    // was read.
    ASSERT_EQ(read.has_value(), c.status.has_value()) << c.answer;
    if (read) {
      EXPECT_EQ(read->status, *c.status) << c.answer;
    }
  }
}

TEST_F(BackendApi, AnAnswerAssignsOnlyNonEmptyIds) {
  Database::Instance().SetUserId("kept");
  // One answer covers both sides: the empty user_id leaves "kept" alone while idnumber is still
  // taken.
  API::Parse<Response>(Json::Parse(R"({"status":1,"user_id":"","idnumber":"42"})"));
  EXPECT_EQ(Database::Instance().UserId(), "kept");
  EXPECT_EQ(Database::Instance().IdNumber(), "42");
  API::Parse<Response>(Json::Parse(R"({"status":1,"user_id":"new"})"));
  EXPECT_EQ(Database::Instance().UserId(), "new");
}

TEST_F(BackendApi, TheIdentityIsReadWhenTheRequestIsWrittenAndTheCredentialsStayOutOfTheLog) {
  VerificationRequest request;
  request.encrypted = "secret.token.value";
  Database::Instance().SetUsername("Before");
  // Changed after the request was made, so finding "After" shows that ToJson reads the name at the
  // time of writing.
  Database::Instance().SetUsername("After");
  Database::Instance().SetOrvaneId("orvane-id-0123456789abcdef");
  const Json written = request.ToJson();
  EXPECT_EQ(written["username"].AsString(), "After");
  EXPECT_EQ(written["encrypted"].AsString(), "secret.token.value");
  EXPECT_EQ(written["orvane_id"].AsString(), "orvane-id-0123456789abcdef");
  const std::string logged = API::LoggedJson(written);
  EXPECT_EQ(logged.find("secret.token.value"), std::string::npos);
  EXPECT_EQ(logged.find("orvane-id-0123456789abcdef"), std::string::npos);
  EXPECT_NE(logged.find("After"), std::string::npos);
  EXPECT_EQ(API::LoggedJson(Json(nullptr)), "{}");
}

TEST_F(BackendApi, TheChallengeIsAnsweredOnlyWhenSignedWithTheSharedSecret) {
  const std::string secret = "1234567890123456";
  std::string failure;
  // A good challenge is answered with its own id plus a success claim of 1, signed with the same
  // secret, which is why Verify can open it below.
  const std::optional<std::string> answer =
      OVSocketManager::Answer(SignedToken::Sign(Json::Parse(R"({"id":"abc"})"), secret), secret, failure);
  ASSERT_TRUE(answer) << failure;
  const std::optional<Json> claims = SignedToken::Verify(*answer, secret);
  ASSERT_TRUE(claims);
  EXPECT_EQ((*claims)["id"].AsString(), "abc");
  EXPECT_EQ((*claims)["success"].AsInt(), 1);

  EXPECT_FALSE(
      OVSocketManager::Answer(SignedToken::Sign(Json::Parse(R"({"id":"abc"})"), "6543210987654321"), secret, failure))
      << "a token of another secret";
  EXPECT_FALSE(OVSocketManager::Answer(SignedToken::Sign(Json::Parse(R"({"success":1})"), secret), secret, failure))
      << "claims that already hold success";
  EXPECT_FALSE(OVSocketManager::Answer("not a token", secret, failure));
}

}  // namespace
}  // namespace zt
