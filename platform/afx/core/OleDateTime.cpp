/*
 * Converts automation DATE numbers to calendar fields, text and spans, and back. Calendar input is
 * checked, joined to its time of day on a continuous day line and folded into DATE form by
 * FromLinear; the getters and formatters go the other way through ToLinear and Split. Text runs
 * through Tokenize and ParseDate, which passes pieces to ReadTime and ReadDate. Parsing and locale
 * formatting share the order and formats cached by UserFormats. Bad input shows up as a status on
 * the object, so callers check that status before using the number.
 */
#include "core/OleDateTime.h"

#include "core/Time.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The first valid day reaches down to just above -657435, because its time of day makes the number
// more negative: -657434.75 is 18:00 on 1 January 100.
constexpr double kMinDate = -657435.0;  // exclusive: 1 January 100 is -657434
constexpr double kMaxDate = 2958466.0;  // exclusive: 31 December 9999 is 2958465
constexpr long long kEpochFrom1970 = 25569;  // days from 30 December 1899 to 1 January 1970

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table directly, so it must be 1 to 12; ValidDate tests the month before it
// calls this.
int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 1 January 1970 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end. For 1 January 1970 this gives y = 1969, era 4, yoe 369, doy 306
    // and doe 135080; 4 * 146097 + 135080 is 719468, and the final subtraction makes it day 0.
    y -= m <= 2;
    // Division in C++ rounds towards zero, so negative years are shifted by 399 first to get the
    // floor and keep yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, working in the same March-based years and 400-year eras of 146097
// days.
void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far before dividing by 365, so that the last day of a
    // leap year, of a century or of the era does not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the preceding March-based year, so the calendar year
    // is one more for them.
    year = static_cast<int>(y + (month <= 2));
}

// The DATE's place on a continuous time line (days from the epoch) and back.
double ToLinear(DATE dt)
{
    if (dt >= 0)
        return dt;
    // The whole part moves towards zero and the fraction is turned forward: -1.25 gives whole -1
    // and the result -0.75, which is 06:00 on the day that starts at -1.
    double whole = std::ceil(dt);
    return whole - (dt - whole);
}

DATE FromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    // Undoes ToLinear: -0.75 has the floor -1 and lies 0.25 past it, giving -1.25. Whole numbers
    // come back unchanged.
    double whole = std::floor(linear);
    return whole + (whole - linear);
}

// A DATE broken down in calendar terms. Both day counters differ in base from other users:
// GetDayOfWeek adds 1 to dayOfWeek, and ToTm takes 1 from dayOfYear.
struct Fields {
    int year, month, day, hour, minute, second;
    int dayOfWeek;  // 0 = Sunday
    int dayOfYear;  // 1 = 1 January
};

Fields Split(DATE dt)
{
    // Rounding to whole seconds comes before any splitting, since most times have no exact binary
    // fraction; truncating instead could show 10:00:00 as 09:59:59. A value within half a second
    // of midnight therefore moves to the next day as a whole.
    long long seconds = std::llround(ToLinear(dt) * 86400.0);
    // Floor division, so that the remainder is a time of day from 0 to 86399 even before day 0.
    // DATE -1.25 is -64800 seconds, which gives day -1 and a rest of 21600, or 06:00.
    long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    long long rest = seconds - days * 86400;
    Fields f{};
    CivilFromDays(days - kEpochFrom1970, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    // 30 December 1899 was a Saturday.
    f.dayOfWeek = static_cast<int>(((days + 6) % 7 + 7) % 7);
    // Both day counts come from the same epoch, so their difference is the zero-based day within
    // the year.
    f.dayOfYear = static_cast<int>(DaysFromCivil(f.year, f.month, f.day) - DaysFromCivil(f.year, 1, 1) + 1);
    return f;
}

// The range test on the month has to stand before DaysInMonth, which uses it as an index.
bool ValidDate(int y, int m, int d)
{
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

// Hour 24 and second 60 are refused, so midnight can be given only as 0:00:00 of the following
// day.
bool ValidTime(int h, int mi, int s)
{
    return h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// Gives a position on the continuous line, not yet a DATE; once a time of day has been added, the
// sum must go through FromLinear.
double SerialDay(int y, int m, int d) { return static_cast<double>(DaysFromCivil(y, m, d) + kEpochFrom1970); }

double DayFraction(int h, int mi, int s) { return (h * 3600 + mi * 60 + s) / 86400.0; }

std::tm ToTm(const Fields& f)
{
    std::tm tm{};
    // Negative for years before 1900: day 0 itself has tm_year -1.
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    tm.tm_wday = f.dayOfWeek;
    tm.tm_yday = f.dayOfYear - 1;
    // A DATE carries no daylight saving information, and a negative value is the C library's way
    // of marking it unknown.
    tm.tm_isdst = -1;
    return tm;
}

// ---- The user's locale ---------------------------------------------------------------

// The locale's date order and formats; the C locale takes the framework's default
// (month/day/year, 12-hour clock).
struct LocaleFormats {
    enum Order { MDY, DMY, YMD } order = MDY;
    QString dateFormat = QStringLiteral("M/d/yyyy");
    QString timeFormat = QStringLiteral("h:mm:ss AP");
};

LocaleFormats ReadUserFormats()
{
    LocaleFormats formats;
    QLocale locale = QLocale::system();
    // Leaves before any pattern is read, so the defaults of LocaleFormats stay in force together:
    // order, date and time.
    if (locale.language() == QLocale::C)
        return formats;
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // The test is needed because replacing "yy" in a pattern that already has "yyyy" would double
    // it to eight letters.
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));  // four-digit years read back
    // The first position of each letter decides the order: "dd.MM.yyyy" has d = 0, m = 3 and y =
    // 6, so it is day first. A missing letter gives -1, which the >= 0 tests keep from counting as
    // coming first.
    qsizetype d = date.indexOf(QLatin1Char('d'));
    qsizetype m = date.indexOf(QLatin1Char('M'));
    qsizetype y = date.indexOf(QLatin1Char('y'));
    if (y >= 0 && y < m && y < d)
        formats.order = LocaleFormats::YMD;
    else if (d >= 0 && d < m)
        formats.order = LocaleFormats::DMY;
    else
        formats.order = LocaleFormats::MDY;
    formats.dateFormat = date;
    // The locale's choice of clock, in a form the parser reads back in every locale.
    QString time = locale.timeFormat(QLocale::LongFormat);
    bool twelveHour = time.contains(QLatin1String("AP"), Qt::CaseInsensitive);
    bool paddedHour = time.contains(QLatin1String("HH")) || time.contains(QLatin1String("hh"));
    // The pattern is rebuilt from two facts, 12 or 24 hours and one or two hour digits, so that
    // other parts of the long format, such as a time zone, never reach the output. ReadTime
    // accepts the colons used here.
    formats.timeFormat = QString(twelveHour ? QStringLiteral("h") : QStringLiteral("H")).repeated(paddedHour ? 2 : 1)
                         + QStringLiteral(":mm:ss") + (twelveHour ? QStringLiteral(" AP") : QString());
    return formats;
}

const LocaleFormats& UserFormats()
{
    // Filled on first use and then kept for the life of the process, so a locale change made while
    // the program runs does not alter the order or the patterns.
    static const LocaleFormats formats = ReadUserFormats();
    return formats;
}

// ---- Parsing -----------------------------------------------------------------------

struct Token {
    enum Kind { Number, Word, Punct } kind;
    QString text;
    int value = 0;
    int digits = 0;
};

// Cuts the text into numbers, words and single punctuation characters. No space is needed between
// kinds: "10am" becomes the number 10 and the word "am". Returns false for a number above 100000;
// an empty text succeeds with no tokens.
bool Tokenize(const QString& input, std::vector<Token>& tokens)
{
    for (qsizetype i = 0; i < input.size();) {
        QChar c = input[i];
        if (c.isSpace() || c.category() == QChar::Other_Format) {  // also direction marks
            ++i;
            continue;
        }
        if (c.isDigit()) {
            qsizetype start = i;
            long long value = 0;
            while (i < input.size() && input[i].isDigit()) {
                value = value * 10 + input[i].digitValue();
                // Tested after each digit, so value never gets past 1000009 and the later cast to
                // int cannot overflow however long the run of digits is.
                if (value > 100000)
                    return false;
                ++i;
            }
            // The digit count is kept beside the value because leading zeros matter for years:
            // "09" can be expanded to 2009, while "0009" is taken as the year 9.
            tokens.push_back({Token::Number, input.mid(start, i - start), static_cast<int>(value),
                              static_cast<int>(i - start)});
            continue;
        }
        if (c.isLetter()) {
            qsizetype start = i;
            while (i < input.size() && input[i].isLetter())
                ++i;
            // Case folding here matches the folding of the names in Words, so a plain comparison
            // is enough later.
            tokens.push_back({Token::Word, input.mid(start, i - start).toCaseFolded()});
            continue;
        }
        tokens.push_back({Token::Punct, QString(c)});
        ++i;
    }
    return true;
}

struct WordTables {
    std::vector<std::pair<QString, int>> months;  // name, 1-12
    std::vector<QString> weekdays;
    std::vector<QString> am, pm;
};

const WordTables& Words()
{
    // Built once. The C locale comes first, so English names work under any system locale, and
    // MonthOf, which returns the first match, prefers them if a spelling means different months in
    // the two locales.
    static const WordTables tables = [] {
        WordTables t;
        for (const QLocale& locale : {QLocale::c(), QLocale::system()}) {
            for (int m = 1; m <= 12; ++m) {
                for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
                    QString name = locale.monthName(m, type).toCaseFolded();
                    // Tokenize splits a dot off as its own token, so a name stored with its dot
                    // could never match a word.
                    name.remove(QLatin1Char('.'));
                    t.months.emplace_back(name, m);
                    QString standalone = locale.standaloneMonthName(m, type).toCaseFolded();
                    standalone.remove(QLatin1Char('.'));
                    t.months.emplace_back(standalone, m);
                }
            }
            for (int d = 1; d <= 7; ++d) {
                for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
                    QString name = locale.dayName(d, type).toCaseFolded();
                    name.remove(QLatin1Char('.'));
                    t.weekdays.push_back(name);
                }
            }
            t.am.push_back(locale.amText().toCaseFolded());
            t.pm.push_back(locale.pmText().toCaseFolded());
        }
        // A common four-letter short form, added by hand in case the locales supply only "sep".
        t.months.emplace_back(QStringLiteral("sept"), 9);
        return t;
    }();
    return tables;
}

// Returns 0 when the word is no month name. Empty entries are passed over, since a locale may lack
// a name.
int MonthOf(const QString& word)
{
    for (const auto& [name, month] : Words().months) {
        if (!name.isEmpty() && name == word)
            return month;
    }
    return 0;
}

bool IsIn(const std::vector<QString>& list, const QString& word)
{
    for (const QString& entry : list) {
        if (!entry.isEmpty() && entry == word)
            return true;
    }
    return false;
}

int ExpandYear(const Token& t)
{
    // Three or more digits are taken literally. Shorter years pivot at 30: 29 becomes 2029 and 30
    // becomes 1930.
    if (t.digits > 2)
        return t.value;
    return t.value < 30 ? 2000 + t.value : 1900 + t.value;
}

struct ParsedTime {
    int hour = 0, minute = 0, second = 0;
};

// Reads "h[:mm[:ss[.fff]]] [am|pm]" or "h am|pm" at tokens[i]; advances i past it.
std::optional<ParsedTime> ReadTime(const std::vector<Token>& tokens, size_t& i)
{
    // The caller must pass an index inside tokens. Reading goes on in the copy j, and i moves only
    // on success, so after a failure the caller can still use the same number as part of a date.
    const WordTables& words = Words();
    size_t j = i;
    if (tokens[j].kind != Token::Number)
        return std::nullopt;
    int parts[3] = {tokens[j].value, 0, 0};
    int count = 1;
    ++j;
    // Takes up to two further ":number" pairs. A colon with no number after it is left unread, and
    // ParseDate then rejects the text because a colon is no date separator.
    while (count < 3 && j + 1 < tokens.size() && tokens[j].kind == Token::Punct
           && tokens[j].text == QLatin1String(":") && tokens[j + 1].kind == Token::Number) {
        parts[count++] = tokens[j + 1].value;
        j += 2;
    }
    if (count == 3 && j + 1 < tokens.size() && tokens[j].kind == Token::Punct
        && (tokens[j].text == QLatin1String(".") || tokens[j].text == QLatin1String(","))
        && tokens[j + 1].kind == Token::Number)
        j += 2;  // fractions of a second are dropped
    int marker = 0;  // 1 am, 2 pm
    if (j < tokens.size() && tokens[j].kind == Token::Word) {
        if (IsIn(words.am, tokens[j].text))
            marker = 1;
        else if (IsIn(words.pm, tokens[j].text))
            marker = 2;
        if (marker) {
            ++j;
            if (j < tokens.size() && tokens[j].kind == Token::Punct && tokens[j].text == QLatin1String(".")
                && j + 1 < tokens.size() && tokens[j + 1].kind == Token::Word
                && tokens[j + 1].text == QLatin1String("m"))
                j += 2;
            while (j < tokens.size() && tokens[j].kind == Token::Punct && tokens[j].text == QLatin1String("."))
                ++j;
        }
    }
    // A bare number is not a time. This lets "5 March" through: 5 is followed by a word, so
    // ParseDate tries it here first, gets nothing and keeps it for the date.
    if (count == 1 && !marker)
        return std::nullopt;
    ParsedTime t{parts[0], parts[1], parts[2]};
    if (marker) {
        if (t.hour < 1 || t.hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon offset: 12 am is 0, 12 pm is 12 and 5
        // pm is 17.
        t.hour = t.hour % 12 + (marker == 2 ? 12 : 0);
    }
    if (!ValidTime(t.hour, t.minute, t.second))
        return std::nullopt;
    i = j;
    return t;
}

struct ParsedDate {
    int year, month, day;
};

// Assigns the three numbers in one fixed order and yields nothing if they make no real date, which
// lets ReadDate try one order after another.
std::optional<ParsedDate> TryOrder(const Token& a, const Token& b, const Token& c, LocaleFormats::Order order)
{
    ParsedDate d{};
    switch (order) {
    case LocaleFormats::MDY: d = {ExpandYear(c), a.value, b.value}; break;
    case LocaleFormats::DMY: d = {ExpandYear(c), b.value, a.value}; break;
    case LocaleFormats::YMD: d = {ExpandYear(a), b.value, c.value}; break;
    }
    if (!ValidDate(d.year, d.month, d.day))
        return std::nullopt;
    return d;
}

// No day or month exceeds 31, so a larger value, or one written with three or more digits, can
// only be meant as a year.
bool LooksLikeYear(const Token& t) { return t.digits > 2 || t.value > 31; }

std::optional<ParsedDate> ReadDate(const std::vector<Token>& numbers, int monthWord, LocaleFormats::Order order)
{
    // Fills in the year when the text gives just a day and a month, so the same text can mean
    // another date next year.
    const int thisYear = QDate::currentDate().year();
    auto checked = [](ParsedDate d) -> std::optional<ParsedDate> {
        if (!ValidDate(d.year, d.month, d.day))
            return std::nullopt;
        return d;
    };
    if (monthWord) {
        if (numbers.size() == 1) {
            // "March 2009" becomes 1 March 2009, while "March 5" becomes 5 March of the current
            // year.
            if (LooksLikeYear(numbers[0]))
                return checked({ExpandYear(numbers[0]), monthWord, 1});
            return checked({thisYear, monthWord, numbers[0].value});
        }
        if (numbers.size() == 2) {
            // Covers "2009 March 5". In other cases the second number is the year, so "5 March 09"
            // is 5 March 2009.
            if (LooksLikeYear(numbers[0]) && !LooksLikeYear(numbers[1]))
                return checked({ExpandYear(numbers[0]), monthWord, numbers[1].value});
            return checked({ExpandYear(numbers[1]), monthWord, numbers[0].value});
        }
        return std::nullopt;
    }
    if (numbers.size() == 2) {
        const Token& a = numbers[0];
        const Token& b = numbers[1];
        // With a year on either side the other number is the month and the day is 1: both "3/2009"
        // and "2009/3" give 1 March 2009.
        if (LooksLikeYear(b))
            return checked({ExpandYear(b), a.value, 1});
        if (LooksLikeYear(a))
            return checked({ExpandYear(a), b.value, 1});
        bool dayFirst = order == LocaleFormats::DMY;
        // Tries the locale's order first and then the reverse: under month first, "25/3" fails as
        // month 25 and is then read as 25 March.
        if (auto d = checked({thisYear, dayFirst ? b.value : a.value, dayFirst ? a.value : b.value}))
            return d;
        return checked({thisYear, dayFirst ? a.value : b.value, dayFirst ? b.value : a.value});
    }
    if (numbers.size() == 3) {
        const Token& a = numbers[0];
        const Token& b = numbers[1];
        const Token& c = numbers[2];
        if (LooksLikeYear(a)) {
            // A leading year is read as year, month, day whatever the locale says; the line after
            // it falls back to year, day, month, so "2009-31-01" is still 31 January.
            if (auto d = TryOrder(a, b, c, LocaleFormats::YMD))
                return d;
            return checked({ExpandYear(a), c.value, b.value});
        }
        // The locale's order has first say and the fixed orders are fallbacks. With YMD,
        // "5/6/2009" would need day 2009 and fails, so MDY makes it 6 May 2009. An ambiguous date
        // thus follows the locale, and trying the same order twice does no harm.
        for (LocaleFormats::Order o : {order, LocaleFormats::MDY, LocaleFormats::DMY, LocaleFormats::YMD}) {
            if (auto d = TryOrder(a, b, c, o))
                return d;
        }
    }
    return std::nullopt;
}

// The DATE of a text, or nothing when it is not a date and/or time.
std::optional<DATE> ParseDate(const QString& text, DWORD flags)
{
    std::vector<Token> tokens;
    // Text with nothing but spaces or direction marks leaves no tokens and is refused here.
    if (!Tokenize(text, tokens) || tokens.empty())
        return std::nullopt;
    const WordTables& words = Words();
    std::optional<ParsedTime> time;
    std::vector<Token> numbers;
    int monthWord = 0;
    for (size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        if (t.kind == Token::Number) {
            size_t j = i;
            // A colon or a word after the number makes it worth trying as a time, since the word
            // may be an am/pm marker. If ReadTime declines, the number goes to the date.
            bool nextIsTimePart = i + 1 < tokens.size()
                                  && ((tokens[i + 1].kind == Token::Punct && tokens[i + 1].text == QLatin1String(":"))
                                      || tokens[i + 1].kind == Token::Word);
            if (nextIsTimePart && !time) {
                if (auto parsed = ReadTime(tokens, j)) {
                    time = parsed;
                    i = j;
                    continue;
                }
            }
            numbers.push_back(t);
            ++i;
            continue;
        }
        if (t.kind == Token::Word) {
            // "T" between an ISO date and its time
            if (t.text == QLatin1String("t") && !numbers.empty() && i + 1 < tokens.size()
                && tokens[i + 1].kind == Token::Number) {
                ++i;
                continue;
            }
            // A second month name rejects the text. A weekday name is accepted but not compared
            // with the date, and any other word makes the whole text fail.
            if (int month = MonthOf(t.text)) {
                if (monthWord)
                    return std::nullopt;
                monthWord = month;
            } else if (!IsIn(words.weekdays, t.text)) {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        static const QString dateSeparators = QStringLiteral("/-.,");
        // The minus sign counts as a separator, so "2009-01-31" yields three positive numbers.
        if (!dateSeparators.contains(t.text))
            return std::nullopt;
        ++i;
    }
    if (numbers.size() > 3)
        return std::nullopt;
    std::optional<ParsedDate> date;
    // Skipped for a time on its own, which leaves day at 0.0, that is 30 December 1899.
    if (!numbers.empty() || monthWord) {
        date = ReadDate(numbers, monthWord, UserFormats().order);
        if (!date)
            return std::nullopt;
    }
    // Reached by texts made of weekday names or separators alone, such as "Monday".
    if (!date && !time)
        return std::nullopt;
    // The flags act after parsing, so a part that is to be dropped must still be valid: 30
    // February fails even with VAR_TIMEVALUEONLY. With both flags set the result is 0.0.
    double day = date && !(flags & VAR_TIMEVALUEONLY) ? SerialDay(date->year, date->month, date->day) : 0.0;
    double fraction = time && !(flags & VAR_DATEVALUEONLY) ? DayFraction(time->hour, time->minute, time->second) : 0.0;
    return FromLinear(day + fraction);
}

}  // namespace

// ---- COleDateTimeSpan ---------------------------------------------------------------

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // The parts need not lie in their usual ranges: 36 hours is 1.5 days. Multiplying by doubles
    // keeps large hour counts from overflowing int.
    m_span = lDays + (nHours * 3600.0 + nMins * 60.0 + nSecs) / 86400.0;
    m_status = valid;
}

double COleDateTimeSpan::GetTotalHours() const { return m_span * 24.0; }
double COleDateTimeSpan::GetTotalMinutes() const { return m_span * 24.0 * 60.0; }
double COleDateTimeSpan::GetTotalSeconds() const { return m_span * 86400.0; }

namespace {

// The part getters, Format and equality share this rounding, so they agree on the same whole
// second; without it an hour stored as 1/24 could come out as 59 minutes and 59 seconds.
long long SpanSeconds(double span) { return std::llround(span * 86400.0); }

}  // namespace

LONG COleDateTimeSpan::GetDays() const { return static_cast<LONG>(SpanSeconds(m_span) / 86400); }
// A span is a plain signed number of days, and % keeps the sign: -1.25 days is -108000 seconds,
// which gives -1 day and -6 hours.
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(SpanSeconds(m_span) / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(SpanSeconds(m_span) / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(SpanSeconds(m_span) % 60); }

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const
{
    if (m_status != valid)
        return CString();
    return CTimeSpan(static_cast<std::time_t>(SpanSeconds(m_span))).Format(pFormat);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan sum(m_span + other.m_span);
    // Null on either side wins over every other status; any remaining mix that is not valid on
    // both sides becomes invalid.
    if (m_status != valid || other.m_status != valid)
        sum.m_status = m_status == null || other.m_status == null ? null : invalid;
    return sum;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + (-other);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan negated(-m_span);
    // The constructor starts out valid, so the status must be copied; subtraction relies on this
    // to pass on a null or invalid operand.
    negated.m_status = m_status;
    return negated;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const
{
    // The values are compared even when neither span is valid, so two null spans are equal only if
    // their stored seconds match.
    return m_status == other.m_status && SpanSeconds(m_span) == SpanSeconds(other.m_span);
}

// ---- COleDateTime ---------------------------------------------------------------------

COleDateTime::COleDateTime(const SYSTEMTIME& st) { *this = st; }

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime PASCAL COleDateTime::GetCurrentTime()
{
    return COleDateTime(std::time(nullptr));
}

void COleDateTime::CheckRange()
{
    // The finite test turns away NaN and infinities. The number itself is left as it is, so an
    // out-of-range DATE can still be read back from m_dt.
    m_status = std::isfinite(m_dt) && m_dt > kMinDate && m_dt < kMaxDate ? valid : invalid;
}

COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    m_dt = dtSrc;
    CheckRange();
    return *this;
}

COleDateTime& COleDateTime::operator=(std::time_t timeSrc)
{
    // The time_t is broken down in local time and stored without a zone, so SetDateTime sees the
    // wall clock reading in whole seconds.
    std::tm tm{};
    if (!localtime_r(&timeSrc, &tm)) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    SetDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st)
{
    // Milliseconds and the weekday of st are not used; the weekday is worked out from the date
    // when it is asked for.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return *this;
}

// Out-of-range fields are not carried over: 31 April is an error, not 1 May. On failure the old
// value is lost, as m_dt goes to 0 and the status to invalid.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (!ValidDate(nYear, nMonth, nDay) || !ValidTime(nHour, nMin, nSec)) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    m_dt = FromLinear(SerialDay(nYear, nMonth, nDay) + DayFraction(nHour, nMin, nSec));
    m_status = valid;
    return 0;
}

// Each getter splits the value afresh, so nothing cached can go stale when m_dt is changed
// directly.
int COleDateTime::GetYear() const { return m_status == valid ? Split(m_dt).year : -1; }
int COleDateTime::GetMonth() const { return m_status == valid ? Split(m_dt).month : -1; }
int COleDateTime::GetDay() const { return m_status == valid ? Split(m_dt).day : -1; }
int COleDateTime::GetHour() const { return m_status == valid ? Split(m_dt).hour : -1; }
int COleDateTime::GetMinute() const { return m_status == valid ? Split(m_dt).minute : -1; }
int COleDateTime::GetSecond() const { return m_status == valid ? Split(m_dt).second : -1; }
int COleDateTime::GetDayOfWeek() const { return m_status == valid ? Split(m_dt).dayOfWeek + 1 : -1; }
int COleDateTime::GetDayOfYear() const { return m_status == valid ? Split(m_dt).dayOfYear : -1; }

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    // When this returns false, st has not been touched.
    if (m_status != valid)
        return false;
    st = AfxSystemTimeFromTm(ToTm(Split(m_dt)));
    return true;
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID)
{
    // A null pointer is treated as empty text, which ParseDate refuses. The LCID is ignored; the
    // order of numbers comes from UserFormats.
    std::optional<DATE> parsed = ParseDate(QString::fromUtf8(lpszDate ? lpszDate : ""), dwFlags);
    if (!parsed) {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    m_dt = *parsed;
    CheckRange();
    return m_status == valid;
}

CString COleDateTime::Format(DWORD dwFlags, LCID) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString("Invalid DateTime");
    Fields f = Split(m_dt);
    bool atMidnight = f.hour == 0 && f.minute == 0 && f.second == 0;
    bool onDayZero = f.year == 1899 && f.month == 12 && f.day == 30;
    // Without flags, day 0 is hidden when there is a time, and midnight hides the time. With the
    // default formats 0.5 gives "12:00:00 PM" and 36526.25 gives "1/1/2000 6:00:00 AM". Plain 0.0
    // meets both conditions, and atMidnight keeps its date so that the text is not empty.
    bool showDate = !(dwFlags & VAR_TIMEVALUEONLY) && ((dwFlags & VAR_DATEVALUEONLY) || !onDayZero || atMidnight);
    bool showTime = !(dwFlags & VAR_DATEVALUEONLY) && ((dwFlags & VAR_TIMEVALUEONLY) || !atMidnight);
    const LocaleFormats& formats = UserFormats();
    QLocale locale = QLocale::system().language() == QLocale::C ? QLocale::c() : QLocale::system();
    QString text;
    if (showDate)
        text = locale.toString(QDate(f.year, f.month, f.day), formats.dateFormat);
    if (showTime) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += locale.toString(QTime(f.hour, f.minute, f.second), formats.timeFormat);
    }
    // UTF-8 here matches the decoding in ParseDateTime, so localized month names survive a round
    // trip.
    return CString(text.toUtf8().constData());
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString("Invalid DateTime");
    std::tm tm = ToTm(Split(m_dt));
    return AfxFormatTm(lpszFormat, tm);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        result.m_status = m_status == null || span.GetStatus() == COleDateTimeSpan::null ? null : invalid;
        return result;
    }
    // Raw numbers would go wrong before day 0: -1.25 plus 0.5 is -0.75, which is 18:00 on 30
    // December 1899. On the line it is -0.75 + 0.5 = -0.25, folded to -1.75, the correct 18:00 on
    // 29 December. Assigning the DATE also runs CheckRange, so a sum outside the calendar becomes
    // invalid.
    result = FromLinear(ToLinear(m_dt) + span.GetTotalDays());
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    // Elapsed time needs the continuous line too: from -1.25 to 0.25 is one day, although the raw
    // numbers differ by 1.5.
    COleDateTimeSpan span(ToLinear(m_dt) - ToLinear(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        span.SetStatus(m_status == null || date.m_status == null ? COleDateTimeSpan::null : COleDateTimeSpan::invalid);
    return span;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    if (m_status != other.m_status)
        return false;
    if (m_status != valid)
        return true;
    // Comparing rounded seconds hides the tiny errors left by span arithmetic. Values that share a
    // status other than valid were already found equal above, whatever their numbers.
    return std::llround(ToLinear(m_dt) * 86400.0) == std::llround(ToLinear(other.m_dt) * 86400.0);
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    // Raw DATEs sort backwards within a day before day 0: -1.75 is 18:00 and -1.25 is 06:00 of the
    // same day, yet -1.75 is the smaller number.
    return ToLinear(m_dt) < ToLinear(other.m_dt);
}
