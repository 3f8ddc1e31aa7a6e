// The only user of the websocket library: it compiles slowly, so it stays inside this file.
#include "platform/net/websocket.h"

#include <fcntl.h>
#include <unistd.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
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
    // The condition is checked before sleeping, so an event or a Wake that came before this call
    // ends the wait at once.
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
  // The guard keeps run() from returning while no work is pending.
  Runner() : work_(asio::make_work_guard(context_)) {}
  void Start() {
    thread_ = std::thread([this] {
      // An exception from a handler leaves run(), which may be entered again without a restart; a
      // normal return means Stop was called.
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
    // Handlers still queued are not run any more. The join waits for the running one, so Stop must
    // not be called from this thread.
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

  Session(tcp::socket socket, uint64_t id, Report report, size_t maxMessage, size_t maxQueued = SIZE_MAX,
          std::string address = {})
      : stream_(std::move(socket)),
        id_(id),
        report_(std::move(report)),
        maxQueued_(maxQueued),
        address_(std::move(address)) {
    stream_.read_message_max(maxMessage);
    stream_.text(true);
  }

  ws::stream<beast::tcp_stream>& Stream() { return stream_; }
  uint64_t Id() const { return id_; }
  const std::string& Address() const { return address_; }

  /// Starts reading once the upgrade is done.
  void Opened(std::string target) {
    open_ = true;
    // Reported before the first read starts, so Opened comes ahead of any message. Flush then
    // sends what was queued during the upgrade.
    report_({SocketEvent::Kind::Opened, id_, std::move(target), address_});
    Read();
    Flush();
  }

  /// Any thread. False when the queue would pass its limit: the peer is dropped instead.
  bool Send(std::string text) {
    const size_t size = text.size();
    if (dropped_ || queued_.fetch_add(size) + size > maxQueued_) {
      queued_ -= size;
      if (!dropped_.exchange(true)) {
        Log::Warning("websocket: dropped a peer that let {} bytes pile up unread", queued_.load());
        asio::post(stream_.get_executor(), [self = shared_from_this()] { self->Finish("too slow a reader"); });
      }
      return false;
    }
    // The queue belongs to the stream's executor, so the text is handed over there; the shared
    // pointer keeps the session alive until then.
    asio::post(stream_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
      if (self->closed_) {
        self->queued_ -= text.size();
        return;
      }
      self->outgoing_.push_back(std::move(text));
      // With more than one frame queued, the completion of the write under way takes the next one;
      // a second write must not start beside it. Before the upgrade frames just collect.
      if (self->open_ && self->outgoing_.size() == 1) self->Flush();
    });
    return true;
  }

  void Close(std::string reason) {
    asio::post(stream_.get_executor(), [self = shared_from_this(), reason = std::move(reason)] {
      if (self->closed_) return;
      // Without a finished upgrade there is no closing frame to exchange, so the socket is closed
      // straight away.
      if (!self->open_) {
        self->Finish(reason);
        return;
      }
      // Keeps Flush from starting another write after the closing frame; frames behind the one
      // being written are not sent.
      self->closing_ = true;
      self->stream_.async_close(ws::close_code::normal, [self, reason](beast::error_code) { self->Finish(reason); });
    });
  }

  /// Reports the end once, whatever ended it.
  void Finish(const std::string& reason) {
    // Runs on the session's executor, which makes this plain flag enough: read, write, close and
    // overflow may each arrive here, and the first reason is the one reported.
    if (closed_) return;
    closed_ = true;
    // What was never sent goes at once; a frame being written stays until its write gives up.
    while (outgoing_.size() > (writing_ ? 1 : 0)) {
      // The write under way reads straight from the front string, so that one is left for its
      // completion to pop. With three frames queued and the first being written, the last two go.
      queued_ -= outgoing_.back().size();
      outgoing_.pop_back();
    }
    beast::error_code ignored;
    // Closing the socket makes a pending read or write complete with an error; those calls of
    // Finish then return at the top.
    beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream_).socket().close(ignored);
    report_({SocketEvent::Kind::Closed, id_, reason});
  }

 private:
  void Read() {
    // One read is pending at a time, and it also lets Beast answer pings and closing frames. The
    // captured pointer keeps the session alive meanwhile.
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
      // The next read appends to the buffer, so without this the message would be delivered again
      // in front of the next one.
      self->buffer_.consume(self->buffer_.size());
      self->Read();
    });
  }

  void Flush() {
    if (outgoing_.empty() || closed_ || closing_) return;
    writing_ = true;
    // The buffer points into the front string without copying it. Appending to a deque leaves that
    // string in place, so Send may go on queueing.
    stream_.async_write(asio::buffer(outgoing_.front()), [self = shared_from_this()](beast::error_code error, size_t) {
      self->writing_ = false;
      // Finish leaves the front frame in place during a write, so there is one to pop here even
      // after the session ended.
      self->queued_ -= self->outgoing_.front().size();
      self->outgoing_.pop_front();
      if (error) {
        self->Finish(error.message());
        return;
      }
      self->Flush();
    });
  }

  ws::stream<beast::tcp_stream> stream_;
  uint64_t id_;
  Report report_;
  size_t maxQueued_;
  std::string address_;
  beast::flat_buffer buffer_;
  std::deque<std::string> outgoing_;
  std::atomic<size_t> queued_ = 0;  ///< Bytes of `outgoing_` and of sends on their way to it.
  std::atomic<bool> dropped_ = false;
  // These are touched on the session's executor alone, unlike the two atomics above, which Send
  // uses on the caller's thread.
  bool writing_ = false;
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
  // Guards sessions, perAddress and stopped. It is not recursive, and a session's report takes it
  // in Remove, so no session may report while it is held.
  std::mutex mutex;
  std::unordered_map<uint64_t, std::shared_ptr<Session>> sessions;
  std::unordered_map<std::string, int> perAddress;  ///< Open sessions by peer address.
  // Counted up and not reused, so a late call for a closed connection cannot hit a new one.
  uint64_t nextId = 1;
  bool stopped = false;
  // Accepting when no descriptor is left: wait a moment instead of spinning, and keep one descriptor in reserve to
  // take the waiting connection and close it, so that its client learns at once.
  asio::steady_timer retry{runner.Context()};
  bool backingOff = false;
  int reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  int acceptFailures = 0;
  int refusedByAddress = 0;

  ~Impl() {
    if (reserve >= 0) ::close(reserve);
  }

  bool Stopped() {
    std::lock_guard lock(mutex);
    return stopped;
  }

  void Accept() {
    acceptor.async_accept(asio::make_strand(runner.Context()),
                          [self = this](beast::error_code error, tcp::socket socket) {
                            if (error == asio::error::operation_aborted || self->Stopped()) return;
                            if (error) return self->AcceptFailed(error);
                            // Small messages go at once: held back for an acknowledgement, an answer waits
                            // tens of milliseconds.
                            beast::error_code ignored;
                            socket.set_option(tcp::no_delay(true), ignored);
                            self->Upgrade(std::move(socket));
                            self->Accept();
                          });
  }

  void AcceptFailed(const beast::error_code& error) {
    if (error == asio::error::no_descriptors || error.value() == ENFILE) ShedWaiting();
    // Logs failures 1, 1001, 2001 and so on; at 50 milliseconds each that is about one line in 50
    // seconds, sooner if Resume cuts waits short.
    if (acceptFailures++ % 1000 == 0) Log::Warning("websocket: cannot accept: {}", error.message());
    backingOff = true;
    retry.expires_after(std::chrono::milliseconds(50));
    // The error is not looked at, because a wait cancelled by Resume should accept at once too.
    retry.async_wait([this](beast::error_code) {
      backingOff = false;
      if (!Stopped()) Accept();
    });
  }

  /// Closes the connections waiting to be accepted, with the reserve descriptor, then takes the reserve back.
  void ShedWaiting() {
    if (reserve >= 0) ::close(reserve);
    for (int shed = 0; shed < 256; ++shed) {
      // Each one is closed before the next is taken, so the single descriptor freed above is
      // enough for the whole queue.
      const int waiting = ::accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (waiting < 0) break;
      ::close(waiting);
    }
    // If this fails, reserve is -1, which the closing calls skip, and the next shedding tries to
    // get it back.
    reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  }

  /// A descriptor was freed: accepting need not wait for its time.
  void Resume() {
    asio::post(runner.Context(), [self = shared_from_this()] {
      // Cancelling runs the wait's handler early, which starts accepting again.
      if (self->backingOff) self->retry.cancel();
    });
  }

  void Remove(uint64_t id) {
    {
      std::lock_guard lock(mutex);
      const auto found = sessions.find(id);
      // A session can get here twice, or after the server cleared the map; the lookup keeps its
      // address from being counted down twice.
      if (found == sessions.end()) return;
      const auto counted = perAddress.find(found->second->Address());
      if (counted != perAddress.end() && --counted->second <= 0) perAddress.erase(counted);
      sessions.erase(found);
    }
    Resume();
  }

  void Upgrade(tcp::socket socket) {
    beast::error_code unknown;
    const tcp::endpoint remote = socket.remote_endpoint(unknown);
    std::string address = unknown ? std::string() : remote.address().to_string();
    uint64_t id;
    std::shared_ptr<Session> session;
    {
      std::lock_guard lock(mutex);
      // Checked under the same lock that the destructor clears the map with, so no session slips
      // in after it.
      if (stopped) return;
      int& open = perAddress[address];
      // Sessions still upgrading count too. With a limit of 32 the 33rd connection is closed; 0 or
      // less means no limit.
      if (settings.maxPerAddress > 0 && open >= settings.maxPerAddress) {
        if (refusedByAddress++ % 1000 == 0) {
          Log::Warning("websocket: {} connections from one address; closing further ones", open);
        }
        return;  // the socket closes as it goes out of scope
      }
      ++open;
      id = nextId++;
      // The map holds the session and the session its report, so a strong pointer here would tie
      // them in a cycle.
      std::weak_ptr<Impl> weak = weak_from_this();
      session = std::make_shared<Session>(
          std::move(socket), id,
          [weak](SocketEvent event) {
            auto self = weak.lock();
            if (!self) return;
            // Removed before the event is queued, so Find no longer knows the connection when the
            // owner learns of its end.
            if (event.kind == SocketEvent::Kind::Closed) self->Remove(event.connection);
            self->inbox.Push(std::move(event));
          },
          settings.maxMessage, settings.maxQueued, std::move(address));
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
      // The path is matched as a prefix, as the target carries the query: /socket.io/?EIO=4 passes
      // for /socket.io/.
      if (!ws::is_upgrade(*request) || target.rfind(settings.path, 0) != 0) {
        Refuse(session, request);
        return;
      }
      // The websocket stream has its own timeouts, and the two must not run at the same time.
      beast::get_lowest_layer(session->Stream()).expires_never();
      // A peer that never answers the closing frame is let go after a few seconds, not half a minute.
      auto timeouts = ws::stream_base::timeout::suggested(beast::role_type::server);
      timeouts.handshake_timeout = std::chrono::seconds(5);
      session->Stream().set_option(timeouts);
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
    // Closed without an event, since the owner has not heard of this session. The descriptor must
    // be free before Remove lets accepting resume.
    beast::get_lowest_layer(session->Stream()).socket().close(ignored);
    Remove(session->Id());
  }

  std::shared_ptr<Session> Find(uint64_t id) {
    std::lock_guard lock(mutex);
    const auto found = sessions.find(id);
    // The shared pointer keeps the session alive after the lock is let go, even if it is removed
    // meanwhile.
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
  // Started last: listening errors have been thrown by now, and the fields set above are complete
  // before another thread sees them.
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
    impl->retry.cancel();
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
  // Handlers capture the implementation as a plain pointer, so the thread must have ended before
  // it is released.
  impl_->runner.Stop();
}

// Asks the bound socket, so a configured port of 0 gives the one the system picked.
uint16_t WebSocketServer::Port() const { return impl_->acceptor.local_endpoint().port(); }
std::vector<SocketEvent> WebSocketServer::Take() { return impl_->inbox.Take(); }
void WebSocketServer::WaitForEvents(double seconds) { impl_->inbox.Wait(seconds); }
void WebSocketServer::Wake() { impl_->inbox.Wake(); }

bool WebSocketServer::Send(uint64_t connection, std::string text) {
  if (auto session = impl_->Find(connection)) return session->Send(std::move(text));
  // A connection that is gone is no overflow, so the caller is not told to drop it.
  return true;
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
  // Used on the runner's thread alone until Stop has joined it, like closeAsked.
  std::shared_ptr<Session> session;
  bool closeAsked = false;

  void Start() {
    session = std::make_shared<Session>(
        tcp::socket(runner.Context()), 0, [this](SocketEvent event) { inbox.Push(std::move(event)); },
        settings.maxMessage);
    resolver.async_resolve(
        settings.host, std::to_string(settings.port),
        [self = this](beast::error_code error, tcp::resolver::results_type found) {
          // A failure reaches the owner as a Closed event with no Opened before it.
          if (error) return self->session->Finish("cannot resolve: " + error.message());
          auto& layer = beast::get_lowest_layer(self->session->Stream());
          // One deadline covers connecting and the upgrade, until Handshake lifts it; resolving
          // the name is outside it.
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
      // Close may have come while the finished upgrade was waiting to be handled; the owner must
      // not see Opened after it.
      if (self->closeAsked) return self->session->Finish("closed");
      self->session->Opened(self->settings.target);
    });
  }
};

WebSocketClient::WebSocketClient(const Settings& settings) : impl_(std::make_shared<Impl>()) {
  impl_->settings = settings;
  impl_->runner.Start();
  // Posted, so the constructor returns before anything is connected. It goes ahead of any Send or
  // Close, which therefore find a session.
  asio::post(impl_->runner.Context(), [impl = impl_.get()] { impl->Start(); });
}

WebSocketClient::~WebSocketClient() {
  // Merely posts the close, and the short pause gives it a chance to run; Stop abandons what is
  // left.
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
  // With host:8080/a?b after the scheme, the port becomes 8080 and the path /a?b, query included;
  // without a port it is 80.
  Address address;
  std::string_view rest = url;
  const size_t scheme = rest.find("://");
  if (scheme != std::string_view::npos) {
    address.scheme = std::string(rest.substr(0, scheme));
    rest.remove_prefix(scheme + 3);
  }
  // Encrypted schemes are refused, and the comparison minds upper and lower case. A text without
  // :// is tested with the default scheme.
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
    // The whole text after the colon has to be a number: 80x and an empty port are refused. The
    // range is checked before the cast, which would turn 65536 into 0.
    if (error != std::errc() || end != digits.data() + digits.size() || port <= 0 || port > 65535) return std::nullopt;
    address.port = static_cast<uint16_t>(port);
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) return std::nullopt;
  address.host = std::string(authority);
  return address;
}

}  // namespace zt::net
