// The merchandise and location choice of the BPT and automation results forms of the filter
// dialog: the two hierarchy pickers, the choice rebuilt from the stored conditions, and the
// conditions added at OK and Save. Everything is read on the application's connection; a stored
// condition enters a statement only written again from the ids read out of it.
#include "dbviews/FilterDlg.h"

#include "FilterGrid.h"
#include "PlancoreModule.h"
#include "managers/HierarchyDialogs.h"
#include "managers/PogListGrid.h"
#include "shell/DbWinApp.h"

#include "FilterExp.h"

#include "GridCfg.h"
#include "SavedFilter.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "Preference.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kNoDefaultLocation = 51938;  // "Could not retrieve default location data. ..."

// The BPT form's application fields, of level 7.
constexpr WORD kBptMerchLevelField = 109;
// The condition on this field holds lowest-level tree ids, whatever level the user picked.
// AddChoiceConditions expands the picked node into them, and GetBPTMerchTreeFilter works back from
// them to a node.
constexpr WORD kBptMerchListField = 110;
constexpr WORD kBptLocLevelField = 112;
constexpr WORD kBptLocIdField = 113;

// The first condition stated on the application field and level; empty when none.
CString FirstCondition(const CFilterExp& filter, WORD appField, HL_TYPE level)
{
    // The expressions are walked in the filter's own order and the first match wins. An empty
    // result can mean either no condition or one whose text is blank, and callers treat both as
    // nothing stored.
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE at = HL_NONE;
    CString value, op;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, at, value, op); more;
         more = filter.GetNextFieldExp(pos, field, at, value, op))
        if (field == appField && at == level) {
            value.Trim();
            return value;
        }
    return CString();
}

// Every condition on the field with the text of its first one, at the level and at level 0.
void RemoveFirstCondition(CFilterExp& filter, WORD appField, HL_TYPE level)
{
    const CString first = FirstCondition(filter, appField, level);
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE at = HL_NONE;
    CString value, op;
    // Matches are gathered first and removed after the walk, because removing an expression during
    // it could upset the position that GetFirstFieldExp and GetNextFieldExp share. The text is
    // kept untrimmed, as it is handed back to RemoveFieldExpression to name the condition.
    std::vector<std::pair<HL_TYPE, CString>> gone;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, at, value, op); more;
         more = filter.GetNextFieldExp(pos, field, at, value, op)) {
        CString trimmed = value;
        trimmed.Trim();
        // With first "= 3", a "= 3" at the level or at level 0 goes and a "= 4" stays. When first
        // is empty there is no text to compare, so all conditions of the field at those two levels
        // go.
        if (field == appField && (at == level || at == 0) && (first.IsEmpty() || trimmed == first))
            gone.emplace_back(at, value);
    }
    for (const auto& [conditionLevel, text] : gone)
        filter.RemoveFieldExpression(appField, conditionLevel, text, "");
}

// The ids of a stored condition ("IN ( 1,2 )", "= 3", "=3"), read as whole numbers; false when
// it holds anything else.
bool ConditionIds(const CString& condition, std::vector<long>& ids)
{
    // Emptied first, so the ids are those of this condition alone. After a false return the vector
    // may hold the ids read before the bad item, so callers must not use it then.
    ids.clear();
    CString text = condition;
    text.Trim();
    CString upper = text;
    upper.MakeUpper();
    // Tested on an upper-case copy, so "in (1)" is accepted too. The brackets must enclose all the
    // rest of the text: "IN (1) or 2" fails because its last character is not ")".
    if (upper.Left(2) == "IN") {
        text = text.Mid(2);
        text.Trim();
        if (text.IsEmpty() || text[0] != '(' || text[text.GetLength() - 1] != ')')
            return false;
        text = text.Mid(1, text.GetLength() - 2);
    } else if (!text.IsEmpty() && text[0] == '=') {
        text = text.Mid(1);
    } else {
        return false;
    }
    int start = 0;
    for (;;) {
        CString item = text.Tokenize(",", start);
        // Tokenize sets start to -1 when no token is left, so this is tested before the item is
        // used. For "1,2" the calls give "1", then "2", then the end.
        if (start < 0)
            break;
        item.Trim();
        char* end = nullptr;
        const long id = std::strtol(item.GetString(), &end, 10);
        // strtol stops at the first character that is not part of a number, so "3x" leaves end on
        // "x" and the whole condition is refused. An item of blanks, as in "( )", is refused by
        // the empty test.
        if (item.IsEmpty() || !end || *end != '\0')
            return false;
        ids.push_back(id);
    }
    // "IN ()" has no items and never enters the checks in the loop, so it is refused here.
    // SafeCondition relies on this when it takes ids.front().
    return !ids.empty();
}

// The condition written again from its ids, in its own form.
bool SafeCondition(const CString& condition, CString& safe)
{
    // The stored text is not copied to the result; just the numbers parsed from it are. " in (4,
    // 7)" becomes "IN ( 4,7 )" and "=3" becomes "= 3", ready to follow a column name in a
    // statement.
    std::vector<long> ids;
    if (!ConditionIds(condition, ids))
        return false;
    CString trimmed = condition;
    trimmed.Trim();
    if (trimmed[0] == '=') {
        safe = "= " + CSqlLiteral::Number(ids.front());
        // ConditionIds splits "= 1,2" at the comma as well, but an equals sign can take one id, so
        // that form is refused. The result must be ignored when false is returned.
        return ids.size() == 1;
    }
    CString list;
    for (long id : ids)
        list += (list.IsEmpty() ? "" : ",") + CSqlLiteral::Number(id);
    safe = "IN ( " + list + " )";
    return true;
}

// The first row's columns of a statement on the application's connection; false without a row.
// Raises CDBException.
bool FirstRow(const CString& sql, int columns, std::vector<CString>& values)
{
    // Sized before reading, so after a false return the vector still has the asked number of
    // columns, all empty.
    values.assign(static_cast<size_t>(columns), CString());
    bool found = false;
    ReadHierarchyRows(sql, columns, [&](const CString* row) {
        // The reader calls this for further rows too. They are passed over, so the first row's
        // values are not overwritten.
        if (found)
            return;
        found = true;
        for (int i = 0; i < columns; ++i)
            values[static_cast<size_t>(i)] = row[i];
    });
    return found;
}

// The user id of a location of a level, as the first column. Raises CDBException.
bool LocationCode(long level, long id, std::vector<CString>& row)
{
    // The level becomes part of the table and column names, so callers check that it lies between
    // 1 and 7 before calling. Level 3 reads lv3loc_userid from tsydata.lv3loc.
    CString sql;
    sql.Format("select lv%ldloc_userid from tsydata.lv%ldloc where lv%ldloc_id = %s", level, level, level,
               CSqlLiteral::Number(id).GetString());
    return FirstRow(sql, 1, row);
}

// The same; a database error is reported with its own text and counts as no row.
bool ReportedFirstRow(const CString& sql, int columns, std::vector<CString>& values)
{
    try {
        return FirstRow(sql, columns, values);
    } catch (CDBException* e) {
        // MFC throws its exceptions as pointers, so the handler must call Delete after its last
        // use of the object.
        e->ReportError();
        e->Delete();
        return false;
    }
}

// Takes a reference so that a temporary CProductHierarchy or CLocationHierarchy is used as itself
// and not cut down to its base class. Merchandise callers pass the level plus 10, location callers
// the level as it is.
CString PluralName(CHierarchy&& hierarchy, int level)
{
    CString name;
    hierarchy.GetPluralName(static_cast<HL_TYPE>(level), name);
    return name;
}

// Gives the form "level name : item name" shown beside both pickers.
CString ChoiceText(const CString& levelName, const CString& name)
{
    CString text;
    text.Format("%s : %s", levelName.GetString(), name.GetString());
    return text;
}

}  // namespace

// The lowest level has field 202 itself and the others follow by number. With lowest 5, levels 1
// to 4 give 203 to 206 and level 5 gives 202. The field thus depends on lowest as well, so reading
// and writing must use the same value.
WORD AutomationMerchField(int level, int lowest) { return static_cast<WORD>(level == lowest ? 202 : 202 + level); }

// Levels 1 to 4 give fields 4, 5, 6 and 121. Any other level gives 0, which AddChoiceConditions
// takes as no field and so adds no location condition.
WORD AutomationLocField(int level)
{
    static const WORD fields[] = {4, 5, 6, 121};
    return level >= 1 && level <= 4 ? fields[level - 1] : 0;
}

// For the automation form this value picks both the field ids and the level that conditions are
// stated on. GetMerchFilter and AddChoiceConditions both ask here, so that what one writes the
// other finds again.
int CFilterDlg::LowestMerchLevel() const
{
    if (m_bAutomationFilter && m_bLayoutResults)
        return CPreference::GetSetting("AUTO_MLP_LEVEL", 4);
    return CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
}

// The row must have three columns in the order tree id, mast id, name. The statements in
// GetBPTMerchTreeFilter and GetMerchFilter select them in that order.
void CFilterDlg::SetMerchChoice(int level, const std::vector<CString>& row)
{
    m_nMerchLevel = level;
    m_nMerchTreeId = std::atol(row[0].GetString());
    m_nMerchMastId = std::atol(row[1].GetString());
    m_strMerchText = ChoiceText(PluralName(CProductHierarchy(), level + 10), row[2]);
    SetDlgItemText(IDC_MERCH_TEXT, m_strMerchText);
}

CFilterDlg::Choice CFilterDlg::CurrentChoice() const
{
    // The braces fill Choice by position, so this order must match its declaration. The mast id
    // comes before the tree id here, unlike in the rows given to SetMerchChoice.
    return {m_nMerchMastId, m_nMerchTreeId, m_nMerchLevel, m_strMerchText, m_nLocId, m_nLocLevel, m_strLocText};
}

void CFilterDlg::ResetChoice()
{
    // -1 stands for no choice because 0 is a valid id: a stored "IN ( 0 )" is rebuilt as tree id
    // 0.
    m_nMerchMastId = m_nMerchTreeId = -1;
    m_nMerchLevel = -1;
    m_nLocId = -1;
    m_nLocLevel = -1;
    m_strMerchText.Empty();
    m_strLocText.Empty();
    // The window test lets this run before the dialog is created or after it is gone, when there
    // are no controls to set.
    if (HasChoice() && m_hWnd) {
        SetDlgItemText(IDC_MERCH_TEXT, "");
        SetDlgItemText(IDC_LOC_TEXT, "");
    }
}

// Sources are tried in order of precedence: the conditions stored in the filter, then the caller's
// context, then the default location. Each later one fills just what is still -1. Merchandise and
// location are decided apart, so one may come from the filter and the other from the caller.
void CFilterDlg::RebuildChoice(const Choice* opening)
{
    if (!HasChoice())
        return;
    for (int id : {IDC_MERCHANDISE, IDC_MERCH_TEXT, IDC_LOCATION, IDC_LOC_TEXT})
        if (CWnd* pItem = GetDlgItem(id))
            pItem->ShowWindow(SW_SHOW);
    const long filterId = m_pSavedFilter ? m_pSavedFilter->GetId() : 0;
    if (m_bBPTFilter) {
        GetBPTMerchTreeFilter(filterId, CFieldIdConv::AppField2MapField(kBptMerchListField, HL_SECTION, 0), 7);
        GetBPTLocTreeFilter(filterId);
    } else {
        GetMerchFilter(filterId);
        GetLocFilter(filterId);
    }
    // Without a caller's context the choice is what the filter states and nothing more; the
    // default location is not looked up either.
    if (!opening)
        return;
    // The caller's context stands where the filter states no choice, then the default location.
    if (m_nMerchTreeId == -1 && opening->merchTreeId != -1) {
        m_nMerchTreeId = opening->merchTreeId;
        m_nMerchMastId = opening->merchMastId;
        m_nMerchLevel = opening->merchLevel;
        m_strMerchText = opening->merchText;
        SetDlgItemText(IDC_MERCH_TEXT, m_strMerchText);
    }
    if (m_nLocId == -1 && opening->locId != -1) {
        m_nLocId = opening->locId;
        m_nLocLevel = opening->locLevel;
        m_strLocText = opening->locText;
        SetDlgItemText(IDC_LOC_TEXT, m_strLocText);
    }
    // The level is tested here, not the id. A filter that states location level 0 has therefore
    // made its choice, and no default replaces it.
    if (m_nLocLevel == -1)
        DefaultLocation();
}

void CFilterDlg::DefaultLocation()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    // Gives 0 when the application or the field is not found, and atol gives 0 for a default that
    // is not a number. The range test below then ends the lookup.
    auto defaultOf = [pApp](WORD appField) {
        const CMapField* pField =
            pApp ? pApp->GetMapField(CFieldIdConv::AppField2MapField(appField, HL_SECTION, 0)) : nullptr;
        return pField ? std::atol(pField->GetDefaultValue().GetString()) : 0L;
    };
    const long level = defaultOf(kBptLocLevelField);
    const long id = defaultOf(kBptLocIdField);
    // Cleared before the checks, so that each early return leaves no location chosen. The members
    // are set again only after the location has been found in the database.
    m_nLocLevel = -1;
    m_nLocId = -1;
    if (level <= 0 || id == 0 || level > 7)
        return;
    std::vector<CString> row;
    try {
        if (!LocationCode(level, id, row))
            return;
    } catch (CDBException* e) {
        e->Delete();
        AfxMessageBox(ResourceText(kNoDefaultLocation), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_nLocLevel = static_cast<int>(level);
    m_nLocId = id;
    m_strLocText = ChoiceText(PluralName(CLocationHierarchy(), static_cast<int>(level)), row[0]);
    SetDlgItemText(IDC_LOC_TEXT, m_strLocText);
}

// Walks down from one node and appends the tree ids of its lowest-level descendants to the list,
// separated by commas. The depth must start at or above the lowest level, as the recursion ends on
// equality. A node with no children adds nothing. Database errors pass through to the caller.
void CFilterDlg::GetAllMerchandiseIDs(long mastId, long treeId, int depth, CString& list)
{
    if (depth == CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5)) {
        list += (list.IsEmpty() ? "" : ",") + CSqlLiteral::Number(treeId);
        return;
    }
    CString sql;
    // Depth 0 stands above the whole hierarchy, so its children are all level 1 rows. These use
    // the mast id as the tree id too, hence the same column twice.
    if (depth == 0) {
        sql = "select  A.lv1cmast_id , A.lv1cmast_id from tsydata.lv1cmast as A";
    } else {
        const int d = depth;
        // Children are found by the parent's mast id. For depth 3 this selects lv4ctree_id and
        // lv4cmast_id from the level 4 tree rows whose lv3cmast_id is mastId.
        sql.Format("SELECT A.lv%dctree_id , C.lv%dcmast_id FROM TSYDATA.LV%dCTREE AS A, TSYDATA.LV%dCMAST AS B,"
                   " TSYDATA.LV%dCMAST AS C WHERE A.lv%dcmast_id = B.lv%dcmast_id AND A.lv%dcmast_id = C.lv%dcmast_id"
                   " AND A.lv%dcmast_id = %s",
                   d + 1, d + 1, d + 1, d, d + 1, d, d, d + 1, d + 1, d, CSqlLiteral::Number(mastId).GetString());
    }
    // The rows are collected before going deeper, so that one level's statement has been read to
    // its end when the next level's is run. The pair holds the mast id first, the reverse of the
    // selected columns.
    std::vector<std::pair<long, long>> children;
    ReadHierarchyRows(sql, 2, [&](const CString* row) {
        children.emplace_back(std::atol(row[1].GetString()), std::atol(row[0].GetString()));
    });
    for (const auto& [childMast, childTree] : children)
        GetAllMerchandiseIDs(childMast, childTree, depth + 1, list);
}

// The filter stores just lowest-level ids, so the picked node is worked out again: it is taken to
// be the deepest level at which all the stored ids share one parent.
void CFilterDlg::GetBPTMerchTreeFilter(long, WORD, int columns)
{
    if (!m_pSavedFilter)
        return;
    const CString stored = FirstCondition(m_pSavedFilter->GetFilter(), kBptMerchListField, HL_SECTION);
    if (stored.IsEmpty())
        return;
    const int lowest = LowestMerchLevel();
    CString condition;
    std::vector<CString> row;
    int level = 0;
    CString upper = stored;
    upper.Remove(' ');
    upper.MakeUpper();
    try {
        // Compared without blanks, so the "IN ( 0 )" written by AddChoiceConditions matches. Id 0
        // is looked up directly in the level 1 table and does not go through the counting below.
        if (upper == "IN(0)") {
            level = 1;
            if (!FirstRow("select distinct name from tsydata.lv1cmast where lv1cmast_id = 0", 1, row))
                row.assign(1, CString());
            // Puts two "0" before the name, which gives the tree id, mast id, name order that
            // SetMerchChoice needs. If no row was found the name is empty but the choice is still
            // made.
            row.insert(row.begin(), 2, CString("0"));
        } else {
            if (!SafeCondition(stored, condition))
                return;
            CString sql = "select ";
            // One count for each level, lowest first, so column i belongs to level lowest - i.
            for (int k = lowest; k >= 1; --k) {
                CString count;
                count.Format("count(distinct lv%dcmast_id)", k);
                sql += count + (k > 1 ? "," : "");
            }
            CString from;
            from.Format(" from tsydata.lv%dctree where lv%dctree_id %s", lowest, lowest, condition.GetString());
            std::vector<CString> counts;
            if (!FirstRow(sql + from, lowest, counts))
                return;
            // The first count of 1 wins. With lowest 5 and two stored leaves under one level 4
            // node the counts are 2,1,1,1,1, so i is 1 and the level is 4. A single leaf gives 1
            // at once and level 5. If no count is 1, no choice is set.
            for (int i = 0; i < columns && i < lowest && level == 0; ++i)
                if (std::atol(counts[static_cast<size_t>(i)].GetString()) == 1)
                    level = lowest - i;
            if (level == 0)
                return;
            // The tree row is taken from the lowest level's table, which also carries the ids of
            // the levels above. DISTINCT folds the rows of all the stored leaves into their shared
            // parent.
            CString named;
            named.Format("select distinct A.lv%dctree_id, A.lv%dcmast_id, B.name from tsydata.lv%dctree A,"
                         " tsydata.lv%dcmast B where A.lv%dctree_id %s and A.lv%dcmast_id = B.lv%dcmast_id",
                         level, level, lowest, level, lowest, condition.GetString(), level, level);
            if (!FirstRow(named, 3, row))
                return;
        }
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return;
    }
    SetMerchChoice(level, row);
}

void CFilterDlg::GetBPTLocTreeFilter(long)
{
    if (!m_pSavedFilter)
        return;
    // Reads "= 12" as 12. Missing text, or text with anything besides one number such as "IN
    // (1,2)", gives -1.
    auto number = [this](WORD field) {
        CString text = FirstCondition(m_pSavedFilter->GetFilter(), field, HL_SECTION);
        text.Remove('=');
        text.Trim();
        char* end = nullptr;
        const long value = std::strtol(text.GetString(), &end, 10);
        return text.IsEmpty() || !end || *end ? -1L : value;
    };
    const long id = number(kBptLocIdField);
    const long level = number(kBptLocLevelField);
    if (level < 0)
        return;
    // These levels have no location table to read here, so the stored numbers are taken over
    // without a lookup and the text is left as it was.
    if (level == 0 || level > 7) {
        m_nLocLevel = static_cast<int>(level);
        m_nLocId = id;
        return;
    }
    std::vector<CString> row;
    try {
        if (!LocationCode(level, id, row)) {
            // A stored id that is no longer in the table counts as no choice, which lets
            // RebuildChoice fall back to the caller's location or the default.
            m_nLocLevel = -1;
            m_nLocId = -1;
            return;
        }
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        m_nLocLevel = -1;
        m_nLocId = -1;
        return;
    }
    m_nLocLevel = static_cast<int>(level);
    m_nLocId = id;
    m_strLocText = ChoiceText(PluralName(CLocationHierarchy(), static_cast<int>(level)), row[0]);
    SetDlgItemText(IDC_LOC_TEXT, m_strLocText);
}

void CFilterDlg::GetMerchFilter(long)
{
    if (!m_pSavedFilter)
        return;
    const int lowest = LowestMerchLevel();
    const auto level10 = static_cast<HL_TYPE>(lowest + 10);
    int level = 0;
    CString condition;
    // Each level has its own field, so the field that holds a condition tells the level. The
    // search runs from level 1 down the hierarchy, and a condition that SafeCondition refuses is
    // passed over in favour of a deeper one.
    for (int l = 1; l <= lowest && level == 0; ++l) {
        const CString stored = FirstCondition(m_pSavedFilter->GetFilter(), AutomationMerchField(l, lowest), level10);
        if (!stored.IsEmpty() && SafeCondition(stored, condition))
            level = l;
    }
    if (level == 0)
        return;
    CString sql;
    // Level 1 is read from the mast table alone, its mast id serving as tree id too, as in
    // GetAllMerchandiseIDs.
    if (level == 1)
        sql.Format("select distinct A.lv1cmast_id, A.lv1cmast_id, A.name FROM tsydata.lv1cmast as A where"
                   " A.lv1cmast_id %s ",
                   condition.GetString());
    else
        sql.Format("select distinct A.lv%dctree_id, A.lv%dcmast_id, B.name from tsydata.lv%dctree A, tsydata.lv%dcmast B"
                   " where A.lv%dctree_id %s and A.lv%dcmast_id = B.lv%dcmast_id",
                   level, level, level, level, level, condition.GetString(), level, level);
    std::vector<CString> row;
    if (ReportedFirstRow(sql, 3, row))
        SetMerchChoice(level, row);
}

void CFilterDlg::GetLocFilter(long)
{
    if (!m_pSavedFilter)
        return;
    int level = 0;
    CString condition;
    // As for merchandise, the field tells the level: "= 7" on field 5 means location 7 of level 2.
    // The conditions are looked for at HL_STORE, where AddChoiceConditions states them.
    for (int l = 1; l <= 4 && level == 0; ++l) {
        const CString stored = FirstCondition(m_pSavedFilter->GetFilter(), AutomationLocField(l), HL_STORE);
        if (!stored.IsEmpty() && SafeCondition(stored, condition))
            level = l;
    }
    if (level == 0)
        return;
    CString sql;
    sql.Format("select lv%dloc_id,lv%dloc_userid from tsydata.lv%dloc  where lv%dloc_id %s", level, level, level, level,
               condition.GetString());
    std::vector<CString> row;
    if (!ReportedFirstRow(sql, 2, row))
        return;
    m_nLocLevel = level;
    m_nLocId = std::atol(row[0].GetString());
    m_strLocText = ChoiceText(PluralName(CLocationHierarchy(), level), row[1]);
    SetDlgItemText(IDC_LOC_TEXT, m_strLocText);
}

void CFilterDlg::OnMerchandise()
{
    CMerchandiseHierarchyDialog picker(1, LowestMerchLevel(), nullptr);
    if (picker.DoModal() == IDOK) {
        if (picker.m_nSelectedLevel > 0) {
            m_strMerchText = ChoiceText(PluralName(CProductHierarchy(), picker.m_nSelectedLevel + 10),
                                        picker.m_strSelectedText);
            m_nMerchLevel = picker.m_nSelectedLevel;
            m_nMerchTreeId = picker.m_nSelectedTreeId;
            m_nMerchMastId = picker.m_nSelectedId;
        } else {
            // The total is no restriction, so the ids go back to -1 while the text still shows
            // what was picked.
            m_strMerchText.Format("Total Merchandise : %s", picker.m_strSelectedText.GetString());
            m_nMerchLevel = -1;
            m_nMerchTreeId = -1;
            m_nMerchMastId = -1;
        }
        SetDlgItemText(IDC_MERCH_TEXT, m_strMerchText);
    }
    // Done after Cancel as well, so that typing can go on in the grid.
    if (m_pGrid)
        m_pGrid->SetFocusToValueCell();
}

void CFilterDlg::OnLocation()
{
    CLocationHierarchyDialog picker(m_bAutomationFilter ? 1 : 0, nullptr);
    if (picker.DoModal() == IDOK) {
        const int level = static_cast<int>(picker.m_nSelectedLevel);
        if (level > 0)
            m_strLocText = ChoiceText(PluralName(CLocationHierarchy(), level), picker.m_strSelectedText);
        else
            m_strLocText.Format("Total Location : %s", picker.m_strSelectedText.GetString());
        m_nLocLevel = level;
        m_nLocId = picker.m_nSelectedId;
        SetDlgItemText(IDC_LOC_TEXT, m_strLocText);
    }
    if (m_pGrid)
        m_pGrid->SetFocusToValueCell();
}

// Writes the choice into the filter in the form the rebuilding methods read. Returns 0 when the
// leaves could not be read, after reporting the error, and 1 otherwise, also when there was
// nothing to add.
int CFilterDlg::AddChoiceConditions()
{
    if (!m_pSavedFilter || !HasChoice())
        return 1;
    CFilterExp& filter = m_pSavedFilter->GetFilter();
    CString text;
    if (m_bBPTFilter) {
        for (WORD field : {kBptMerchListField, kBptMerchLevelField})
            RemoveFirstCondition(filter, field, HL_SECTION);
        // Without a merchandise choice the caller gets no list of leaves either.
        m_strMerchIdList.Empty();
        if (m_nMerchTreeId != -1) {
            try {
                GetAllMerchandiseIDs(m_nMerchMastId, m_nMerchTreeId, m_nMerchLevel, m_strMerchIdList);
            } catch (CDBException* e) {
                e->ReportError();
                e->Delete();
                return 0;
            }
            // A choice of id 0 without leaves is written as "IN ( 0 )", the text
            // GetBPTMerchTreeFilter recognises, so it can be rebuilt.
            if (m_nMerchTreeId == 0 && m_strMerchIdList.IsEmpty())
                m_strMerchIdList = CSqlLiteral::Number(m_nMerchTreeId);
            if (!m_strMerchIdList.IsEmpty()) {
                filter.AddFieldExpression(kBptMerchListField, HL_SECTION, "IN ( " + m_strMerchIdList + " )", "");
                // This is the level of the ids in the list, not of the picked node. A level 3 node
                // with leaves 11 and 12 is stored as "IN ( 11,12 )" with the lowest level.
                text.Format("= %d", CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5));
                filter.AddFieldExpression(kBptMerchLevelField, HL_SECTION, text, "");
            }
        }
        // While no location is chosen, the location conditions already in the filter stay.
        if (m_nLocId != -1) {
            for (WORD field : {kBptLocIdField, kBptLocLevelField})
                RemoveFirstCondition(filter, field, HL_SECTION);
            filter.AddFieldExpression(kBptLocIdField, HL_SECTION, "= " + CSqlLiteral::Number(m_nLocId), "");
            filter.AddFieldExpression(kBptLocLevelField, HL_SECTION, "= " + CSqlLiteral::Number(static_cast<long>(m_nLocLevel)), "");
        }
        return 1;
    }
    const int lowest = LowestMerchLevel();
    if (m_nMerchTreeId != -1 && m_nMerchLevel >= 1 && m_nMerchLevel <= lowest) {
        const auto level10 = static_cast<HL_TYPE>(lowest + 10);
        // All levels are cleared, as the old choice may have been on another field. With lowest 5,
        // moving from level 2 to level 3 must drop field 204 before 205 is added, or both would
        // restrict the result.
        for (int l = 1; l <= lowest; ++l) {
            RemoveFirstCondition(filter, AutomationMerchField(l, lowest), level10);
        }
        filter.AddFieldExpression(AutomationMerchField(m_nMerchLevel, lowest), level10,
                                  "= " + CSqlLiteral::Number(m_nMerchTreeId) + " ", "");
    }
    // The second test refuses levels outside 1 to 4, which have no field to state the condition
    // on.
    if (m_nLocId != -1 && AutomationLocField(m_nLocLevel)) {
        for (int l = 1; l <= 4; ++l)
            RemoveFirstCondition(filter, AutomationLocField(l), HL_STORE);
        filter.AddFieldExpression(AutomationLocField(m_nLocLevel), HL_STORE,
                                  "= " + CSqlLiteral::Number(m_nLocId) + " ", "");
    }
    return 1;
}

CBPTFilterDlg::CBPTFilterDlg(CSavedFilter* pSavedFilter, CDataTree* pMerchTree, CDataTree* pLocTree, HL_TYPE level,
                             CWnd* pParent)
    : CFilterDlg(IDD_CHOICE, pSavedFilter, pMerchTree, pLocTree, level, pParent)
{
}

CARVFilterDialog::CARVFilterDialog(CSavedFilter* pSavedFilter, CDataTree* pMerchTree, CDataTree* pLocTree,
                                   HL_TYPE level, int bLayoutResults, CWnd* pParent)
    : CFilterDlg(IDD_CHOICE, pSavedFilter, pMerchTree, pLocTree, level, pParent)
{
    // These are members of the base class, so they are set in the body. They must stand before the
    // dialog runs, because LowestMerchLevel and OnLocation depend on them.
    m_bAutomationFilter = 1;
    m_bLayoutResults = bLayoutResults;
}

BOOL CARVFilterDialog::OnInitDialog()
{
    // The lookup texts of the filter's coded fields, for the grid's choice lists.
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CGridCfg* pCfg = m_pSavedFilter ? m_pSavedFilter->GetGridCfg() : nullptr;
    // The conditions in the loop header skip it altogether when there is no application, filter or
    // grid configuration. Fields without a lookup are passed over.
    for (int i = 1; pApp && pCfg && i < pCfg->GetFieldCount(); ++i) {
        CFieldDef* pDef = pCfg->GetFieldDef(i);
        const CMapField* pField = pDef ? pApp->GetMapField(pDef->GetFieldId()) : nullptr;
        if (!pField || !pField->GetLookupFieldId())
            continue;
        LoadFieldLookup(*pDef, *pField);
    }
    // Called last, so that the lookups are loaded by the time the base class sets up the dialog.
    return CFilterDlg::OnInitDialog();
}

void CARVFilterDialog::OnClearFields()
{
    // Cleared whether or not the grid holds a value.
    if (m_pGrid)
        m_pGrid->ClearValues();
    // Marked here because the values were cleared directly in the grid. The base class then does
    // its own clearing.
    if (m_pSavedFilter)
        m_pSavedFilter->MarkAsDirty(1);
    CFilterDlg::OnClearFields();
}
