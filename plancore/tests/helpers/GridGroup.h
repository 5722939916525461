// The grid group of the grid windows' bars as a planner uses it: a button clicked after the
// idle pass has updated the bar, the chart's bars measured in its picture, and the table of a
// saved HTML file read back through libxml2's HTML reader.
#pragma once

#include "SmartChart.h"
#include "resources/SmartChartIds.h"

#include "DialogHooks.h"
#include "MouseClicks.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"

#include "GridSummaryData.h"

#include "GXGridCore.h"
#include "GXRange.h"
#include "Preference.h"

#include "afxext.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QProcess>
#include <QXmlStreamReader>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gridgroup {

// Clicks the bar's button of the command, as the idle pass has left it (a grey button takes
// no click).
inline void ClickCommand(CToolBar& bar, UINT command)
{
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CRect r;
    bar.GetItemRect(bar.CommandToIndex(command), &r);
    testsupport::ClickAt(bar, r.CenterPoint().x, r.CenterPoint().y);
    testsupport::ProcessPendingEvents();
}

// Whether the bar's button of the command is enabled after the idle pass.
inline bool IsEnabled(CToolBar& bar, UINT command)
{
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    return (bar.GetButtonStyle(bar.CommandToIndex(command)) & TBBS_DISABLED) == 0;
}

// What the chart showed when Chart was clicked: its title and the height of its first bar
// over its second's, counted in the bars' colour down their middles.
struct ChartSeen {
    std::string title;
    double firstOverSecond = 0;
    bool shown = false;
};

inline ChartSeen ClickChart(CToolBar& bar, const char* screenshot)
{
    ChartSeen seen;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(IDD_SMART_CHART, [&](CDialog& dialog) {
        auto* pChart = dynamic_cast<CSmartChart*>(&dialog);
        if (!pChart)
            return;
        seen.shown = true;
        seen.title = testsupport::Str(pChart->GetChartTitle());
        dialog.UpdateWindow();
        const QImage picture = testsupport::ClientPicture(dialog);
        testsupport::SaveScreenshot(dialog, screenshot);
        const QRgb colour = qRgb(GetRValue(CSmartChart::kBarColour), GetGValue(CSmartChart::kBarColour),
                                 GetBValue(CSmartChart::kBarColour));
        const auto height = [&](size_t index) {
            const CRect r = pChart->GetBarRect(index);
            int count = 0;
            for (int y = 0; y < picture.height(); ++y)
                count += picture.pixel(r.CenterPoint().x, y) == colour;
            return count;
        };
        const int first = height(0), second = height(1);
        seen.firstOverSecond = second > 0 ? static_cast<double>(first) / second : 0;
        testsupport::ClickButton(dialog, IDOK);
    });
    ClickCommand(bar, 50038);
    return seen;
}

// Clicks HTML on the bar and names the file in the dialog it opens; whether a dialog asked.
inline bool ClickHtml(CToolBar& bar, const std::filesystem::path& file)
{
    bool asked = false;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(0, [&](CDialog& dialog) {
        asked = true;
        testsupport::ChooseFile(dialog, file.string());
    });
    ClickCommand(bar, 33130);
    return asked;
}

// The texts of a column of the file's grid table (its table with a border), its rows top to
// bottom, as libxml2's HTML reader (xmllint) takes the file; the column counts from the record
// header's (0). Empty when xmllint cannot read it.
inline std::vector<std::string> HtmlColumn(const std::filesystem::path& file, int column)
{
    QProcess xmllint;
    xmllint.start("xmllint", {"--html", "--xmlout", "--nonet", QString::fromStdString(file.string())});
    if (!xmllint.waitForFinished(20000) || xmllint.exitCode() != 0)
        return {};
    QXmlStreamReader xml(xmllint.readAllStandardOutput());
    std::vector<std::string> texts;
    int depth = 0, cell = -1;   // the tables' nesting from the grid's; the cell's column in its row
    bool inRow = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"table")
                depth = xml.attributes().value("border") == u"1" || depth > 0 ? depth + 1 : 0;
            else if (depth == 1 && name == u"tr")
                inRow = true, cell = -1;
            else if (depth == 1 && inRow && (name == u"th" || name == u"td") && ++cell == column)
                texts.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString());
        } else if (xml.isEndElement()) {
            if (name == u"table" && depth > 0)
                --depth;
            else if (depth == 1 && name == u"tr")
                inRow = false;
        }
    }
    return texts;
}

// The column whose title reads the text, or the text and a unit ("Width (in.)"); 0 when none.
inline ROWCOL ColumnTitled(CGXGridCore& grid, const char* title)
{
    const std::string measure = std::string(title) + " (";
    for (ROWCOL c = 1; c <= grid.GetColCount(); ++c) {
        const std::string shown(static_cast<LPCTSTR>(grid.GetValueRowCol(0, c)));
        if (shown == title || shown.rfind(measure, 0) == 0)
            return c;
    }
    return 0;
}

// The texts of a grid's column, its rows top to bottom.
inline std::vector<std::string> GridColumn(CGXGridCore& grid, ROWCOL column)
{
    std::vector<std::string> texts;
    for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
        if (!grid.IsRowHidden(r))
            texts.emplace_back(static_cast<LPCTSTR>(grid.GetValueRowCol(r, column)));
    return texts;
}

// The column of the HTML table that shows the grid's column: hidden columns are left out.
inline int HtmlColumnOf(CGXGridCore& grid, ROWCOL column)
{
    int place = 0;
    for (ROWCOL c = 1; c <= column; ++c)
        place += grid.IsColHidden(c) ? 0 : 1;
    return place;
}

// The totals line's text of the column as shown, after a click on Currency, and after a
// second click.
struct CurrencySeen {
    std::string whole, thousands, again;
};

inline CurrencySeen ClickCurrencyTwice(CGXGridCore& grid, CToolBar& bar, ROWCOL column)
{
    CurrencySeen seen;
    const auto total = [&] { return std::string(static_cast<LPCTSTR>(grid.GetValueRowCol(grid.GetRowCount(), column))); };
    seen.whole = total();
    ClickCommand(bar, 50040);
    seen.thousands = total();
    ClickCommand(bar, 50040);
    seen.again = total();
    return seen;
}

// The whole group on a grid view's bar, with CURRENCY_FORMAT 1 and one currency decimal: the
// money column's total in thousands after Currency and whole again after a second click;
// Chart on the chart column, its first two records set to 3 and 1, titled by the column and
// drawing the first bar three times as tall; HTML holding the key column in the grid's order.
inline void CheckGroup(CGXGridCore& grid, CToolBar& bar, const char* money, const char* chartTitle, const char* key,
                       const char* screenshot)
{
    const ROWCOL moneyColumn = ColumnTitled(grid, money);
    const ROWCOL chartColumn = ColumnTitled(grid, chartTitle);
    const ROWCOL keyColumn = ColumnTitled(grid, key);
    ASSERT_GT(moneyColumn, 0u);
    ASSERT_GT(chartColumn, 0u);
    ASSERT_GT(keyColumn, 0u);
    ASSERT_EQ(grid.GetValueRowCol(grid.GetRowCount(), 0), "Totals");

    const int decimals = CPreference::GetSetting("NUMBER_OF_DECIMALS", 0);
    CPreference::WriteSetting("CURRENCY_FORMAT", 1);
    CPreference::WriteSetting("NUMBER_OF_DECIMALS", 1);
    CGridSummaryData::ForgetPreferences();
    const CurrencySeen currency = ClickCurrencyTwice(grid, bar, moneyColumn);
    CPreference::WriteSetting("CURRENCY_FORMAT", 0);
    CPreference::WriteSetting("NUMBER_OF_DECIMALS", decimals);
    CGridSummaryData::ForgetPreferences();
    EXPECT_EQ(currency.whole.rfind("$", 0), 0u) << currency.whole;
    EXPECT_EQ(currency.thousands.rfind("$", 0), 0u) << currency.thousands;
    EXPECT_EQ(currency.thousands.back(), 'K') << currency.thousands;
    EXPECT_EQ(currency.again, currency.whole);

    const BOOL lock = grid.LockReadOnly(FALSE);
    grid.SetValueRange(CGXRange(1, chartColumn), "3");
    grid.SetValueRange(CGXRange(2, chartColumn), "1");
    grid.LockReadOnly(lock);
    grid.SetCurrentCell(1, chartColumn);
    const ChartSeen chart = ClickChart(bar, screenshot);
    ASSERT_TRUE(chart.shown);
    EXPECT_EQ(chart.title, chartTitle);
    EXPECT_NEAR(chart.firstOverSecond, 3.0, 0.1);

    testsupport::TempDir folder;
    const std::filesystem::path file = folder.path() / "grid.html";
    ASSERT_TRUE(ClickHtml(bar, file));
    EXPECT_EQ(HtmlColumn(file, HtmlColumnOf(grid, keyColumn)), GridColumn(grid, keyColumn));
}

}  // namespace gridgroup
