#include "update/version_check.h"

#include "text/codec.h"
#include "text/gbk_text.h"

namespace ssq::update {
namespace {

const char* utf8Name(ManifestField field) {
    switch (field) {
    case ManifestField::Version:
        return "版本号";
    case ManifestField::Notes:
        return "升级说明";
    case ManifestField::DownloadUrl:
        return "下载地址";
    case ManifestField::Title:
        return "文件标题";
    case ManifestField::FileName:
        return "文件名";
    case ManifestField::Signature:
        return "签名";
    }
    return "";
}

std::string offerFor(const std::string& version, std::string_view notes) {
    return text::gbk("发现有新版本可以更新！\r\n\r\n版本号：") + version +
           text::gbk("\r\n下载说明：") + std::string(notes);
}

} // namespace

std::string manifestField(const ManifestReader& reader, ManifestField field) {
    static const std::string path = text::gbk("最新版本/版本信息");
    return reader.attribute(path, text::gbk(utf8Name(field)));
}

double publishedVersion(const ManifestReader& reader) {
    return text::number(manifestField(reader, ManifestField::Version));
}

std::string offerText(const ManifestReader& reader) {
    return offerFor(manifestField(reader, ManifestField::Version),
                    manifestField(reader, ManifestField::Notes));
}

std::string shownNotes(std::string_view notes) {
    std::size_t end = 0;
    std::size_t lines = 1;
    while (end < notes.size()) {
        const std::size_t next =
            end +
            (static_cast<unsigned char>(notes[end]) >= 0x80 && end + 1 < notes.size() ? 2 : 1);
        if (next > kShownNoteBytes || (notes[end] == '\n' && ++lines > kShownNoteLines))
            break;
        end = next;
    }
    if (end == notes.size())
        return std::string(notes);
    return std::string(notes.substr(0, end)) + text::gbk("……\r\n（说明较长，全文见“详细信息”）");
}

std::string shownOfferText(const ManifestReader& reader) {
    return offerFor(manifestField(reader, ManifestField::Version),
                    shownNotes(manifestField(reader, ManifestField::Notes)));
}

} // namespace ssq::update
