#pragma once
// One asynchronous HTTP request: a form POST whose fields are URL-encoded in the order given. The
// transfer never blocks; it moves on each time Poll() is called (a routine polls once per frame) and
// ends with the answer's status and body, or with an error. TLS peers are verified; the transfer is
// cut after a timeout, and an answer larger than the body limit ends it as an error.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class HttpRequest {
public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    struct Options {
        std::chrono::milliseconds timeout{10000};
        std::size_t maxBodyBytes = 1024 * 1024;
    };

    // Starts the transfer. A request that cannot start (a bad address, no client) is done at once with
    // its error.
    static std::unique_ptr<HttpRequest> PostForm(const std::string& url, const FormFields& fields);
    static std::unique_ptr<HttpRequest> PostForm(const std::string& url, const FormFields& fields,
                                                 const Options& options);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Moves the transfer on without waiting; true once it has ended.
    bool Poll();
    bool IsDone() const { return done_; }
    // The answer's HTTP status, 0 when no answer came.
    long Status() const { return status_; }
    const std::string& Body() const { return body_; }
    // Why the transfer failed; empty when an answer (of any status) arrived whole.
    const std::string& Error() const { return error_; }
    // Done, no transfer error and a 2xx status.
    bool Succeeded() const { return done_ && error_.empty() && status_ >= 200 && status_ < 300; }

    // "a=1&b=x+y": application/x-www-form-urlencoded, fields in order.
    static std::string EncodeForm(const FormFields& fields);

private:
    struct Transfer;
    HttpRequest() = default;
    void Finish(std::string error);

    std::unique_ptr<Transfer> transfer_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
};

} // namespace eng
