/*
 * Downloads a package through one libcurl transfer straight into a file. A Transfer record lets
 * the write callback reach the open file and lets the progress callback reach the caller's
 * Progress. After the transfer the file is flushed and closed. A transfer error, a non-2xx status
 * or a failed flush deletes the file.
 */
#include "updater/download.h"

#include "platform/curl_transfer.h"
#include "platform/http_fetch.h"
#include "updater/replace_files.h"

#include <cstdio>
#include <memory>

namespace fs = std::filesystem;

namespace ssq::updater {
namespace {

// Cap of 512 MiB (512 << 20 bytes), passed into the transfer options.
constexpr std::uint64_t kMaxDownloadBytes = std::uint64_t{512} << 20;

struct Transfer {
    std::FILE* file = nullptr;
    const Progress* progress = nullptr;
};

std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // fwrite counts whole items, so multiplying by size gives bytes; any shorter return makes
    // libcurl stop the transfer with a write error.
    return std::fwrite(data, size, count, t->file) * size;
}

int reportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (!t->progress || !*t->progress)
        return 0;
    // A non-zero return makes libcurl abort the transfer, so a Progress answering false ends the
    // download as a failure.
    return (*t->progress)(static_cast<std::uint64_t>(now), static_cast<std::uint64_t>(total)) ? 0
                                                                                              : 1;
}

} // namespace

StepResult download(const std::string& url, const platform::FilePath& file,
                    const Progress& progress, long connectTimeoutMs, long stallSeconds,
                    long totalTimeoutMs) {
    const platform::CurlHandle curl = platform::newTransfer(
        {connectTimeoutMs, stallSeconds, kMaxDownloadBytes, totalTimeoutMs, kMinBytesPerSecond});
    if (!curl)
        return failStep(StepFailure::Download);
    std::unique_ptr<std::FILE, decltype(&std::fclose)> out(openForWriting(file), std::fclose);
    if (!out)
        return failStep(StepFailure::Download, file.utf8());

    const std::string address = platform::encodeUrl(url);
    Transfer transfer{out.get(), &progress};
    char error[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    // A package comes over HTTP only; a manifest cannot point at local files.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only while NOPROGRESS is off.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);

    const CURLcode rc = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Flushed before the status check, so a failed disk write counts as a failed download.
    const bool flushed = flushToDisk(out.get());
    out.reset();
    if (rc != CURLE_OK || status < 200 || status > 299 || !flushed) {
        std::error_code ec;
        fs::remove(file, ec);
        // libcurl's own message is preferred; when the transfer itself succeeded but the status
        // fell outside 2xx (say 304), the text becomes "HTTP 304".
        std::string detail = error[0] ? error : curl_easy_strerror(rc);
        if (rc == CURLE_OK)
            detail = "HTTP " + std::to_string(status);
        return failStep(StepFailure::Download, detail);
    }
    return {};
}

} // namespace ssq::updater
