/*
 * Writes and reads comma-separated records. csvRecord quotes a field only when it holds a comma, a
 * quote or a line break, or when it starts like a formula. A formula field also gets an apostrophe
 * inside its quotes, but a plain negative number is left as it is. parseCsv reads quoted fields
 * with doubled quotes inside them. It ends a record at LF, CRLF or a lone CR, and drops a leading
 * UTF-8 byte order mark.
 */
#include "text/csv.h"

namespace ssq::text {
namespace {

// "-12" or "-0.5": a negative number, which a spreadsheet reads as one.
bool isNegativeNumber(std::string_view field) {
    if (!field.starts_with('-'))
        return false;
    field.remove_prefix(1);
    const std::size_t point = field.find('.');
    const std::string_view whole = field.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view("0") : field.substr(point + 1);
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digits(whole) && digits(fraction);
}

} // namespace

bool startsLikeFormula(std::string_view field) {
    // A field starting with =, +, -, @, tab or CR counts, except a plain negative number such as
    // "-0.5".
    return !field.empty() &&
           std::string_view("=+-@\t\r").find(field.front()) != std::string::npos &&
           !isNegativeNumber(field);
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        const std::string& field = fields[i];
        const bool formula = startsLikeFormula(field);
        if (!formula && field.find_first_of(",\"\r\n") == std::string::npos) {
            out += field;
            continue;
        }
        out.push_back('"');
        // For example, =1+2 is written as "'=1+2", with the apostrophe inside the quotes.
        if (formula)
            out.push_back('\'');
        for (char c : field) {
            if (c == '"')
                out.push_back('"');
            out.push_back(c);
        }
        out.push_back('"');
    }
    // Each record ends with CRLF, whatever the fields hold.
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
    bool fieldStarted = false;
    auto endRecord = [&] {
        // A blank line gives no record. A line holding only "" or a comma does give one, because
        // the quote or the comma set fieldStarted.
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
            // A CR before an LF leaves the record for the LF to end. A lone CR ends the record
            // itself.
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                endRecord();
        } else {
            field.push_back(c);
            fieldStarted = true;
        }
    }
    // Ends the last record when the text has no final line break. After a final break there is
    // nothing left to add.
    endRecord();
    return records;
}

} // namespace ssq::text
