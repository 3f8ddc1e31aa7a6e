#include "server/presence_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "server/redis_presence_store.h"
#include "tests/support/test_redis.h"
#include "tools/temporary_folder.h"

namespace zt::server {
namespace {

/// Both engines of presence behind the one seam: the backend's memory, and a Redis server of the tests' own.
class PresenceStoreTest : public testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryFolder();
    redis_ = new TestRedisServer(folder_->Path());
  }
  static void TearDownTestSuite() {
    delete redis_;
    delete folder_;
  }
  void SetUp() override {
    // Each test has keys of its own on the shared server.
    static int test = 0;
    prefix_ = std::to_string(::getpid()) + "-" + std::to_string(++test) + "-";
  }
  std::unique_ptr<PresenceStore> Open() const {
    return GetParam() ? PresenceStore::Open(redis_->Url()) : PresenceStore::Open("");
  }
  std::string Id(const char* name) const { return prefix_ + name; }

  static TemporaryFolder* folder_;
  static TestRedisServer* redis_;
  std::string prefix_;
};
TemporaryFolder* PresenceStoreTest::folder_ = nullptr;
TestRedisServer* PresenceStoreTest::redis_ = nullptr;

TEST_P(PresenceStoreTest, PresenceLastsUntilItsEndAndTellsWhetherThePlayerWasThereBefore) {
  const auto store = Open();
  const Json driving = Json::Object{{"state", 2}};
  EXPECT_FALSE(store->Keep(Id("a"), 100, 130, driving)) << "he came online";
  EXPECT_TRUE(store->Keep(Id("a"), 110, 140, Json::Object{{"state", 1}})) << "he was online";
  EXPECT_FALSE(store->Keep(Id("b"), 100, 105, driving));
  const std::map<std::string, Json> at120 = store->Present({Id("a"), Id("b"), Id("never")}, 120);
  ASSERT_EQ(at120.size(), 1u) << "b's presence ended at 105";
  EXPECT_EQ(at120.at(Id("a"))["state"].AsInt(), 1) << "the last status holds";
  EXPECT_FALSE(store->Keep(Id("b"), 121, 150, driving)) << "b comes online again after his presence ended";
  store->Forget(Id("a"));
  EXPECT_EQ(store->Present({Id("a"), Id("b")}, 122).size(), 1u);
  EXPECT_TRUE(store->Present({}, 122).empty());
}

TEST_P(PresenceStoreTest, AMemberIsTakenOnceAndADroppedSetHoldsNone) {
  const auto store = Open();
  store->Add(Id("invitations"), "7");
  store->Add(Id("invitations"), "8");
  EXPECT_TRUE(store->Take(Id("invitations"), "7"));
  EXPECT_FALSE(store->Take(Id("invitations"), "7"));
  EXPECT_FALSE(store->Take(Id("other"), "8"));
  store->Drop(Id("invitations"));
  EXPECT_FALSE(store->Take(Id("invitations"), "8"));
}

// Backends that share a record change it one at a time: no change is lost between them.
TEST_P(PresenceStoreTest, ChangesOfOneRecordFromSeveralBackendsAreNeverLost) {
  const int backends = GetParam() ? 3 : 1;  // memory serves one backend
  std::vector<std::unique_ptr<PresenceStore>> stores;
  for (int i = 0; i < backends; ++i) stores.push_back(Open());
  const std::string record = Id("counter");
  std::vector<std::thread> threads;
  constexpr int kChanges = 100;
  for (auto& store : stores) {
    threads.emplace_back([&store, &record] {
      for (int i = 0; i < kChanges; ++i) {
        store->Change(record, [](Json& value) { value = (value.IsInteger() ? value.AsInt64() : 0) + 1; });
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  int64_t total = 0;
  stores.front()->Change(record, [&](Json& value) { total = value.AsInt64(); });
  EXPECT_EQ(total, backends * kChanges);
  // A failing change keeps the record as it was and frees the lock.
  EXPECT_THROW(stores.front()->Change(record, [](Json& value) {
    value = 0;
    throw std::runtime_error("failed");
  }), std::runtime_error);
  stores.back()->Exclusive(record, [] {});
  if (GetParam()) {
    stores.back()->Change(record, [&](Json& value) { total = value.AsInt64(); });
    EXPECT_EQ(total, backends * kChanges);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, PresenceStoreTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Redis" : "Memory"; });

/// The deliveries that arrived for a backend, waiting until `count` did or `seconds` passed.
std::vector<std::string> Delivered(PresenceStore& store, std::vector<std::string>& arrived, size_t count,
                                   double seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (arrived.size() < count && std::chrono::steady_clock::now() < end) {
    store.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return arrived;
}

// A push reaches the backend that holds the player's connection, from any backend, and only that one.
TEST(RedisPresenceStoreTest, APushReachesOnlyTheBackendsThatHoldThePlayer) {
  TemporaryFolder folder;
  const TestRedisServer redis(folder.Path());
  RedisPresenceStore first(redis.Url()), second(redis.Url());
  std::vector<std::string> atFirst, atSecond;
  const auto keep = [](std::vector<std::string>& list) {
    return [&list](const std::string& id, const std::string& event, const Json& payload) {
      list.push_back(id + " " + event + " " + payload["n"].Dump());
    };
  };
  first.Deliver(keep(atFirst), [] {});
  second.Deliver(keep(atSecond), [] {});
  first.Listen("7");
  first.Listen("7");  // two connections of his
  second.Listen("8");
  // A subscription takes effect on the listener's next turn: publish until the first push arrives.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (atFirst.empty() && std::chrono::steady_clock::now() < end) {
    second.Publish("7", "HELLO", Json::Object{{"n", 0}});
    Delivered(first, atFirst, 1, 0.1);
  }
  while (Delivered(second, atSecond, 1, 0.1).empty() && std::chrono::steady_clock::now() < end) {
    first.Publish("8", "HELLO", Json::Object{{"n", 0}});
  }
  atFirst.clear();
  atSecond.clear();
  second.Publish("9", "FRE", Json::Object{{"n", 1}});  // nobody holds him
  second.Publish("8", "FRE", Json::Object{{"n", 2}});
  second.Publish("7", "FRE", Json::Object{{"n", 3}});
  EXPECT_EQ(Delivered(first, atFirst, 1), (std::vector<std::string>{"7 FRE 3"}));
  EXPECT_EQ(Delivered(second, atSecond, 1), (std::vector<std::string>{"8 FRE 2"}));
  // One of his two connections closes: the backend still listens for him; the second closes, and it no longer does.
  first.Unlisten("7");
  second.Publish("7", "FRE", Json::Object{{"n", 4}});
  EXPECT_EQ(Delivered(first, atFirst, 2).back(), "7 FRE 4");
  first.Unlisten("7");
  first.Listen("5");
  for (atFirst.clear(); atFirst.empty() && std::chrono::steady_clock::now() < end;) {
    second.Publish("7", "FRE", Json::Object{{"n", 5}});
    second.Publish("5", "FRE", Json::Object{{"n", 6}});
    Delivered(first, atFirst, 1, 0.1);
  }
  // The subscription to 5 came after the end of the one to 7: from now on 7's pushes go nowhere.
  atFirst.clear();
  second.Publish("7", "FRE", Json::Object{{"n", 7}});
  second.Publish("5", "FRE", Json::Object{{"n", 8}});
  ASSERT_FALSE(Delivered(first, atFirst, 1).empty());
  for (const std::string& push : atFirst) EXPECT_EQ(push.substr(0, 2), "5 ") << "the player whose connections closed";
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A backend that dies while it holds a record's lock holds up the others for a short lease alone, not for the
// lock's whole wait, and they take the record over from where its last write left it.
TEST(RedisPresenceStoreTest, ALockOfABackendThatDiedHoldingItPassesToAnotherWithinItsWait) {
  TemporaryFolder folder;
  const TestRedisServer redis(folder.Path());
  RedisPresenceStore(redis.Url()).Change("ranked", [](Json& record) { record = Json::Object{{"n", 1}}; });
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // A backend of its own that takes the lock and is killed in the middle of its change.
    ::close(ready[0]);
    RedisPresenceStore dying(redis.Url());
    dying.Change("ranked", [&](Json&) {
      const char held = 1;
      (void)!::write(ready[1], &held, 1);
      ::pause();
    });
    ::_exit(0);
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  // Long enough for renewals to run, which stop with the holder.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  const auto killed = std::chrono::steady_clock::now();
  RedisPresenceStore other(redis.Url());
  Json seen;
  other.Change("ranked", [&](Json& record) {
    seen = record;
    record.Set("n", 2);
  });
  // The change above would have failed after the lock's wait: it came within the lease.
  EXPECT_LT(SecondsSince(killed), RedisPresenceStore::kLockWaitSeconds) << "the other backend waited for the dead one's lock";
  EXPECT_EQ(seen["n"].AsInt(), 1) << "the dead backend's change was never written";
}

// A holder that works longer than the lease keeps its lock all the while: the other backend comes after it, never
// beside it, and both changes are kept.
TEST(RedisPresenceStoreTest, ALockHeldPastItsLeaseIsRenewedSoThatTwoBackendsNeverChangeARecordAtOnce) {
  TemporaryFolder folder;
  const TestRedisServer redis(folder.Path());
  RedisPresenceStore first(redis.Url()), second(redis.Url());
  std::atomic<bool> inside = false, entered = false;
  std::string failed;
  std::thread slow([&] {
    try {
      first.Change("queue", [&](Json& record) {
        inside = true;
        entered = true;
        std::this_thread::sleep_for(std::chrono::duration<double>(RedisPresenceStore::kLockLeaseSeconds * 1.25));
        record.Set("first", true);
        inside = false;
      });
    } catch (const std::exception& error) {
      failed = error.what();
      entered = true;
    }
  });
  while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  bool besideTheFirst = true;
  second.Change("queue", [&](Json& record) {
    besideTheFirst = inside;
    record.Set("second", true);
  });
  slow.join();
  EXPECT_EQ(failed, "");
  EXPECT_FALSE(besideTheFirst);
  Json kept;
  second.Change("queue", [&](Json& record) { kept = record; });
  EXPECT_TRUE(kept["first"].IsBool() && kept["second"].IsBool()) << kept.Dump();
}

// A server that asks for a password takes the environment's, and refuses a backend without it.
TEST(RedisPresenceStoreTest, AServerWithAPasswordAdmitsOnlyABackendThatGivesIt) {
  TemporaryFolder folder;
  ::setenv("ZENTARO_REDIS_PASSWORD", "tulip-7-lantern", 1);
  const TestRedisServer redis(folder.Path(), "tulip-7-lantern");
  RedisPresenceStore admitted(redis.Url());
  EXPECT_FALSE(admitted.Keep("7", 0, 10, Json::Object{}));
  ::setenv("ZENTARO_REDIS_PASSWORD", "wrong", 1);
  EXPECT_THROW(RedisPresenceStore refused(redis.Url()), std::runtime_error);
  ::unsetenv("ZENTARO_REDIS_PASSWORD");
  EXPECT_THROW(RedisPresenceStore refused(redis.Url()), std::runtime_error) << "the first command is refused";
}

TEST(RedisPresenceStoreTest, AUrlNamesAHostAndAPortAndNoPassword) {
  EXPECT_EQ(RedisPresenceStore::Address("redis://10.0.0.5:7000"), (std::pair<std::string, int>{"10.0.0.5", 7000}));
  EXPECT_EQ(RedisPresenceStore::Address("redis://cache/0"), (std::pair<std::string, int>{"cache", 6379}));
  for (const char* wrong : {"redis://:secret@cache:6379", "redis://:6379", "redis://cache:http", "postgresql://x"}) {
    EXPECT_THROW(RedisPresenceStore::Address(wrong), std::runtime_error) << wrong;
  }
}

}  // namespace
}  // namespace zt::server
