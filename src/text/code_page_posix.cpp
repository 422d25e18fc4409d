/*
 * Converts between UTF-8 and the Chinese code pages with iconv. convert opens a Converter for the
 * pair of encodings its Conversion names, runs the input through it once, and passes it the
 * matching sequence-length function from codec.cpp. run collects iconv's output 4096 bytes at a
 * time. Where iconv stops at a bad or unconvertible sequence, run writes one "?" and skips the
 * length that function gives. When iconv_open fails, the Converter keeps ASCII as it is and writes
 * "?" for every other character.
 */
#include "text/code_page.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace ssq::text::detail {
namespace {

class Converter {
public:
    // A system without the conversion (no gconv modules) still gets text:
    // ASCII as it is, one "?" for every other character.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    template <typename SkipLength> std::string run(std::string_view input, SkipLength skipLength) {
        std::string out;
        out.reserve(input.size());
        if (!valid())
            return asciiOnly(input, skipLength);
        char buffer[4096];
        std::size_t pos = 0;
        // Resets iconv's shift state so each run starts from the initial state.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (pos < input.size()) {
            char* in = const_cast<char*>(input.data() + pos);
            std::size_t inLeft = input.size() - pos;
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            // errno is saved at once, because the append below may allocate and change it.
            const int err = errno;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            // iconv moves in forward and lowers inLeft by what it consumed, so pos follows it even
            // when it stopped partway.
            pos = input.size() - inLeft;
            if (rc != static_cast<std::size_t>(-1))
                continue;
            // E2BIG only means the buffer filled. Its output is already appended, and the next
            // call goes on from pos.
            if (err == E2BIG)
                continue;
            // EILSEQ or EINVAL: one "?" for the character iconv stopped at.
            const std::size_t skip = skipLength(input.substr(pos));
            out.push_back('?');
            pos += skip;
            // Resets the conversion state before going on past the skipped bytes.
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    template <typename SkipLength>
    static std::string asciiOnly(std::string_view input, SkipLength skipLength) {
        std::string out;
        for (std::size_t pos = 0; pos < input.size();) {
            if (static_cast<unsigned char>(input[pos]) < 0x80) {
                out.push_back(input[pos++]);
                continue;
            }
            out.push_back('?');
            // max keeps the loop moving even if a skip length of zero came back.
            pos += std::max<std::size_t>(1, skipLength(input.substr(pos)));
        }
        return out;
    }

    iconv_t m_cd;
};

} // namespace

std::string convert(Conversion conversion, std::string_view input) {
    switch (conversion) {
    case Conversion::Utf8ToGb2312:
        return Converter("GB2312", "UTF-8").run(input, utf8SequenceLength);
    case Conversion::Utf8ToGbk:
        return Converter("GBK", "UTF-8").run(input, utf8SequenceLength);
    case Conversion::GbkToUtf8:
        // GbkToUtf8 leaves the switch so that every path ends in a return.
        break;
    }
    return Converter("UTF-8", "GBK").run(input, gbkSequenceLength);
}

} // namespace ssq::text::detail
