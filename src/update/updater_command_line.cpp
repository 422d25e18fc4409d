#include "update/updater_command_line.h"

#include "build_config.h"
#include "text/codec.h"
#include "update/version_check.h"

namespace ssq::update {

UpdaterValues updaterValues(const ManifestReader& reader) {
    UpdaterValues v;
    v.downloadUrl = manifestField(reader, ManifestField::DownloadUrl);
    v.title = manifestField(reader, ManifestField::Title);
    v.fileName = manifestField(reader, ManifestField::FileName);
    v.notes = manifestField(reader, ManifestField::Notes);
    v.signature = manifestField(reader, ManifestField::Signature);
    v.version = manifestField(reader, ManifestField::Version);
    return v;
}

platform::FilePath updaterFolder(const platform::FilePath& root) {
    // char8_t: the folder's name is UTF-8 on every system (a plain char
    // literal would be read in Windows' narrow code page).
    return root / u8"升级文件";
}

platform::FilePath updaterFile(const platform::FilePath& root) {
    return updaterFolder(root) / u8"update.exe";
}

std::vector<std::string> updaterArguments(const UpdaterValues& values) {
    return {std::string(UpdaterMarker),
            text::gbkToUtf8(values.downloadUrl),
            text::gbkToUtf8(values.title),
            "运行",
            SSQ_PROGRAM_FILE,
            text::gbkToUtf8(values.fileName),
            text::gbkToUtf8(values.notes),
            text::gbkToUtf8(values.signature),
            text::gbkToUtf8(values.version)};
}

namespace {

void appendQuoted(std::string& line, std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        line += argument;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a double quote.
        line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, '\\'); // before the closing quote
    line += '"';
}

} // namespace

std::string windowsCommandLine(std::string_view program,
                               const std::vector<std::string>& arguments) {
    // The program's path is read up to the next double quote, without
    // escapes; a Windows path holds no double quote.
    std::string line = "\"";
    line += program;
    line += '"';
    for (const std::string& argument : arguments) {
        line += ' ';
        appendQuoted(line, argument);
    }
    return line;
}

} // namespace ssq::update
