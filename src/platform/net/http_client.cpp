// The second user of the websocket library's HTTP half; kept apart from the websocket code so neither grows.
#include "platform/net/http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <mutex>
#include <thread>

#include "platform/net/network_poller.h"
#include "platform/net/websocket.h"

namespace zt::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

/// Hands finished requests to the main thread.
class Finished : public Pollable {
 public:
  // Created on first use and never destroyed, so a detached worker that finishes while the program
  // exits still finds the queue and its mutex.
  static Finished& Instance() {
    static Finished* instance = [] {
      auto* made = new Finished();
      NetworkPoller::Register(made);
      return made;
    }();
    return *instance;
  }

  // Runs on worker threads, so it only queues the outcome under the lock; Poll settles the promise
  // later.
  void Add(Promise<HttpResponse> promise, std::optional<HttpResponse> response, std::string error) {
    std::lock_guard lock(mutex_);
    done_.push_back({std::move(promise), std::move(response), std::move(error)});
  }

  void Poll() override {
    std::vector<Entry> ready;
    {
      std::lock_guard lock(mutex_);
      // Swapping the queue out keeps the lock short: the promises settle with the mutex free, so
      // workers can go on adding. What they add meanwhile waits for the next poll.
      ready.swap(done_);
    }
    for (Entry& entry : ready) {
      if (entry.response) {
        entry.promise.Resolve(std::move(*entry.response));
      } else {
        entry.promise.Reject(entry.error);
      }
    }
  }

 private:
  // Without a response the request failed and the error says why; with one, the error is empty.
  struct Entry {
    Promise<HttpResponse> promise;
    std::optional<HttpResponse> response;
    std::string error;
  };
  std::mutex mutex_;
  std::vector<Entry> done_;
};

Promise<HttpResponse> Request(http::verb verb, const std::string& url, std::string body, std::string contentType,
                              double timeout) {
  Promise<HttpResponse> promise;
  const auto address = Address::Parse(url);
  if (!address || address->scheme != "http") {
    // A bad address, or another scheme such as https, rejects before any thread starts, so the
    // caller receives a promise that is already rejected.
    promise.Reject("not an http address: " + url);
    return promise;
  }
  // The first use adds the queue to the poller's list, which has no lock, so it must happen on the
  // calling thread and not in the worker.
  Finished::Instance();
  NetworkPoller::EnsureRunning();
  // The worker outlives this call, so it owns copies of all it uses. Its copy of the promise
  // shares its outcome with the one returned below.
  std::thread([promise, where = *address, verb, body = std::move(body), contentType = std::move(contentType),
               timeout]() mutable {
    try {
      asio::io_context context;
      beast::tcp_stream stream(context);
      const auto limit =
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(timeout));
      stream.expires_after(limit);
      asio::ip::tcp::resolver resolver(context);
      stream.connect(resolver.resolve(where.host, std::to_string(where.port)));
      http::request<http::string_body> request(verb, where.path, 11);
      request.set(http::field::host, where.host);
      request.set(http::field::user_agent, "zentaro");
      if (verb == http::verb::post) {
        request.set(http::field::content_type, contentType);
        request.body() = std::move(body);
        // Sets Content-Length from the body, so the body must be in place first.
        request.prepare_payload();
      }
      http::write(stream, request);
      beast::flat_buffer buffer;
      http::response_parser<http::string_body> parser;
      // 16 MiB, or 16,777,216 bytes; a longer body makes the read throw, which rejects the
      // promise.
      parser.body_limit(16 * 1024 * 1024);
      http::read(stream, buffer, parser);
      beast::error_code ignored;
      // The answer is complete by now, so an error here, such as from a peer that closed first,
      // must not throw and turn it into a rejection.
      stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      HttpResponse response{static_cast<int>(parser.get().result_int()), std::move(parser.get().body())};
      Finished::Instance().Add(std::move(promise), std::move(response), {});
    } catch (const std::exception& error) {
      Finished::Instance().Add(promise, std::nullopt, error.what());
    }
  }).detach();
  return promise;
}

}  // namespace

Promise<HttpResponse> HttpGet(const std::string& url, double timeout) {
  return Request(http::verb::get, url, {}, {}, timeout);
}

Promise<HttpResponse> HttpPost(const std::string& url, const std::string& body, const std::string& contentType,
                               double timeout) {
  return Request(http::verb::post, url, body, contentType, timeout);
}

}  // namespace zt::net
