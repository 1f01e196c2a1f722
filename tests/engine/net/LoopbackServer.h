#pragma once
// An HTTP server on 127.0.0.1 (a free port), run on its own thread for the length of a test. Each
// path answers with a fixed status and body, optionally after holding the answer back until the test
// lets it go (a server that does not answer in time).
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {

class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool hold = false; // answer only once Release() was called (or the server stops)
    };
    struct Received {
        std::string path;
        std::string contentType;
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Set(const std::string& path, Answer answer);
    std::string Url(const std::string& path) const;
    void Release();
    std::vector<Received> Requests() const;

    // An address on 127.0.0.1 at which nothing listens: a connection to it is refused.
    class ClosedPort {
    public:
        ClosedPort();
        ~ClosedPort();
        std::string Url() const;

    private:
        int socket_ = -1;
        int port_ = 0;
    };

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng::test
