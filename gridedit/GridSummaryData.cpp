/*
 * Turns a field's running total into the text of a summary cell. The total and average getters
 * both go through FormatText, which leaves types that are not summed empty, and then
 * GetFormattedText, which reads the preferences and picks a currency, grouped, percentage or plain
 * form. The text lands in the item's own mutable buffer and is returned by reference, so the next
 * formatting call on the same item replaces it.
 */
#include "GridSummaryData.h"

#include "GridServices.h"
#include "GridShell.h"

#include "Preference.h"

#include <string>

namespace {

// ALLOW_ZERO_DECIMALS as the process read it first; -1 before.
int s_allowZeroDecimals = -1;

bool IsSummedType(int type) { return (type >= 2 && type <= 5) || type == 11; }

// printf's "%1.<n>f" for 0 to 9 decimals, "%1.3f" for any other count.
CString Printed(double value, int decimals)
{
    if (decimals < 0 || decimals > 9)
        decimals = 3;
    CString text;
    text.Format("%1.*f", decimals, value);
    return text;
}

// The integer digits with "," after every third from the right, a leading minus outside them.
std::string Grouped(const std::string& integer, bool& negative)
{
    std::string digits = integer;
    negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.erase(0, 1);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        // For 1234567, left is 6 after the 1 and 3 after the 4, which gives 1,234,567; the test
        // for left > 0 keeps a comma from following the last digit.
        const size_t left = n - 1 - i;  // digits still to come
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    return out;
}

// Symbol, sign, grouped integer part and the fraction (from the point) of a printed number.
CString Assembled(const CString& printed, const CString& symbol, bool withFraction, const char* suffix)
{
    const std::string text = static_cast<LPCTSTR>(printed);
    const size_t point = text.find('.');
    bool negative = false;
    // Without a point, find returns npos and substr takes the whole text as the integer part.
    const std::string integer = Grouped(text.substr(0, point), negative);
    std::string out = static_cast<LPCTSTR>(symbol);
    // The minus stands between symbol and digits: -1234.50 with "$" becomes $-1,234.50.
    if (negative)
        out += '-';
    out += integer;
    if (withFraction && point != std::string::npos)
        out += text.substr(point);
    out += suffix;
    return CString(out.c_str());
}

}  // namespace

CGridSummaryData::CGridSummaryData(WORD fieldId, DV_TYPE type, FMT_TYPE format, int decimals, double itemCount)
    : m_wFieldId(fieldId), m_type(type), m_format(format), m_nDecimals(decimals), m_dItems(itemCount)
{
}

CGridSummaryData::CGridSummaryData(const CGridSummaryData* pOther)
    : m_wFieldId(pOther->m_wFieldId), m_type(pOther->m_type), m_format(pOther->m_format),
      m_nDecimals(pOther->m_nDecimals), m_dTotal(pOther->m_dTotal), m_dItems(pOther->m_dItems),
      m_strText(pOther->m_strText)
{
}

void CGridSummaryData::ForgetPreferences() { s_allowZeroDecimals = -1; }

CString& CGridSummaryData::GetFormattedText(double value) const
{
    // The cached value is shared by all items of the process, while the other preferences are read
    // again on each call.
    if (s_allowZeroDecimals < 0)
        s_allowZeroDecimals = CPreference::GetSetting("ALLOW_ZERO_DECIMALS", 1);
    const CGridServices* pServices = CGridServices::Get();
    const bool display = pServices && pServices->GetCurrencyDisplay();
    int scale = CPreference::GetSetting("CURRENCY_FORMAT", 0);  // 0 none, 1 thousands, 2 millions
    int currencyDecimals = CPreference::GetSetting("NUMBER_OF_DECIMALS", 0);
    const CGridShell* pShell = CGridShell::FromApp();
    CString symbol = pShell ? pShell->GetCurrencySymbol() : CString("$");
    if (symbol == kPoundSignUtf8)
        symbol += " ";

    const int decimals = m_nDecimals == 0 && s_allowZeroDecimals == 0 ? 3 : m_nDecimals;
    const CString plain = Printed(value, decimals);
    const int format = static_cast<int>(m_format);
    if (format == 16 || format == 17 || format == 18) {
        // Formats 16 to 18 fix their own scale and use the item's decimals; format 3 keeps the
        // scale and decimals of the two preferences.
        scale = format == 16 ? 1 : format == 17 ? 2 : 0;
        currencyDecimals = decimals;
    }
    const bool currency = format == 3 || (format >= 16 && format <= 18);
    if (currency && display) {
        // Another CURRENCY_FORMAT than 1 or 2 shows the amount unscaled.
        const double divisor = scale == 1 ? 1000.0 : scale == 2 ? 1000000.0 : 1.0;
        const char* suffix = scale == 1 ? "K" : scale == 2 ? "M" : "";
        // With scale 1 and one decimal, 1234567 is divided to 1234.567, printed as 1234.6 and
        // assembled as $1,234.6K.
        m_strText = Assembled(Printed(value / divisor, currencyDecimals), symbol, currencyDecimals != 0, suffix);
    } else if (currency || (format >= 9 && format <= 15)) {
        // With the currency display off, an amount keeps its symbol but is neither scaled nor
        // given a suffix. Formats 9 to 15 are grouped without a symbol.
        m_strText = Assembled(plain, currency ? symbol : CString(), decimals != 0, "");
    } else if (format == 4 || format == 20) {
        // The value is taken as a percentage already: 12.5 with one decimal shows 12.5%, with no
        // multiplication by 100.
        m_strText = plain + "%";
    } else {
        m_strText = plain;
    }
    return m_strText;
}

CString& CGridSummaryData::FormatText(double value) const
{
    if (!IsSummedType(static_cast<int>(m_type))) {
        m_strText.Empty();
        return m_strText;
    }
    return GetFormattedText(value);
}

CString& CGridSummaryData::GetTotalStringVal() const { return FormatText(m_dTotal); }

CString& CGridSummaryData::GetAverageStringVal() const
{
    // The test also keeps an item without values from dividing by zero.
    return FormatText(m_dItems > 0 ? m_dTotal / m_dItems : m_dTotal);
}
