/*
 * Builds one SQL condition from the enabled dimension settings and the tolerance, then applies it
 * to the listed master keys. In marking mode it goes into an UPDATE of the work table, otherwise
 * into a count of failing rows that must be zero. The settings and the key list are settled first,
 * so the connection is asked for only when there is something to test.
 */
#include "shell/DimensionsMatch.h"

#include "shell/DbWinApp.h"
#include "shell/OdbcValues.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"

#include "afxdb.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The keys of the list that read as whole numbers; anything else in it is left out.
std::vector<long> ParseMasterKeys(const CString& keys)
{
    // Items are split at commas and kept only when the whole item is a number: "12, 7x, 30 " gives
    // 12 and 30.
    std::vector<long> parsed;
    std::stringstream list{std::string(keys)};
    std::string item;
    while (std::getline(list, item, ',')) {
        const char* begin = item.c_str();
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it, so an old error would drop a good
        // key.
        errno = 0;
        const long key = std::strtol(begin, &end, 10);
        while (end && (*end == ' ' || *end == '\t'))
            ++end;
        if (end != begin && end && *end == '\0' && errno == 0)
            parsed.push_back(key);
    }
    return parsed;
}

double DimensionTolerance()
{
    const CString text = CPreference::GetSetting("CALC_POG_DELTA_TOLERANCE", "0.001");
    const char* begin = text;
    char* end = nullptr;
    const double tolerance = std::strtod(begin, &end);
    // Text that does not start with a number falls back to 0.001; trailing text after a number is
    // ignored.
    return end != begin ? tolerance : 0.001;
}

}  // namespace

bool DimensionsMatch(const CString& keys, bool bMark)
{
    struct Dimension {
        const char* setting;
        const char* column;
    };
    static const Dimension kDimensions[] = {{"CALC_POG_DELTA_WIDTH", "lv7_diff_width"},
                                            {"CALC_POG_DELTA_HEIGHT", "lv7_diff_height"},
                                            {"CALC_POG_DELTA_DEPTH", "lv7_diff_depth"}};
    const CString tolerance = CSqlLiteral::Number(DimensionTolerance());
    CString failing;
    for (const Dimension& dimension : kDimensions) {
        // A dimension whose setting is absent counts as off.
        if (!CPreference::GetSetting(dimension.setting, 0))
            continue;
        if (!failing.IsEmpty())
            failing += " OR ";
        const CString column = dimension.column;
        // The comparisons are strict: with 0.001, a difference of 0.001 passes and -0.002 fails.
        failing += "(" + column + " IS NULL OR " + column + " > " + tolerance + " OR " + column + " < -" + tolerance + ")";
    }
    if (failing.IsEmpty())
        return true;
    CString inList;
    for (long key : ParseMasterKeys(keys))
        inList += (inList.IsEmpty() ? "" : ", ") + CSqlLiteral::Number(key);
    // An empty IN () is not valid SQL, so the statement is not built without keys.
    if (inList.IsEmpty())
        return true;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return false;
    // The parentheses keep the OR chain together; AND binds tighter and would otherwise let rows
    // outside the key list match.
    const CString where = " WHERE pog_master_id IN (" + inList + ") AND (" + failing + ")";
    try {
        if (bMark) {
            const CString sql = "UPDATE tsydata.t_pogmaster SET valid = 0" + where;
            CLorvantiDb::SaveSQL(sql);
            pDb->ExecuteSQL(sql);
            return true;
        }
        const CString sql = "SELECT count(*) FROM tsydata.pogmaster" + where;
        CLorvantiDb::SaveSQL(sql);
        return std::atol(FirstColumnText(pDb, sql)) == 0;
    } catch (CDBException* e) {
        e->ReportError();
        // MFC throws this exception by pointer, so the handler has to free it.
        e->Delete();
        return false;
    }
}
