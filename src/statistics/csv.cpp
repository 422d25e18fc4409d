/*
 * Writes and reads CSV. csvRecord quotes only the fields that need it and ends each record with
 * CRLF. parseCsv drops a leading UTF-8 byte-order mark and splits the text into records of fields,
 * accepting LF, CRLF or a lone CR as a line end.
 */
#include "statistics/csv.h"

namespace ssq::statistics {

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        const std::string& field = fields[i];
        // A field holding a comma, quote, CR or LF is wrapped in quotes with each quote doubled:
        // a"b becomes "a""b".
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            out += field;
            continue;
        }
        out.push_back('"');
        for (char c : field) {
            if (c == '"')
                out.push_back('"');
            out.push_back(c);
        }
        out.push_back('"');
    }
    out += "\r\n";
    return out;
}

std::vector<std::vector<std::string>> parseCsv(std::string_view text) {
    if (text.starts_with(kUtf8Bom))
        text.remove_prefix(kUtf8Bom.size());
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    // Tells an empty line, which gives no record, from a line holding one empty quoted field,
    // which gives a record of one empty field.
    bool fieldStarted = false;
    auto endRecord = [&] {
        if (fieldStarted || !record.empty()) {
            record.push_back(std::move(field));
            records.push_back(std::move(record));
        }
        record.clear();
        field.clear();
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field.push_back(c);
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = true;
        } else if (c == '\n') {
            endRecord();
        } else if (c == '\r') {
            // A CR followed by LF is skipped so that the LF ends the record once; a lone CR ends
            // the record itself.
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                endRecord();
        } else {
            field.push_back(c);
            fieldStarted = true;
        }
    }
    // Ends the last record when the text has no final line end; after a final newline this adds
    // nothing.
    endRecord();
    return records;
}

} // namespace ssq::statistics
