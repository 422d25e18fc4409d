/*
 * Sets up one GET on a libcurl easy handle and turns its end into a FetchResult. The constructor
 * adds the headers, HTTP/1.0, http-and-https-only redirects, and a write callback that collects
 * the body up to a cap. fetchWithStatus runs one GET, blocking the calling thread, while
 * FetchEngine drives HttpGet handles on its own thread. Both end through finish.
 */
#include "platform/http_fetch.h"

#include "platform/http_get.h"

namespace ssq::platform {

std::size_t HttpGet::appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    // The cap is checked against what has actually arrived. Example: with a limit of 100, 90 bytes
    // held and 20 arriving, 110 > 100, so the transfer stops.
    if (body->bytes.size() + size * count > body->limit) {
        body->overLimit = true;
        return 0; // ends the transfer as failed, also when no size was announced
    }
    body->bytes.append(data, size * count);
    return size * count;
}

HttpGet::HttpGet(const std::string& url, const FetchOptions& options)
    : m_curl(newTransfer({options.connectTimeoutMs, options.stallSeconds, options.maxBytes,
                          options.totalTimeoutMs, options.minBytesPerSecond})),
      m_address(encodeUrl(url)), m_userAgent(options.userAgent), m_body{{}, options.maxBytes} {
    if (!m_curl)
        return;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: */*");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    for (const std::string& header : options.headers)
        headers = curl_slist_append(headers, header.c_str());
    // Kept in m_headers because libcurl uses the list without copying it while the transfer runs.
    m_headers.reset(headers);
    CURL* h = m_curl.get();
    curl_easy_setopt(h, CURLOPT_URL, m_address.c_str());
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, m_headers.get());
    // The program's own agent string stays unless a source needs a browser's.
    if (!m_userAgent.empty())
        curl_easy_setopt(h, CURLOPT_USERAGENT, m_userAgent.c_str());
    // A redirect to another scheme fails as CURLE_UNSUPPORTED_PROTOCOL, which finish reports as
    // Redirects.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
    // The callback writes into m_body through this pointer, so this HttpGet must stay in place
    // until the transfer ends.
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &m_body);
}

FetchResult HttpGet::finish(CURLcode code) {
    FetchResult result;
    if (!m_curl)
        return result;
    // The status is read whatever the code, so a failed transfer still reports any status it
    // received.
    curl_easy_getinfo(m_curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
    switch (code) {
    case CURLE_OK:
        result.error = FetchResult::Error::None;
        result.answered = true;
        // The body is moved out, so finish gives the body only once.
        result.body = std::move(m_body.bytes);
        break;
    case CURLE_FILESIZE_EXCEEDED:
        result.error = FetchResult::Error::TooLarge;
        break;
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL:
        result.error = FetchResult::Error::Redirects;
        break;
    default:
        result.error =
            m_body.overLimit ? FetchResult::Error::TooLarge : FetchResult::Error::NoAnswer;
        break;
    }
    return result;
}

std::string encodeUrl(const std::string& url) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        // Bytes from 0x80 up and spaces become %XX, and every other byte, % included, passes
        // unchanged. Example: a space becomes %20 and byte 0xE4 becomes %E4.
        if (c >= 0x80 || c == ' ') {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string fetchUrl(const std::string& url, const FetchOptions& options) {
    FetchResult result = fetchWithStatus(url, options);
    // A completed transfer gives its body whatever its HTTP status. Any failure gives an empty
    // string.
    return result.answered ? std::move(result.body) : std::string();
}

FetchResult fetchWithStatus(const std::string& url, const FetchOptions& options) {
    HttpGet get(url, options);
    if (!get.handle())
        return {};
    // curl_easy_perform blocks this thread until the transfer ends.
    return get.finish(curl_easy_perform(get.handle()));
}

} // namespace ssq::platform
