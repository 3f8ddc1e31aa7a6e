// The only user of the websocket library: it compiles slowly, so it stays inside this file.
#include "platform/net/websocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/scene/routine.h"

namespace zt::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ws = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

/// Events handed from the socket thread to the owner.
class Inbox {
 public:
  void Push(SocketEvent event) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(event));
    }
    ready_.notify_all();
  }
  std::vector<SocketEvent> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }
  void Wait(double seconds) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !events_.empty() || woken_; });
    woken_ = false;
  }
  void Wake() {
    {
      std::lock_guard lock(mutex_);
      woken_ = true;
    }
    ready_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<SocketEvent> events_;
  bool woken_ = false;
};

/// An io_context with its own thread.
class Runner {
 public:
  Runner() : work_(asio::make_work_guard(context_)) {}
  void Start() {
    thread_ = std::thread([this] {
      for (;;) {
        try {
          context_.run();
          return;
        } catch (const std::exception& error) {
          Log::Error("websocket thread: {}", error.what());
        }
      }
    });
  }
  void Stop() {
    work_.reset();
    context_.stop();
    if (thread_.joinable()) thread_.join();
  }
  asio::io_context& Context() { return context_; }

 private:
  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
};

/// One websocket with a queue of outgoing frames, since only one write may be under way.
class Session : public std::enable_shared_from_this<Session> {
 public:
  using Report = std::function<void(SocketEvent)>;

  Session(tcp::socket socket, uint64_t id, Report report, size_t maxMessage)
      : stream_(std::move(socket)), id_(id), report_(std::move(report)) {
    stream_.read_message_max(maxMessage);
    stream_.text(true);
  }

  ws::stream<beast::tcp_stream>& Stream() { return stream_; }

  /// Starts reading once the upgrade is done.
  void Opened(std::string target) {
    open_ = true;
    report_({SocketEvent::Kind::Opened, id_, std::move(target)});
    Read();
    Flush();
  }

  void Send(std::string text) {
    asio::post(stream_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
      if (self->closed_) return;
      self->outgoing_.push_back(std::move(text));
      if (self->open_ && self->outgoing_.size() == 1) self->Flush();
    });
  }

  void Close(std::string reason) {
    asio::post(stream_.get_executor(), [self = shared_from_this(), reason = std::move(reason)] {
      if (self->closed_) return;
      if (!self->open_) {
        self->Finish(reason);
        return;
      }
      self->closing_ = true;
      self->stream_.async_close(ws::close_code::normal, [self, reason](beast::error_code) { self->Finish(reason); });
    });
  }

  /// Reports the end once, whatever ended it.
  void Finish(const std::string& reason) {
    if (closed_) return;
    closed_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream_).socket().close(ignored);
    report_({SocketEvent::Kind::Closed, id_, reason});
  }

 private:
  void Read() {
    stream_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) {
        self->Finish(error == ws::error::closed ? "closed by peer" : error.message());
        return;
      }
      if (!self->stream_.got_text()) {
        self->buffer_.consume(self->buffer_.size());
        self->Finish("binary frame");
        return;
      }
      self->report_({SocketEvent::Kind::Message, self->id_, beast::buffers_to_string(self->buffer_.data())});
      self->buffer_.consume(self->buffer_.size());
      self->Read();
    });
  }

  void Flush() {
    if (outgoing_.empty() || closed_ || closing_) return;
    stream_.async_write(asio::buffer(outgoing_.front()), [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) {
        self->Finish(error.message());
        return;
      }
      self->outgoing_.pop_front();
      self->Flush();
    });
  }

  ws::stream<beast::tcp_stream> stream_;
  uint64_t id_;
  Report report_;
  beast::flat_buffer buffer_;
  std::deque<std::string> outgoing_;
  bool open_ = false;
  bool closing_ = false;
  bool closed_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------

struct WebSocketServer::Impl : std::enable_shared_from_this<WebSocketServer::Impl> {
  Runner runner;
  tcp::acceptor acceptor{runner.Context()};
  Settings settings;
  Inbox inbox;
  std::mutex mutex;
  std::unordered_map<uint64_t, std::shared_ptr<Session>> sessions;
  uint64_t nextId = 1;
  bool stopped = false;

  void Accept() {
    acceptor.async_accept(asio::make_strand(runner.Context()),
                          [self = this](beast::error_code error, tcp::socket socket) {
                            if (error) {
                              if (error != asio::error::operation_aborted) self->Accept();
                              return;
                            }
                            // Small messages go at once: held back for an acknowledgement, an answer waits
                            // tens of milliseconds.
                            beast::error_code ignored;
                            socket.set_option(tcp::no_delay(true), ignored);
                            self->Upgrade(std::move(socket));
                            self->Accept();
                          });
  }

  void Upgrade(tcp::socket socket) {
    uint64_t id;
    std::shared_ptr<Session> session;
    {
      std::lock_guard lock(mutex);
      if (stopped) return;
      id = nextId++;
      std::weak_ptr<Impl> weak = weak_from_this();
      session = std::make_shared<Session>(
          std::move(socket), id,
          [weak](SocketEvent event) {
            auto self = weak.lock();
            if (!self) return;
            if (event.kind == SocketEvent::Kind::Closed) {
              std::lock_guard lock(self->mutex);
              self->sessions.erase(event.connection);
            }
            self->inbox.Push(std::move(event));
          },
          settings.maxMessage);
      sessions[id] = session;
    }
    auto request = std::make_shared<http::request<http::string_body>>();
    auto buffer = std::make_shared<beast::flat_buffer>();
    auto& layer = beast::get_lowest_layer(session->Stream());
    layer.expires_after(std::chrono::seconds(20));
    http::async_read(layer, *buffer, *request, [this, session, request, buffer](beast::error_code error, size_t) {
      if (error) {
        Forget(session);
        return;
      }
      const std::string target(request->target());
      if (!ws::is_upgrade(*request) || target.rfind(settings.path, 0) != 0) {
        Refuse(session, request);
        return;
      }
      beast::get_lowest_layer(session->Stream()).expires_never();
      session->Stream().set_option(ws::stream_base::timeout::suggested(beast::role_type::server));
      session->Stream().async_accept(*request, [this, session, target](beast::error_code e) {
        if (e) {
          Forget(session);
          return;
        }
        session->Opened(target);
      });
    });
  }

  /// Answers a plain request or a wrong target with 404 and drops it before any event is reported.
  void Refuse(const std::shared_ptr<Session>& session, const std::shared_ptr<http::request<http::string_body>>&) {
    auto response = std::make_shared<http::response<http::string_body>>(http::status::not_found, 11);
    response->set(http::field::content_type, "text/plain");
    response->body() = "not found";
    response->prepare_payload();
    auto& layer = beast::get_lowest_layer(session->Stream());
    http::async_write(layer, *response, [this, session, response](beast::error_code, size_t) { Forget(session); });
  }

  void Forget(const std::shared_ptr<Session>& session) {
    beast::error_code ignored;
    beast::get_lowest_layer(session->Stream()).socket().close(ignored);
    std::lock_guard lock(mutex);
    for (auto it = sessions.begin(); it != sessions.end(); ++it) {
      if (it->second == session) {
        sessions.erase(it);
        break;
      }
    }
  }

  std::shared_ptr<Session> Find(uint64_t id) {
    std::lock_guard lock(mutex);
    const auto found = sessions.find(id);
    return found == sessions.end() ? nullptr : found->second;
  }
};

WebSocketServer::WebSocketServer(const Settings& settings) : impl_(std::make_shared<Impl>()) {
  impl_->settings = settings;
  beast::error_code error;
  const tcp::endpoint endpoint(asio::ip::make_address(settings.address, error), settings.port);
  if (error) throw std::runtime_error("bad listening address " + settings.address);
  impl_->acceptor.open(endpoint.protocol(), error);
  if (!error) impl_->acceptor.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) impl_->acceptor.bind(endpoint, error);
  if (!error) impl_->acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    throw std::runtime_error(
        fmt::format("cannot listen on {}:{}: {}", settings.address, settings.port, error.message()));
  }
  impl_->Accept();
  impl_->runner.Start();
}

WebSocketServer::~WebSocketServer() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopped = true;
  }
  asio::post(impl_->runner.Context(), [impl = impl_.get()] {
    beast::error_code ignored;
    impl->acceptor.close(ignored);
  });
  std::vector<std::shared_ptr<Session>> open;
  {
    std::lock_guard lock(impl_->mutex);
    for (auto& [id, session] : impl_->sessions) open.push_back(session);
    impl_->sessions.clear();
  }
  for (auto& session : open) session->Close("server stopped");
  // Give the closing frames a moment to leave.
  std::this_thread::sleep_for(std::chrono::milliseconds(open.empty() ? 0 : 20));
  impl_->runner.Stop();
}

uint16_t WebSocketServer::Port() const { return impl_->acceptor.local_endpoint().port(); }
std::vector<SocketEvent> WebSocketServer::Take() { return impl_->inbox.Take(); }
void WebSocketServer::WaitForEvents(double seconds) { impl_->inbox.Wait(seconds); }
void WebSocketServer::Wake() { impl_->inbox.Wake(); }

void WebSocketServer::Send(uint64_t connection, std::string text) {
  if (auto session = impl_->Find(connection)) session->Send(std::move(text));
}

void WebSocketServer::Close(uint64_t connection) {
  if (auto session = impl_->Find(connection)) session->Close("closed by server");
}

int WebSocketServer::ConnectionCount() const {
  std::lock_guard lock(impl_->mutex);
  return static_cast<int>(impl_->sessions.size());
}

// ---------------------------------------------------------------------------------------------------------------------

/// Handlers hold the implementation by pointer: it outlives the thread that runs them.
struct WebSocketClient::Impl {
  Runner runner;
  Settings settings;
  Inbox inbox;
  tcp::resolver resolver{runner.Context()};
  std::shared_ptr<Session> session;
  bool closeAsked = false;

  void Start() {
    session = std::make_shared<Session>(
        tcp::socket(runner.Context()), 0, [this](SocketEvent event) { inbox.Push(std::move(event)); },
        settings.maxMessage);
    resolver.async_resolve(
        settings.host, std::to_string(settings.port),
        [self = this](beast::error_code error, tcp::resolver::results_type found) {
          if (error) return self->session->Finish("cannot resolve: " + error.message());
          auto& layer = beast::get_lowest_layer(self->session->Stream());
          layer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(self->settings.timeout)));
          layer.async_connect(found, [self](beast::error_code e, const tcp::endpoint&) {
            if (e) return self->session->Finish("cannot connect: " + e.message());
            beast::error_code ignored;
            beast::get_lowest_layer(self->session->Stream()).socket().set_option(tcp::no_delay(true), ignored);
            self->Handshake();
          });
        });
  }

  void Handshake() {
    const std::string host = settings.host + ":" + std::to_string(settings.port);
    session->Stream().async_handshake(host, settings.target, [self = this](beast::error_code error) {
      if (error) return self->session->Finish("upgrade refused: " + error.message());
      beast::get_lowest_layer(self->session->Stream()).expires_never();
      self->session->Stream().set_option(ws::stream_base::timeout::suggested(beast::role_type::client));
      if (self->closeAsked) return self->session->Finish("closed");
      self->session->Opened(self->settings.target);
    });
  }
};

WebSocketClient::WebSocketClient(const Settings& settings) : impl_(std::make_shared<Impl>()) {
  impl_->settings = settings;
  impl_->runner.Start();
  asio::post(impl_->runner.Context(), [impl = impl_.get()] { impl->Start(); });
}

WebSocketClient::~WebSocketClient() {
  Close();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  impl_->runner.Stop();
  impl_->session.reset();
}

std::vector<SocketEvent> WebSocketClient::Take() { return impl_->inbox.Take(); }

void WebSocketClient::Send(std::string text) {
  asio::post(impl_->runner.Context(), [impl = impl_.get(), text = std::move(text)]() mutable {
    if (impl->session) impl->session->Send(std::move(text));
  });
}

void WebSocketClient::Close() {
  asio::post(impl_->runner.Context(), [impl = impl_.get()] {
    impl->closeAsked = true;
    beast::error_code ignored;
    impl->resolver.cancel();
    if (impl->session) impl->session->Close("closed");
  });
}

// ---------------------------------------------------------------------------------------------------------------------

std::optional<Address> Address::Parse(const std::string& url) {
  Address address;
  std::string_view rest = url;
  const size_t scheme = rest.find("://");
  if (scheme != std::string_view::npos) {
    address.scheme = std::string(rest.substr(0, scheme));
    rest.remove_prefix(scheme + 3);
  }
  if (address.scheme != "ws" && address.scheme != "http") return std::nullopt;
  const size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  address.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  const size_t colon = authority.rfind(':');
  address.port = 80;
  if (colon != std::string_view::npos) {
    int port = 0;
    const auto digits = authority.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (error != std::errc() || end != digits.data() + digits.size() || port <= 0 || port > 65535) return std::nullopt;
    address.port = static_cast<uint16_t>(port);
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) return std::nullopt;
  address.host = std::string(authority);
  return address;
}

}  // namespace zt::net
