/*
 * Reads numbers, flags and timestamps from column text, writes timestamps back as text, and
 * rewrites or classifies SQL text by scanning it byte by byte. The functions share no data, and
 * the parsers report unusable text through their result, 0 or false. ParseTimestamp tries a strict
 * fixed-position parser first and falls back to a tolerant one; TimestampText writes the form the
 * strict one reads. In the two functions that rewrite SQL, a single quote switches between code
 * and literal, so brackets and braces inside literals stay as they are.
 */
#include "db/DbText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dbtext {

std::string TruncateCharacters(const std::string& text, int nMaxChars)
{
    if (nMaxChars <= 0)
        return text;
    int count = 0;
    // A byte of the form 10xxxxxx continues a UTF-8 character, so only the other bytes are
    // counted, and the cut falls on the lead byte after the last character kept. With "aéb" and
    // nMaxChars 2, 'a' and 'é' bring count to 2, the second byte of 'é' is passed over, and 'b' at
    // index 3 ends the result as "aé".
    for (size_t i = 0; i < text.size(); ++i) {
        // Count the lead byte of each character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == nMaxChars)
            return text.substr(0, i);
    }
    return text;
}

long long ParseInteger(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    long long value = std::strtoll(begin, &end, 10);
    // The integer parse goes first so that whole numbers too long for a double's 53 bits keep all
    // their digits. Text is read again as a double when that parse stops at a point or an
    // exponent: "12.9" gives 12, "-2.7" gives -2 and "1e3" gives 1000, while "12abc" stays 12.
    if (end && (*end == '.' || *end == 'e' || *end == 'E'))
        return static_cast<long long>(std::strtod(begin, nullptr));
    return value;
}

double ParseDouble(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

bool ParseBool(const std::string& text)
{
    std::string value = Lower(text);
    if (value == "t" || value == "true" || value == "y" || value == "yes")
        return true;
    // Words such as "f" or "no" and empty text hold no number, so they parse to 0 and give false;
    // "0.5" gives true.
    return ParseDouble(value) != 0.0;
}

namespace {

TIMESTAMP_STRUCT Timestamp(int year, int month, int day, int hour, int minute, int second)
{
    // The braces zero the whole structure, so fraction is 0 unless the caller sets it afterwards.
    TIMESTAMP_STRUCT ts{};
    ts.year = static_cast<SQLSMALLINT>(year);
    ts.month = static_cast<SQLUSMALLINT>(month);
    ts.day = static_cast<SQLUSMALLINT>(day);
    ts.hour = static_cast<SQLUSMALLINT>(hour);
    ts.minute = static_cast<SQLUSMALLINT>(minute);
    ts.second = static_cast<SQLUSMALLINT>(second);
    return ts;
}

// The number of exactly `count` digits at p; -1 when one is not a digit.
int Digits(const char* p, int count)
{
    int number = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        number = number * 10 + (p[i] - '0');
    }
    return number;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and that with a fraction, as the database writes them,
// without the general parser; false for any other text.
bool ParseDatabaseTimestamp(const std::string& text, TIMESTAMP_STRUCT& value)
{
    const char* p = text.c_str();
    const size_t length = text.size();
    // Ten characters can be a date and nineteen or more a date and time. Testing this first keeps
    // the fixed offsets below, up to p[18], inside the text.
    if (length != 10 && length < 19)
        return false;
    const int year = Digits(p, 4), month = Digits(p + 5, 2), day = Digits(p + 8, 2);
    if (year < 0 || month < 0 || day < 0 || p[4] != '-' || p[7] != '-')
        return false;
    if (length == 10) {
        value = Timestamp(year, month, day, 0, 0, 0);
        // Year 0 counts as a failure although value is already filled in, so ParseTimestamp has to
        // clear value again before its second attempt.
        return year != 0;
    }
    const int hour = Digits(p + 11, 2), minute = Digits(p + 14, 2), second = Digits(p + 17, 2);
    if (p[10] != ' ' || hour < 0 || minute < 0 || second < 0 || p[13] != ':' || p[16] != ':')
        return false;
    unsigned long fraction = 0;
    if (length > 19) {
        // The point needs one to nine digits after it, which makes 19 + 1 + 9 = 29 characters the
        // longest text accepted. Text with a zone suffix is refused here or in the loop below and
        // goes to the tolerant parser.
        if (p[19] != '.' || length == 20 || length > 29)
            return false;
        int digits = 0;
        for (const char* q = p + 20; *q; ++q, ++digits) {
            if (*q < '0' || *q > '9')
                return false;
            fraction = fraction * 10 + static_cast<unsigned long>(*q - '0');
        }
        // Pads to nanoseconds: ".25" gives 25 with digits at 2, and seven more factors of ten make
        // it 250000000.
        for (; digits < 9; ++digits)
            fraction *= 10;
    }
    value = Timestamp(year, month, day, hour, minute, second);
    value.fraction = static_cast<SQLUINTEGER>(fraction);
    return true;
}

}  // namespace

bool ParseTimestamp(const std::string& text, TIMESTAMP_STRUCT& value)
{
    value = TIMESTAMP_STRUCT{};
    if (ParseDatabaseTimestamp(text, value))
        return true;
    value = TIMESTAMP_STRUCT{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int used = 0;
    const char* p = text.c_str();
    // The %n conversion is not counted in the result, so 3 means that all three numbers were read
    // and used holds the length of the date. For "10:20:30" the scan stops at the first colon with
    // 1, p stays at the start, and the text is tried as a time, leaving the date fields 0.
    if (std::sscanf(p, "%d-%d-%d%n", &year, &month, &day, &used) == 3) {
        p += used;
        value.year = static_cast<SQLSMALLINT>(year);
        value.month = static_cast<SQLUSMALLINT>(month);
        value.day = static_cast<SQLUSMALLINT>(day);
        while (*p == ' ' || *p == 'T')
            ++p;
    }
    used = 0;
    if (std::sscanf(p, "%d:%d:%d%n", &hour, &minute, &second, &used) == 3) {
        p += used;
        value.hour = static_cast<SQLUSMALLINT>(hour);
        value.minute = static_cast<SQLUSMALLINT>(minute);
        value.second = static_cast<SQLUSMALLINT>(second);
        if (*p == '.') {
            // Fraction in nanoseconds.
            unsigned long fraction = 0;
            int digits = 0;
            for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
                // Digits after the ninth are dropped without rounding, but digits still counts
                // them, so the padding loop below does not run for them.
                if (digits++ < 9)
                    fraction = fraction * 10 + static_cast<unsigned long>(*p - '0');
            }
            for (; digits < 9; ++digits)
                fraction *= 10;
            value.fraction = static_cast<SQLUINTEGER>(fraction);
        }
        return true;
    }
    // Without a time the year decides: a date alone succeeds with its time at midnight, and text
    // with neither part leaves value all zeros.
    return value.year != 0;
}

bool IsNullTimestamp(const TIMESTAMP_STRUCT& value)
{
    return value.year == 0 && value.month == 0 && value.day == 0 && value.hour == 0 &&
           value.minute == 0 && value.second == 0 && value.fraction == 0;
}

std::string TimestampText(const TIMESTAMP_STRUCT& value)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02u:%02u:%02u", value.year,
                  value.month, value.day, value.hour, value.minute, value.second);
    std::string text = buffer;
    // All nine digits are written, so 250000000 becomes ".250000000" and the text is 29 characters
    // long, the most the strict parser takes. A zero fraction leaves the 19-character form.
    if (value.fraction) {
        std::snprintf(buffer, sizeof buffer, ".%09lu", static_cast<unsigned long>(value.fraction));
        text += buffer;
    }
    return text;
}

std::string TimestampText(int year, int month, int day, int hour, int minute, int second)
{
    return TimestampText(Timestamp(year, month, day, hour, minute, second));
}

std::string ReplaceBrackets(const std::string& sql)
{
    std::string out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (c == '\'') {
            // Copy a quoted literal whole (a doubled quote stays inside it).
            size_t end = i + 1;
            // Looks for the closing quote, one that no second quote follows. In 'it''s' the pair
            // is passed in one step of 2 and the last quote ends the loop. If the literal is never
            // closed, end reaches the size of the text and append copies just what is left.
            while (end < sql.size()) {
                if (sql[end] == '\'' && (end + 1 >= sql.size() || sql[end + 1] != '\''))
                    break;
                end += sql[end] == '\'' ? 2 : 1;
            }
            out.append(sql, i, end - i + 1);
            i = end;
            continue;
        }
        if (c != '[') {
            out += c;
            continue;
        }
        size_t close = sql.find(']', i + 1);
        // A bracket with no partner is ordinary text and is copied alone; the scan goes on behind
        // it.
        if (close == std::string::npos) {
            out += c;
            continue;
        }
        std::string name = sql.substr(i + 1, close - i - 1);
        // A plain name starts with a letter or underscore and goes on with letters, digits, '_' or
        // '$'. So [Orders] becomes Orders, but [Order Details] and [1st] keep their exact spelling
        // in double quotes.
        bool plain = !name.empty() &&
                     (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
        for (char n : name)
            plain = plain && (std::isalnum(static_cast<unsigned char>(n)) || n == '_' || n == '$');
        if (plain) {
            out += name;
        } else {
            out += '"';
            // A double quote within the name is doubled, or it would end the quoted identifier
            // early.
            for (char n : name)
                out += n == '"' ? std::string("\"\"") : std::string(1, n);
            out += '"';
        }
        i = close;
    }
    return out;
}

std::string NormalizeEscapes(const std::string& sql)
{
    std::string out;
    out.reserve(sql.size() + 8);
    bool quoted = false;
    for (size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        out += c;
        if (c == '\'') {
            // A doubled quote inside a literal flips this twice, so the text after it still counts
            // as quoted.
            quoted = !quoted;
            continue;
        }
        if (quoted || c != '{')
            continue;
        for (const char* kind : {"ts'", "d'", "t'"}) {
            size_t n = std::strlen(kind);
            // Matches only when the quote directly follows the kind, so "{d '...'}" passes
            // unchanged. For "{d'2024-01-31'}" n is 2: "d" and a blank are written, i moves onto
            // the 'd', and the next pass copies the quote and sets quoted. The letters are taken
            // from sql, so their case is kept.
            if (sql.size() - i - 1 >= n && Lower(sql.substr(i + 1, n)) == kind) {
                out.append(sql, i + 1, n - 1);
                out += ' ';
                i += n - 1;  // the quote is copied next and opens the literal
                break;
            }
        }
    }
    return out;
}

bool IsTableName(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return false;
    size_t end = text.find_last_not_of(" \t\r\n");
    bool quoted = false;
    for (size_t i = begin; i <= end; ++i) {
        char c = text[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // A blank or other punctuation outside double quotes means a statement: "select 1" fails
        // here, while a quoted name with a blank passes. Bytes from 0x80 up are accepted so that
        // names in UTF-8 pass.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' ||
              static_cast<unsigned char>(c) >= 0x80))
            return false;
    }
    return !quoted;
}

bool StartsWithKeyword(const std::string& sql, const char* keyword)
{
    size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    size_t n = std::strlen(keyword);
    // Tested before the comparison so that sql[i + k] stays inside the text, also when it is empty
    // or all blanks.
    if (sql.size() - i < n)
        return false;
    for (size_t k = 0; k < n; ++k) {
        if (std::tolower(static_cast<unsigned char>(sql[i + k])) !=
            std::tolower(static_cast<unsigned char>(keyword[k])))
            return false;
    }
    return true;
}

std::string Lower(std::string text)
{
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF, and bytes from 0x80 up are negative where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace dbtext
