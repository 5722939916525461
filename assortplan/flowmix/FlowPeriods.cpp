/*
 * Reads a plan's periods from the lookup table and turns them into texts, day counts and number
 * formats for display. ReadPlanPeriods puts the plan's ids into one sorted query and fills a
 * FlowPeriod per row, with PeriodDays giving its length; the two text functions then need that
 * struct alone. GetDisplayFormat is independent of the periods: its short form fetches the
 * currency symbol from the application and calls the long one.
 */
#include "flowmix/FlowPeriods.h"

#include "AssortmentDoc.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "DataDef.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "SchemaMapping.h"

#include "shell/RivletApp.h"

#include <cmath>

namespace flowmix {

namespace {

CString WholeText(const CDV* pValue)
{
    if (!pValue || pValue->IsNull())
        return CString();
    return pValue->GetFormatedText(static_cast<FMT_TYPE>(1), 0);
}

}  // namespace

std::vector<FlowPeriod> ReadPlanPeriods(CAssortmentDoc* pDoc, CLorvantiDb* pDb)
{
    std::vector<FlowPeriod> periods;
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    const int table = pMap ? pMap->GetTableNo("TSYAPP.PERIOD_LKUP") : 0;
    CPtrList* pIds = pDoc ? pDoc->m_pPlanPeriods : nullptr;
    // An empty id list must stop here: the loop below would add no condition, and the query would
    // read the whole lookup table.
    if (!table || !pIds || pIds->IsEmpty())
        return periods;
    const WORD id = CFieldIdConv::AppField2MapField(960, table);
    const WORD year = CFieldIdConv::AppField2MapField(968, table);
    const WORD number = CFieldIdConv::AppField2MapField(967, table);
    const WORD name = CFieldIdConv::AppField2MapField(29, table);
    const WORD label = CFieldIdConv::AppField2MapField(942, table);
    const WORD start = CFieldIdConv::AppField2MapField(996, table);
    const WORD end = CFieldIdConv::AppField2MapField(997, table);
    CDataDef def(pDb, table);
    CCellCursor cursor(pDb, static_cast<HL_TYPE>(21));
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        const int count = static_cast<int>(pIds->GetCount());
        int k = 0;
        for (POSITION pos = pIds->GetHeadPosition(); pos; ++k) {
            CDV period(DV_LONG);
            period.SetNum(*static_cast<const long*>(pIds->GetNext(pos)));
            // The flags mark the first and last id of the group. Three ids give 1,0,1,0, then
            // 0,1,0,0, then 0,1,0,1; a single id is both first and last and gives 1,0,1,1.
            const int first = k == 0 ? 1 : 0;
            cursor.AddWhere(id, &period, first, 1 - first, first, k + 1 == count ? 1 : 0);
        }
        cursor.SetSort(year, 1);
        cursor.SetSort(number, 1);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            FlowPeriod period;
            period.id = planheader::NumberOf(cursor.GetValue(id));
            period.year = WholeText(cursor.GetValue(year));
            period.number = WholeText(cursor.GetValue(number));
            if (period.number.GetLength() == 1)
                period.number = "0" + period.number;
            period.name = planheader::TextOf(cursor.GetValue(name));
            period.label = planheader::TextOf(cursor.GetValue(label));
            const CDV* pStart = cursor.GetValue(start);
            const CDV* pEnd = cursor.GetValue(end);
            if (pStart && pEnd && !pStart->IsNull() && !pEnd->IsNull())
                period.days = PeriodDays(pStart->GetDateTime(), pEnd->GetDateTime());
            periods.push_back(period);
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        // Periods read before the failure are dropped, so a caller gets the full list or none.
        periods.clear();
    }
    return periods;
}

CString SpacedPeriodText(const FlowPeriod& period)
{
    return period.year + " - " + period.number + " - " + period.name + "( " + period.label + " )";
}

CString CompactPeriodText(const FlowPeriod& period)
{
    // With a four-digit year, year and number take 8 characters, so a name of 21 or more leaves no
    // room for the label.
    return (period.year + "-" + period.number + "-" + period.name + "(" + period.label + ")").Left(29);
}

int PeriodDays(const COleDateTime& start, const COleDateTime& end)
{
    // In whole minutes, so that a span of a day and 12 hours is not a rounding short of it.
    const long long minutes = std::llround((end - start).GetTotalMinutes());
    // 8640 minutes are 6 days and give 7; 9360 minutes are 6 days and 12 hours and give 8.
    const long long days = minutes / (24 * 60);
    const long long hours = (minutes % (24 * 60)) / 60;
    return static_cast<int>(days + 1 + (hours >= 12 ? 1 : 0));
}

CString GetDisplayFormat(int decimals, int formatType, const CString& currencySymbol)
{
    CString format;
    if (formatType == 3 || formatType == 16 || formatType == 17 || formatType == 18) {
        format = currencySymbol;
        if (currencySymbol == "\xC2\xA3")
            format += " ";
    }
    if (decimals >= 0 && decimals <= 9) {
        CString digits;
        // Two decimals make "%1.2f" here; the doubled percent sign in the pattern stands for one.
        digits.Format("%%1.%df", decimals);
        format += digits;
    } else {
        format += "%1.3f";
    }
    // Both percent signs stay in the result, so that formatting a number with it prints one: 12.5
    // becomes "12.5%".
    if (formatType == 4 || formatType == 20)
        format += "%%";
    return format;
}

CString GetDisplayFormat(int decimals, int formatType)
{
    // An application object of another class, or none, falls back to the dollar sign.
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return GetDisplayFormat(decimals, formatType, pApp ? pApp->GetCurrencySymbol() : CString("$"));
}

}  // namespace flowmix
