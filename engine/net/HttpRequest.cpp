/*
 * Posts a URL-encoded form through libcurl's multi interface, driven by polling. PostForm sets up
 * a Transfer and hands it to the request; Poll then lets curl do what it can at once, while
 * Transfer::Write collects the answer in the request's body. Success and failure both end in
 * Finish, which records the outcome and frees the curl handles. A request that is not done has a
 * Transfer, and Poll relies on that.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <mutex>

namespace eng {
namespace {

// curl's global setup has to come before its other calls; call_once makes requests that start
// together on several threads wait for it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Works on bytes, so a UTF-8 character becomes one escape per byte: C3 A9 is written as "%C3%A9".
void AppendEncoded(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Where char is signed, a byte above 7F would be negative, and the shift below would index
        // outside the hex table.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || c == '*') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
}

} // namespace

// Owns both curl handles and what they point at. It stays at one heap address, because curl holds
// pointers to it and to its form.
struct HttpRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string form; // curl reads the posted fields from here until the transfer ends
    std::string* body = nullptr;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;

    // The easy handle leaves the multi handle before either is freed. The tests for null cover a
    // transfer that got only one of them.
    ~Transfer() {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
    }

    // curl calls this for each piece of the body. A body of exactly maxBodyBytes passes; the piece
    // that would exceed it is dropped whole.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        if (t->body->size() + n > t->maxBodyBytes) {
            t->tooLarge = true;
            return 0; // less than handed over: curl ends the transfer
        }
        t->body->append(data, n);
        return n;
    }
};

std::string HttpRequest::EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        AppendEncoded(out, name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

std::unique_ptr<HttpRequest> HttpRequest::PostForm(const std::string& url, const FormFields& fields) {
    return PostForm(url, fields, Options{});
}

std::unique_ptr<HttpRequest> HttpRequest::PostForm(const std::string& url, const FormFields& fields,
                                                   const Options& options) {
    GlobalInit();
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    auto t = std::make_unique<Transfer>();
    t->form = EncodeForm(fields);
    // The Transfer points into the request, which lives on the heap and can be neither copied nor
    // moved.
    t->body = &request->body_;
    t->maxBodyBytes = options.maxBodyBytes;
    t->easy = curl_easy_init();
    t->multi = curl_multi_init();
    if (!t->easy || !t->multi) {
        request->Finish("the HTTP client could not start");
        return request;
    }
    CURL* e = t->easy;
    const auto timeoutMs = static_cast<long>(options.timeout.count());
    if (curl_easy_setopt(e, CURLOPT_URL, url.c_str()) != CURLE_OK ||
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK) {
        request->Finish("the address cannot be used: " + url);
        return request;
    }
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->form.c_str());
    // With the size given, curl does not look for a terminating zero in the form.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->form.size()));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // The same limit covers connecting and the whole transfer.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A redirect is handed back as the answer, with its 3xx status, so Succeeded() is false for
    // it.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (curl_multi_add_handle(t->multi, e) != CURLM_OK) {
        request->Finish("the HTTP client could not start");
        return request;
    }
    // Set last: the early returns above have already called Finish, and such a request needs no
    // Transfer.
    request->transfer_ = std::move(t);
    return request;
}

// Defined here because unique_ptr needs the complete Transfer to delete it.
HttpRequest::~HttpRequest() = default;

bool HttpRequest::Poll() {
    if (done_)
        return true;
    int running = 0;
    if (curl_multi_perform(transfer_->multi, &running) != CURLM_OK) {
        Finish("the HTTP client failed");
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(transfer_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        const CURLcode result = msg->data.result;
        // Tested before the result, since curl reports the short write as a general write error.
        if (transfer_->tooLarge) {
            Finish(fmt::format("the answer is larger than {} bytes", transfer_->maxBodyBytes));
        } else if (result != CURLE_OK) {
            Finish(curl_easy_strerror(result));
        } else {
            // The status is read before Finish, which destroys the easy handle.
            curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status_);
            Finish({});
        }
        // Finish has freed the handles, so the loop must not read another message.
        return true;
    }
    return false;
}

// An empty error means that a whole answer arrived, whatever its status.
void HttpRequest::Finish(std::string error) {
    error_ = std::move(error);
    if (!error_.empty()) {
        // A partial answer is no answer.
        body_.clear();
        status_ = 0;
    }
    done_ = true;
    transfer_.reset();
}

} // namespace eng
