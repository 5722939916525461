// What every grid of fields writes the same way: number formats, unit suffixes, wrapped
// header titles and the folders of path preferences.
#include "GridFields.h"
#include "GridShell.h"

#include "AppOptions.h"
#include "Preference.h"

#include "window/WinApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An application whose shell shows numbers with the pound sign.
class CPoundApp : public CWinApp, public CGridShell {
public:
    // GetGridFormat gets no shell as an argument, so this symbol reaches it only because an object
    // of this class exists as the application while the test runs.
    CPoundApp() : CWinApp("Oxel") {}
    CCfgMgr* GetCfgMgr() override { return nullptr; }
    int GetModuleRights(HL_TYPE, int) override { return 0; }
    CString GetCurrencySymbol() const override { return "\xc2\xa3"; }
    BOOL IsBatchChange() const override { return FALSE; }
};

}  // namespace

TEST(GridFields, FormatsFollowTheDecimalsAndTheFormatType)
{
    // Counts of 0 to 9 in the table are used as given, while 12 and -1 both fall back to three
    // decimals. The doubled percent sign is printf's way of writing one, so "%1.3f%%" shows 5 as
    // "5.000%".
    const struct {
        int decimals;
        FMT_TYPE type;
        const char* format;
    } cases[] = {
        {3, FMT_PERCENT, "%1.3f%%"}, {12, FMT_GENERAL, "%1.3f"}, {0, FMT_INT, "%1.0f"},
        {2, FMT_PERCENT2, "%1.2f%%"}, {9, FMT_DECIMAL, "%1.9f"}, {-1, FMT_DECIMAL, "%1.3f"},
        {2, FMT_CURRENCY, "$%1.2f"},  {1, FMT_CURRENCY4, "$%1.1f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(GetGridFormat(c.decimals, c.type)), c.format) << c.decimals << " " << c.type;
}

TEST(GridFields, ThePoundSignOfTheApplicationIsFollowedByABlank)
{
    CPoundApp app;
    // The two bytes are the pound sign in UTF-8. The dollar formats in the test above have no
    // blank after their symbol.
    EXPECT_EQ(std::string(GetGridFormat(2, FMT_CURRENCY2)), "\xc2\xa3 %1.2f");
    EXPECT_EQ(std::string(GetGridFormat(2, FMT_DECIMAL)), "%1.2f");
}

TEST(GridFields, LengthFormatsHaveTheUnitOfTheUnitSystem)
{
    // The MM types give millimetres or inches and the M types metres or feet. A type that is no
    // length gives FALSE and an empty suffix.
    const struct {
        FMT_TYPE type;
        BOOL metric;
        const char* suffix;
        BOOL found;
    } cases[] = {
        {FMT_MM2, FALSE, "(in.)", TRUE}, {FMT_M2, TRUE, "(m.)", TRUE},  {FMT_FLAG, FALSE, "", FALSE},
        {FMT_MM, TRUE, "(mm.)", TRUE},   {FMT_M3, FALSE, "(ft.)", TRUE}, {FMT_CURRENCY, TRUE, "", FALSE},
    };
    // The unit system is shared by the whole process, so it is saved here and put back after the
    // loop for the tests that follow.
    const BOOL wasMetric = CAppOptions::Metric();
    for (const auto& c : cases) {
        CAppOptions::SetMeasureToMetric(c.metric);
        // The old text shows that the suffix is overwritten even when none is found; otherwise
        // "old" would remain in the FMT_FLAG case.
        CString suffix = "old";
        EXPECT_EQ(GetGridFormatSuffix(c.type, suffix), c.found) << c.type;
        EXPECT_EQ(std::string(suffix), c.suffix) << c.type;
    }
    CAppOptions::SetMeasureToMetric(wasMetric);
}

TEST(GridFields, HeaderTitlesWrapAtTheWidthOfTheLongestWord)
{
    // Titles are trimmed and given one leading blank. The width is 14 for the three titles of
    // short words; "Merchandisingcategory" has 21 letters and gives 23. Blanks are compared
    // exactly, including the double one before "Units" and the one after "Code".
    const struct {
        const char* title;
        const char* wrapped;
        int width;
    } cases[] = {
        {"Price", " Price", 14},
        {"  Unit Price  ", " Unit Price", 14},
        {"Average Weekly Sales Units", " Average Weekly\n Sales  Units", 14},
        {"Merchandisingcategory Code", " Merchandisingcategory\n Code ", 23},
    };
    for (const auto& c : cases) {
        int width = 0;
        EXPECT_EQ(std::string(FormatGridHeader(c.title, width)), c.wrapped) << c.title;
        EXPECT_EQ(width, c.width) << c.title;
    }
}

TEST(GridFields, AFolderEndsInASeparatorUnlessItHasOne)
{
    // A slash, a backslash or an equals sign at the end counts as a separator and nothing is
    // added. An empty setting stays empty instead of turning into the root folder "/".
    const struct {
        const char* value;
        const char* path;
    } cases[] = {
        {"/srv/images", "/srv/images/"}, {"/srv/images/", "/srv/images/"}, {"C:\\images\\", "C:\\images\\"},
        {"server=", "server="},          {"", ""},
    };
    for (const auto& c : cases) {
        CPreference::WriteSetting("GRIDFIELDS_TEST_PATH", c.value);
        EXPECT_EQ(std::string(GetGridPathNameFromIni("GRIDFIELDS_TEST_PATH")), c.path) << c.value;
    }
    CPreference::Cleanup();
}
