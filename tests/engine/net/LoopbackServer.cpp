/*
 * Implements the small HTTP server that network tests post to, and a reserved port that refuses
 * connections. The constructor installs one handler for all POST paths, binds a free port and
 * starts the listening thread. Handlers run on the HTTP library's threads while the test calls
 * Set, Release and Requests, so the answers, the request log and the release flag share one mutex.
 * Shutdown has to free held handlers before it stops the server and joins the thread.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace eng::test {

struct LoopbackServer::Impl {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Guards isReleased, answers and requests, and is the mutex that waits on `released` give up.
    mutable std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    std::map<std::string, Answer> answers;
    std::vector<Received> requests;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    // The handler keeps this reference. It stays valid because Impl lives on the heap until the
    // destructor has joined the thread.
    Impl& s = *impl_;
    s.server.Post(".*", [&s](const httplib::Request& req, httplib::Response& res) {
        // The answer for a path nobody has Set.
        Answer answer{404, "", false};
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            // Logged before any hold, so Requests() also shows a request that is still waiting for
            // its answer.
            s.requests.push_back({req.path, req.get_header_value("Content-Type"), req.body});
            if (auto it = s.answers.find(req.path); it != s.answers.end())
                answer = it->second;
            if (answer.hold)
                s.released.wait(lock, [&s] { return s.isReleased; });
        }
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
    });
    // Binding before the thread starts makes the port known to Url() as soon as the constructor
    // returns.
    s.port = s.server.bind_to_any_port("127.0.0.1");
    if (s.port <= 0)
        throw std::runtime_error("the loopback server cannot bind 127.0.0.1");
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // Without this wait, a very short test could call stop() before the server runs, and the join
    // might then never return.
    while (!s.server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Comes first because a handler still waiting would keep the server thread from finishing, and
    // join() would hang.
    Release();
    impl_->server.stop();
    impl_->thread.join();
}

void LoopbackServer::Set(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->answers[path] = std::move(answer);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void LoopbackServer::Release() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // Set under the mutex so that a handler between its check and its sleep cannot miss the
        // wake-up. The flag is not set back, so later held answers go out immediately.
        impl_->isReleased = true;
    }
    impl_->released.notify_all();
}

std::vector<LoopbackServer::Received> LoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests;
}

LoopbackServer::ClosedPort::ClosedPort() {
    // Bound but never listening: the port stays ours, and connecting to it is refused.
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, and getsockname then writes the chosen number back
    // into `addr`.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("cannot reserve a loopback port");
    port_ = ntohs(addr.sin_port);
}

LoopbackServer::ClosedPort::~ClosedPort() {
    if (socket_ >= 0)
        ::close(socket_);
}

std::string LoopbackServer::ClosedPort::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

} // namespace eng::test
