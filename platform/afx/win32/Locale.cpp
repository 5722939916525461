/*
 * Answers questions about the user's language by matching the POSIX locale name from the
 * environment against a fixed table. The id functions and GetLocaleInfo both end at a row of that
 * table: the former start from the environment, the latter from a locale id, going back to the
 * environment when the id stands for a default. No state is kept, so a change of the variables
 * shows at the next call.
 */
#include "win32/Locale.h"

#include "win32/Errors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Language {
    const char* language;   // ISO 639-1
    const char* country;    // ISO 3166; "" matches any country of the language
    LANGID id;
    const char* abbreviation;
    const char* englishName;
};

// Countries first, then each language's default.
const Language kLanguages[] = {
    {"en", "US", 0x0409, "ENU", "English"},    {"en", "GB", 0x0809, "ENG", "English"},
    {"en", "AU", 0x0C09, "ENA", "English"},    {"en", "CA", 0x1009, "ENC", "English"},
    {"de", "CH", 0x0807, "DES", "German"},     {"de", "AT", 0x0C07, "DEA", "German"},
    {"fr", "BE", 0x080C, "FRB", "French"},     {"fr", "CA", 0x0C0C, "FRC", "French"},
    {"fr", "CH", 0x100C, "FRS", "French"},     {"nl", "BE", 0x0813, "NLB", "Dutch"},
    {"pt", "PT", 0x0816, "PTG", "Portuguese"}, {"zh", "TW", 0x0404, "CHT", "Chinese"},
    {"en", "", 0x0409, "ENU", "English"},      {"de", "", 0x0407, "DEU", "German"},
    {"fr", "", 0x040C, "FRA", "French"},       {"es", "", 0x0C0A, "ESN", "Spanish"},
    {"it", "", 0x0410, "ITA", "Italian"},      {"nl", "", 0x0413, "NLD", "Dutch"},
    {"pt", "", 0x0416, "PTB", "Portuguese"},   {"sv", "", 0x041D, "SVE", "Swedish"},
    {"da", "", 0x0406, "DAN", "Danish"},       {"nb", "", 0x0414, "NOR", "Norwegian"},
    {"fi", "", 0x040B, "FIN", "Finnish"},      {"pl", "", 0x0415, "PLK", "Polish"},
    {"cs", "", 0x0405, "CSY", "Czech"},        {"hu", "", 0x040E, "HUN", "Hungarian"},
    {"ru", "", 0x0419, "RUS", "Russian"},      {"tr", "", 0x041F, "TRK", "Turkish"},
    {"ja", "", 0x0411, "JPN", "Japanese"},     {"ko", "", 0x0412, "KOR", "Korean"},
    {"zh", "", 0x0804, "CHS", "Chinese"},
};

// The first variable that is set and not empty wins, so LC_ALL overrides LANG; an empty value
// counts as unset.
std::string UserLocale()
{
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return "C";
}

// The language of a POSIX locale name ("de_DE.UTF-8@euro"), or null when unknown.
const Language* FromLocaleName(const std::string& name)
{
    if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0)
        return &kLanguages[0];
    std::string language = name.substr(0, name.find_first_of("_.@"));
    std::string country;
    std::size_t underscore = name.find('_');
    // For "de_DE.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters give
    // "DE". Without a dot or @ the count is huge and substr stops at the end of the name.
    if (underscore != std::string::npos)
        country = name.substr(underscore + 1, name.find_first_of(".@", underscore) - underscore - 1);
    // Table order decides: "de_CH" meets its own row first, while "de_DE" has none and falls
    // through to the row with the empty country, 0x0407.
    for (const Language& l : kLanguages) {
        if (language == l.language && (!*l.country || country == l.country))
            return &l;
    }
    return nullptr;
}

const Language* FromId(LCID locale)
{
    LANGID id = static_cast<LANGID>(locale & 0xFFFF);
    // The default ids and 0 match no row of the table; they stand for the environment's language.
    if (id == LOCALE_USER_DEFAULT || id == LOCALE_SYSTEM_DEFAULT || id == 0)
        return FromLocaleName(UserLocale());
    // 0x0409 stands in two rows; the earlier one, with country "US", is found.
    for (const Language& l : kLanguages) {
        if (l.id == id)
            return &l;
    }
    return nullptr;
}

}  // namespace

LANGID GetUserDefaultLangID()
{
    const Language* l = FromLocaleName(UserLocale());
    // An unknown language gives 0x0400, the value of LOCALE_USER_DEFAULT. GetLocaleInfo takes that
    // id back to the environment, finds no row again and fails.
    return l ? l->id : static_cast<LANGID>(MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT));
}

LCID GetUserDefaultLCID() { return MAKELCID(GetUserDefaultLangID(), SORT_DEFAULT); }

LANGID GetSystemDefaultLangID() { return GetUserDefaultLangID(); }

int GetLocaleInfo(LCID locale, LCTYPE type, LPTSTR buffer, int size)
{
    const Language* l = FromId(locale);
    if (!l || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string value;
    char hex[8];
    switch (type) {
    case LOCALE_ILANGUAGE:
        std::snprintf(hex, sizeof hex, "%04x", l->id);
        value = hex;
        break;
    case LOCALE_SABBREVLANGNAME: value = l->abbreviation; break;
    case LOCALE_SENGLANGUAGE: value = l->englishName; break;
    case LOCALE_SISO639LANGNAME: value = l->language; break;
    case LOCALE_SISO3166CTRYNAME: {
        std::string name = UserLocale();
        std::size_t u = name.find('_');
        // A row without a country borrows the two letters after the underscore of the user's
        // locale, or "US" when there is no underscore.
        value = *l->country ? l->country : (u != std::string::npos ? name.substr(u + 1, 2) : "US");
        break;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int needed = static_cast<int>(value.size()) + 1;
    // Checked before the buffer, so a length query may pass null.
    if (size == 0)
        return needed;
    if (!buffer || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return needed;
}
