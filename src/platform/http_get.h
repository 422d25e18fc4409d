#pragma once
// One GET as the program makes it, set up once and finished once, whoever
// drives the transfer: fetchWithStatus() runs it on the calling thread, the
// FetchEngine beside others on a thread of its own. The address, HTTP/1.0,
// the headers and agent, the time-outs and the body cap are set here only.

#include "platform/curl_transfer.h"
#include "platform/http_fetch.h"

#include <memory>
#include <string>

namespace ssq::platform {

class HttpGet {
public:
    HttpGet(const std::string& url, const FetchOptions& options);
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // Null when libcurl could not make a handle: finish() then says NoAnswer.
    CURL* handle() const { return m_curl.get(); }
    // The result once the transfer ended with `code`; the body moves out.
    FetchResult finish(CURLcode code);

private:
    struct Body {
        std::string bytes;
        std::size_t limit;
        bool overLimit = false;
    };
    static std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user);

    CurlHandle m_curl;
    std::string m_address;
    std::string m_userAgent;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_headers{nullptr,
                                                                          curl_slist_free_all};
    Body m_body;
};

} // namespace ssq::platform
