// The summary lines' texts: grouped numbers, currency amounts with their symbol,
// scaled while the currency display is on, percentages, the decimals preference, the average
// over no items and a text column.
#include "GridSummaryData.h"
#include "GridServices.h"
#include "GridShell.h"

#include "Preference.h"

#include "afxres.h"
#include "gdi/GdiTypes.h"
#include "window/WinApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Services whose only answer is the currency display switch, registered while they live.
class CSwitchServices : public CGridServices {
public:
    // The object is reachable through Register just as long as it lives, and its destructor
    // registers null. Two of them must not overlap, since the first to go would also unregister
    // the other.
    CSwitchServices() { Register(this); }
    ~CSwitchServices() override { Register(nullptr); }
    BOOL GetCurrencyDisplay() const override { return m_bOn; }
    void SetCurrencyDisplay(BOOL bOn) override { m_bOn = bOn; }
    int RunSortDialog(CGridCfg*) override { return IDCANCEL; }
    int RunFilterDialog(CSavedFilter*&, HL_TYPE, CWnd*) override { return IDCANCEL; }
    CHighlightSet* EditHighlightSet(const CHighlightSet*, HL_TYPE, UINT, int&) override { return nullptr; }
    CDialog* OpenFindDialog(CTsyViewGrid*, HL_TYPE) override { return nullptr; }
    CString GetSubFooterText() override { return CString(); }
    void GetSubFooterFont(LOGFONT&) override {}
    void ExpandHeaderFooterMarkup(CString&, UINT, UINT) override {}
    BOOL IsDistributionPrinting() const override { return FALSE; }
    CDC* GetDistributionDC() override { return nullptr; }
    void GetDistributionPageTexts(CString&, CString&, CString&, CString&) override {}
    BOOL m_bOn = FALSE;
};

// An application whose shell shows amounts with the given symbol.
class CSymbolApp : public CWinApp, public CGridShell {
public:
    // The symbol is fixed for the life of the object, so a case with another symbol needs another
    // application object.
    explicit CSymbolApp(const char* symbol) : CWinApp("Oxel"), m_symbol(symbol) {}
    CCfgMgr* GetCfgMgr() override { return nullptr; }
    int GetModuleRights(HL_TYPE, int) override { return 0; }
    CString GetCurrencySymbol() const override { return m_symbol; }
    BOOL IsBatchChange() const override { return FALSE; }
    CString m_symbol;
};

}  // namespace

TEST(GridSummaryData, TheTotalsTextsFollowTheFormatTypeTheSwitchAndThePreferences)
{
    const char* const pound = "\xc2\xa3";
    // With the switch on, format 3 scales by CURRENCY_FORMAT and takes its decimals from
    // NUMBER_OF_DECIMALS: 1234567.891 becomes 1234.567891 thousands, shown as "$1,234.6K" with one
    // decimal. Formats 16, 17 and 18 bring their own scale of thousands, millions or none and keep
    // the item's decimals, even where NUMBER_OF_DECIMALS is 0. Format 0 shows no thousands
    // separator.
    const struct {
        int format;
        int decimals;
        double total;
        bool on;
        int currencyFormat;
        int currencyDecimals;
        int allowZero;
        const char* symbol;
        const char* text;
    } cases[] = {
        {9, 2, 1234567.891, false, 0, 0, 1, "$", "1,234,567.89"},
        {3, 2, 1234567.891, false, 0, 0, 1, "$", "$1,234,567.89"},
        {3, 2, -1234567.891, false, 0, 0, 1, "$", "$-1,234,567.89"},  // the sign after the symbol
        {3, 2, 1234567.891, true, 1, 1, 1, "$", "$1,234.6K"},
        {17, 2, 1234567.891, true, 1, 0, 1, "$", "$1.23M"},  // whatever CURRENCY_FORMAT says
        {16, 1, 1234567.891, true, 2, 0, 1, "$", "$1,234.6K"},
        {18, 2, 1234.5, true, 2, 0, 1, "$", "$1,234.50"},
        {3, 0, 1234.0, true, 0, 0, 1, "$", "$1,234"},  // no currency decimals: no point
        {4, 1, 12.5, false, 0, 0, 1, "$", "12.5%"},
        {20, 0, 30.0, false, 0, 0, 1, "$", "30%"},
        {5, 0, 2.0, false, 0, 0, 0, "$", "2.000"},  // no decimals refused: three
        {9, 0, 123.0, false, 0, 0, 1, "$", "123"},
        {9, 0, 1234.0, false, 0, 0, 1, "$", "1,234"},
        {11, 0, -123456.0, false, 0, 0, 1, "$", "-123,456"},
        {3, 2, 1234.5, false, 0, 0, 1, pound, "\xc2\xa3 1,234.50"},  // the pound sign and its space
        {0, 2, 1234.5, false, 0, 0, 1, "$", "1234.50"},
    };
    // Declared outside the loop, so that one registration serves all cases and only the switch
    // changes.
    CSwitchServices services;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Created inside the loop, so the application of one case is gone before the next one is
        // constructed.
        CSymbolApp app(c.symbol);
        services.m_bOn = c.on;
        CPreference::WriteSetting("CURRENCY_FORMAT", c.currencyFormat);
        CPreference::WriteSetting("NUMBER_OF_DECIMALS", c.currencyDecimals);
        CPreference::WriteSetting("ALLOW_ZERO_DECIMALS", c.allowZero);
        // The item must see the settings just written. This call has to come after the three
        // writes and before the text is asked for, or preferences kept from an earlier case could
        // decide the result.
        CGridSummaryData::ForgetPreferences();
        // A new item starts from zero, so AddVal makes the total exactly the case's value.
        CGridSummaryData item(1, DV_DOUBLE, static_cast<FMT_TYPE>(c.format), c.decimals, 0);
        item.AddVal(c.total);
        EXPECT_EQ(std::string(item.GetTotalStringVal()), c.text);
    }
    CPreference::Cleanup();
    // Drops what the last case left behind, so later tests don't format with its preferences.
    CGridSummaryData::ForgetPreferences();
}

TEST(GridSummaryData, AnAverageOverNoItemsIsTheTotalAndATextColumnShowsNothing)
{
    // AddVal adds to the total but doesn't count an item. After 10 and 5 the count is still zero,
    // and the average is the undivided total, 15.0, rather than a division by zero.
    CGridSummaryData item(1, DV_DOUBLE, static_cast<FMT_TYPE>(9), 1, 0);
    item.AddVal(10.0);
    item.AddVal(5.0);
    EXPECT_EQ(std::string(item.GetAverageStringVal()), "15.0");
    // Items are counted separately from values: two calls make the count 2, and 15 / 2 gives 7.5.
    item.IncTotalItems();
    item.IncTotalItems();
    EXPECT_EQ(std::string(item.GetAverageStringVal()), "7.5");
    // The copy takes over the total and the count, not just the finished text, so it works out the
    // same average by itself.
    const CGridSummaryData copy(&item);
    EXPECT_EQ(copy.GetValue(), 15.0);
    EXPECT_EQ(copy.GetTotalItems(), 2.0);
    EXPECT_EQ(std::string(copy.GetAverageStringVal()), "7.5");

    // The total of a text column is empty even after a number was added to it, and so is its
    // average.
    CGridSummaryData text(2, DV_TEXT, static_cast<FMT_TYPE>(0), 0, 0);
    text.AddVal(3.0);
    EXPECT_EQ(std::string(text.GetTotalStringVal()), "");
    EXPECT_EQ(std::string(text.GetAverageStringVal()), "");
}
