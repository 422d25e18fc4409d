/*
 * Defines the program's version from the build configuration and derives from it the GBK window
 * caption, the newer-version test and the reading of a manifest's version text.
 */
#include "update/program_version.h"

#include "text/codec.h"
#include "text/gbk_text.h"

namespace ssq::update {

const double kProgramVersion = SSQ_PROGRAM_VERSION;

const std::string& normalCaption() {
    // Built once on the first call and kept; later calls return the same string.
    static const std::string caption = text::gbk(SSQ_PRODUCT_TITLE) + std::string(50, ' ') +
                                       text::gbk("版本号：") + text::formatReal(kProgramVersion);
    return caption;
}

bool isNewer(double publishedVersion) {
    return publishedVersion - kProgramVersion > kNewerThreshold;
}

double versionNumber(std::string_view utf8Text) {
    // The UTF-8 text is converted to GBK before text::number reads it.
    return text::number(text::utf8To(text::Charset::Gbk, utf8Text));
}

} // namespace ssq::update
