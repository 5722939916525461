/*
 * Edits a distribution package: an ordered list of views for each location level, kept in the
 * database. PopulatePrintViews reads the rows into m_levels, one set of parallel arrays per level,
 * and PopulatePrintviewsFromArray shows one level in the content list, where each row owns a heap
 * string with the entry's full data. PopulateArray goes the other way and has to run before the
 * list is emptied or the package is written. m_nShownLevel says which level the list holds, and
 * m_bDirty with m_bSaved decide whether the user is asked to save. SavePackage picks name and
 * owner, writes everything in one transaction and loads the result again.
 */
#include "dialogs/PrintPkg.h"

#include "PublishServices.h"
#include "dialogs/PackageContentDlg.h"
#include "tables/BookMarkRS.h"
#include "tables/ScopeFilter.h"

#include "ModelServices.h"
#include "QueryRows.h"

#include "CfgMgr.h"
#include "CfgSetSaveAsDlg.h"
#include "OwnerRights.h"
#include "SavedInfo.h"

#include "Hierarchy.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace {

const char kPkgSaveQuestion[] = "Do you want to save the changes?";
const char kPkgOtherOwner[] =
    "The name entered exists for a different user, choose a different name and save or cancel the operation !";
const char kStoreFloorPlan[] = "Store Floor Plan";
// Stands in the templateId array for a floor plan entry, which needs no template. Its numeric
// value is 0, like that of an empty id, so code has to compare the text before it treats 0 as no
// template chosen.
const char kNoTemplateMarker[] = "SFP";
// Resource id of the preference key. GetDefaultPrintSetName and OnPrintpkgDefault resolve it in
// the same way, with the same fallback, so that the row written is the row read.
const UINT kPkgDefaultKey = 7733;
const UINT kPkgSavePrompt = 8214;
const UINT kPkgNoTemplate = 10034;
const UINT kPkgSelectTemplate = 10035;
const UINT kPkgNoHeaderFooter = 10036;
// The key generator's code of packages, with entity 1 packages and 2 level rows.
const int kPkgKeyCode = 1006;
// Entries of this view type are treated apart: they are listed on level 7 alone, carry no
// header/footer set and are edited through the publish services.
const int kReportPageViewType = 14;

CString PkgString(UINT id, LPCTSTR lpszFallback = "")
{
    CString text;
    // A string that is absent and one that is present but empty both give the fallback.
    if (!text.LoadString(id) || text.IsEmpty())
        text = lpszFallback;
    return text;
}

CString PkgDecimal(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

// The five tab-separated fields of an entry data text.
std::vector<CString> SplitEntryData(const CString& data)
{
    // The order is type, template, header/footer, orientation, option. "Shelf\t\t\tP\t" splits
    // into "Shelf", "", "", "P" and "". A tab inside a name would shift the fields after it.
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int tab = data.Find('\t', start);
        if (tab < 0) {
            fields.push_back(data.Mid(start));
            break;
        }
        fields.push_back(data.Mid(start, tab - start));
        start = tab + 1;
    }
    // Callers index fields 0 to 4 without a test, so short or empty data is padded with empty
    // strings.
    fields.resize(5);
    return fields;
}

// Must keep the field order that ExtractStrings expects. The result is also compared as a whole to
// find out whether an edit changed anything.
CString JoinEntryData(const CString& type, const CString& templ, const CString& hf, const CString& orientation,
                      const CString& option)
{
    return type + "\t" + templ + "\t" + hf + "\t" + orientation + "\t" + option;
}

// Header/footer sets of view types, each asked once.
class CHFSetCache {
public:
    // The id of the set of the name among the view type's, or -1.
    CString IdOf(int viewType, const CString& name)
    {
        const auto& sets = SetsOf(viewType);
        auto it = sets.find(name);
        // "-1" is also what an entry without a header/footer set stores, so an unknown name is
        // saved as no set.
        return it == sets.end() ? CString("-1") : PkgDecimal(it->second);
    }
    // The name of the set of the id, or empty.
    CString NameOf(int viewType, long id)
    {
        for (const auto& [name, setId] : SetsOf(viewType))
            if (setId == id)
                return name;
        return CString();
    }

private:
    const std::map<CString, long>& SetsOf(int viewType)
    {
        auto it = m_sets.find(viewType);
        if (it != m_sets.end())
            return it->second;
        // The map entry is made before the sets are asked for, so a view type without sets is
        // remembered too. References to map elements stay valid when further view types are added.
        std::map<CString, long>& named = m_sets[viewType];
        CObList sets;
        CPrintPkg::GetHFSetsForViewType(viewType, sets);
        for (POSITION pos = sets.GetHeadPosition(); pos;) {
            auto* pInfo = static_cast<CSavedInfo*>(sets.GetNext(pos));
            // emplace leaves an existing key alone: the first set of a name met twice keeps its
            // id.
            named.emplace(pInfo->GetName(), pInfo->GetId());
            delete pInfo;
        }
        return named;
    }
    std::map<int, std::map<CString, long>> m_sets;
};

}  // namespace

// The eight arrays are parallel: index i describes the same entry in each, and the same index is
// its row in the content list. A new array has to be added here and in RemoveAt.
void CPrintPkg::CLevelState::RemoveAll()
{
    for (CStringArray* list : {&viewType, &typeName, &templateId, &templateName, &pageLayout, &printSegments, &hfName,
                               &hfId})
        list->RemoveAll();
}

void CPrintPkg::CLevelState::RemoveAt(INT_PTR i)
{
    for (CStringArray* list : {&viewType, &typeName, &templateId, &templateName, &pageLayout, &printSegments, &hfName,
                               &hfId})
        if (i < list->GetSize())
            list->RemoveAt(i);
}

BEGIN_MESSAGE_MAP(CPrintPkg, CDialog)
ON_WM_CLOSE()
ON_CBN_SELCHANGE(2000, OnSelchangePrintSetName)
ON_CBN_DROPDOWN(2000, OnDropdownPrintSetName)
ON_CBN_SELCHANGE(2002, OnSelchangeLevelType)
ON_CBN_DROPDOWN(2002, OnDropdownLevelType)
ON_BN_CLICKED(2009, OnPrintpkgDefault)
ON_BN_CLICKED(1022, OnLogonUsers)
ON_BN_CLICKED(1023, OnLogonGroups)
ON_BN_CLICKED(1024, OnLogonGlobals)
ON_LBN_DBLCLK(2006, OnDblclkContentType)
ON_LBN_SETFOCUS(2006, OnSetfocusContentType)
ON_BN_CLICKED(4011, OnPrintpkgAdd)
ON_LBN_DBLCLK(2007, OnDblclkContentView)
ON_LBN_SETFOCUS(2007, OnSetfocusContentView)
ON_LBN_SELCHANGE(2007, OnSelchangeContentView)
ON_BN_CLICKED(2016, OnPrintpkgEdit)
ON_BN_CLICKED(4014, OnPrintpkgRemove)
ON_BN_CLICKED(2012, OnPrintpkgSave)
ON_BN_CLICKED(1075, OnHelp)
ON_MESSAGE(WM_DRAGLIST_REORDERED, OnContentReordered)
END_MESSAGE_MAP()

CPrintPkg::CPrintPkg(CWnd* pParent) : CDialog(IDD, pParent), m_nLevelType(7), m_bDefault(0) {}

CPrintPkg::~CPrintPkg() = default;

void CPrintPkg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 2000, m_ctlName);
    DDX_Control(pDX, 2002, m_ctlLevel);
    DDX_Control(pDX, 2006, m_ctlTypes);
    DDX_Control(pDX, 2007, m_ctlContent);
}

// Null without model services. SavePackage tests for that before it starts to write.
CLorvantiDb* CPrintPkg::Db() const
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

// View type 0 uses configuration type 78 and view type 1 uses 75; others return 0, which callers
// take as having no header/footer sets. A nonzero type comes back even when no configuration
// manager is there, with the list left as it was. The caller deletes the objects put in the list.
CFGMGR_TYPES CPrintPkg::GetHFSetsForViewType(int nViewType, CObList& sets)
{
    CFGMGR_TYPES type = 0;
    if (nViewType == 0)
        type = 78;
    else if (nViewType == 1)
        type = 75;
    else
        return 0;
    CPublishServices* pServices = GetPublishServices();
    CCfgMgr* pCfgMgr = pServices ? pServices->GetCfgMgr() : nullptr;
    if (!pCfgMgr)
        return type;
    CWordArray compatible;
    pCfgMgr->GetCompatibleTypes(type, compatible);
    // Sets of compatible types are gathered into the same list, so a name can turn up more than
    // once.
    for (INT_PTR i = 0; i < compatible.GetSize(); ++i)
        pCfgMgr->GetSetInfoByType(compatible[i], sets, 7);
    return type;
}

BOOL CPrintPkg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // Levels from the store down to the planogram section, as the location hierarchy names them.
    CLocationHierarchy hierarchy;
    HL_TYPE level = static_cast<HL_TYPE>(3);
    CString name;
    // Levels 4 to 7 enter the combo box, each with its number as item data, which CurrentLevel
    // reads back.
    while (hierarchy.GetNext(level, name)) {
        if (level > 3 && level <= 7)
            m_ctlLevel.SetItemData(m_ctlLevel.AddString(name), static_cast<DWORD_PTR>(level));
    }

    // The boxes are disabled further down, but their checks still count: SavePackage reads them
    // through GetButtonState when it refills the name list.
    for (int id : {1022, 1023, 1024})
        CheckDlgButton(id, BST_CHECKED);
    m_bDirty = 0;
    m_bSaved = 0;
    m_strUserId = CTsyLogon::GetUserId();
    m_strGroupId = CTsyLogon::GetGroupId();

    const int baseUnit = LOWORD(::GetDialogBaseUnits());
    // With a base unit of 8 the stops are 45 * 8 / 4 = 90 and 154 * 8 / 4 = 308. OnPrintpkgEdit
    // derives its text limits from the same two values.
    m_nTab1 = 45 * baseUnit / 4;
    m_nTab2 = 154 * baseUnit / 4;
    int tabs[2] = {m_nTab1, m_nTab2};
    m_ctlContent.SetTabStops(2, tabs);

    // The passed level chooses the types read; the shown level, which types are listed.
    const bool withType12 = m_nLevelType <= 4;
    // withType12 has to be worked out before this line, because levels 1 to 3 become 7 here. A
    // passed level 2 therefore reads type 12 and still shows level 7.
    if (m_nLevelType >= 1 && m_nLevelType <= 3)
        m_nLevelType = 7;
    // The first level stays selected when no entry carries the passed one.
    m_ctlLevel.SetCurSel(0);
    for (int i = 0; i < m_ctlLevel.GetCount(); ++i)
        if (static_cast<int>(m_ctlLevel.GetItemData(i)) == m_nLevelType)
            m_ctlLevel.SetCurSel(i);
    // The level has to be selected before this, and before FillContentTypes, since both go by
    // CurrentLevel.
    m_nShownLevel = CurrentLevel();
    FillContentTypes(withType12);

    // Fills m_strDefaultName, which CheckDefault compares with the selected name below.
    GetDefaultPrintSetName();
    CString packageName;
    // Without a package id the name list and the content list stay empty.
    if (!m_strPrintsetId.IsEmpty()) {
        CString sql;
        sql.Format("select printsets_id, name from tsyapp.printsets where printsets_id = %ld",
                   std::atol(m_strPrintsetId));
        ForEachQueryRow(Db(), sql, 2, [&](const CStringArray& row) { packageName = row[1]; });
        m_ctlName.SetItemData(m_ctlName.AddString(packageName), static_cast<DWORD_PTR>(std::atol(m_strPrintsetId)));
        m_ctlName.SetCurSel(0);
        m_strNameText = packageName;
        PopulatePrintViews();
        PopulatePrintviewsFromArray(m_nShownLevel);
    }
    CheckDefault();
    m_ctlName.EnableWindow(FALSE);
    for (int id : {1022, 1023, 1024})
        GetDlgItem(id)->EnableWindow(FALSE);
    SetWindowText("Distribution Package : " + packageName);
    if (m_bDefault) {
        CheckDlgButton(2009, BST_CHECKED);
        GetDlgItem(2009)->EnableWindow(FALSE);
    }
    // Add, remove and edit start disabled; the focus and selection handlers enable them when there
    // is something to act on.
    for (int id : {4011, 4014, 2016})
        GetDlgItem(id)->EnableWindow(FALSE);
    return TRUE;
}

// Gives the level chosen in the combo box. While the user changes level this is already the new
// one, whereas m_nShownLevel is still the level whose entries fill the list.
int CPrintPkg::CurrentLevel() const
{
    const int selected = m_ctlLevel.GetCurSel();
    return selected == CB_ERR ? m_nLevelType : static_cast<int>(m_ctlLevel.GetItemData(selected));
}

void CPrintPkg::FillContentTypes(bool bWithType12)
{
    m_ctlTypes.ResetContent();
    // m_astrTypeViewTypes runs parallel to the type list, and OnPrintpkgAdd reads it by list
    // index, so both are emptied and filled together.
    m_astrTypeViewTypes.RemoveAll();
    CString sql = "select mod_type_lkup_id, mod_type_name, viewtype_id from tsyapp.mod_type_lkup where viewtype_id <> -1";
    if (!bWithType12)
        sql += " and mod_type_lkup_id <> 12";
    sql += " order by mod_type_lkup_id";
    ForEachQueryRow(Db(), sql, 3, [&](const CStringArray& row) { ListContentType(row[0], row[1], row[2]); });
}

void CPrintPkg::ListContentType(const CString& id, const CString& name, const CString& viewType)
{
    const int level = CurrentLevel();
    // Type 9 is offered on levels 4 and 7, and other types with the report page view type on level
    // 7 alone. On level 5 both are left out. Leaving before AddString keeps list and array in
    // step.
    if (std::atol(id) == 9) {
        if (level != 4 && level != 7)
            return;
    } else if (std::atol(viewType) == kReportPageViewType && level != 7) {
        return;
    }
    m_ctlTypes.AddString(name);
    m_astrTypeViewTypes.Add(viewType);
}

// Each row owns a heap copy of its data. Whoever deletes a row must delete the string first, as
// OnPrintpkgEdit, OnPrintpkgRemove and ReleaseEntries do. InsertString does not sort, so the print
// order holds; -1 appends.
void CPrintPkg::AddEntry(int nAt, const CString& display, const CString& data)
{
    const int index = m_ctlContent.InsertString(nAt, display);
    m_ctlContent.SetItemData(index, reinterpret_cast<DWORD_PTR>(new CString(data)));
}

// The item data holds the only pointers to these strings, so this has to run while the list window
// still exists. A second call finds an empty list and does nothing.
void CPrintPkg::ReleaseEntries()
{
    if (!m_ctlContent.GetSafeHwnd())
        return;
    for (int i = 0; i < m_ctlContent.GetCount(); ++i)
        delete reinterpret_cast<CString*>(m_ctlContent.GetItemData(i));
    m_ctlContent.ResetContent();
}

// Splits an entry into the shared working members. PopulateArray overwrites them for each row it
// reads, so a caller that needs a certain entry has to extract it again afterwards.
void CPrintPkg::ExtractStrings(const CString& data)
{
    const std::vector<CString> fields = SplitEntryData(data);
    m_strTypeName = fields[0];
    m_strTemplateName = fields[1];
    m_strHFName = fields[2];
    m_strOrientation = fields[3];
    m_strOption = fields[4];
}

void CPrintPkg::Populateothers(const CString& pageLayout, const CString& printSegments)
{
    // An empty value must not reach atol, which would give 0 and so turn "not set" into portrait
    // or "Section".
    const long layout = pageLayout.IsEmpty() ? -1 : std::atol(pageLayout);
    // "1" and "2" become "L" and "Both". The values that PopulateArray stores for not set, 2 for
    // the layout and 3 for the option, fall through to empty text.
    m_strOrientation = layout == 0 ? "P" : layout == 1 ? "L" : "";
    const long option = printSegments.IsEmpty() ? -1 : std::atol(printSegments);
    m_strOption = option == 0 ? "Section" : option == 1 ? "Segment" : option == 2 ? "Both" : "";
}

void CPrintPkg::PopulateArray()
{
    // Goes by the shown level, not by the combo box: during a level change the list still holds
    // the entries of the level being left.
    const int level = m_nShownLevel;
    CLevelState& state = m_levels[level];
    m_strTypeName.Empty();
    m_strTemplateName.Empty();
    m_strHFName.Empty();
    m_strOrientation.Empty();
    m_strOption.Empty();
    // The arrays are rebuilt from nothing, which also takes over the row order after a drag. Each
    // pass below adds one element to all eight.
    state.RemoveAll();
    // Each name is looked up once per pass.
    std::map<CString, CString> viewTypes;
    std::map<CString, std::map<CString, CString>> templates;
    CHFSetCache hfSets;
    for (int i = 0; i < m_ctlContent.GetCount(); ++i) {
        const auto* pData = reinterpret_cast<const CString*>(m_ctlContent.GetItemData(i));
        ExtractStrings(pData ? *pData : CString());
        auto type = viewTypes.find(m_strTypeName);
        if (type == viewTypes.end()) {
            CString found;
            bool first = true;
            ForEachQueryRow(Db(),
                            "select viewtype_id from tsyapp.mod_type_lkup where mod_type_name = " +
                                CSqlLiteral::Text(m_strTypeName) + " order by mod_type_lkup_id",
                            1, [&](const CStringArray& row) {
                                // Several types may share a name; the ordering makes the one with
                                // the lowest id win.
                                if (first)
                                    found = row[0];
                                first = false;
                            });
            type = viewTypes.emplace(m_strTypeName, found).first;
        }
        state.viewType.Add(type->second);
        state.typeName.Add(m_strTypeName);
        if (!m_strTemplateName.IsEmpty()) {
            state.templateId.Add(TemplateIdOf(templates, type->second, m_strTemplateName));
            state.templateName.Add(m_strTemplateName);
        } else {
            // A floor plan without a template gets the marker and may be saved. Other types keep
            // an empty id, which ChkPkgTemplate refuses.
            state.templateId.Add(m_strTypeName == kStoreFloorPlan ? kNoTemplateMarker : "");
            state.templateName.Add("");
        }
        // Report pages carry no header/footer set: stored as 0.
        const int viewType = std::atoi(type->second);
        state.hfName.Add(viewType == kReportPageViewType ? CString() : m_strHFName);
        // Three cases: a report page stores an empty id, an entry without a set "-1", and a named
        // set its id, or "-1" if the name is not known for the view type.
        state.hfId.Add(viewType == kReportPageViewType ? CString()
                       : m_strHFName.IsEmpty()          ? CString("-1")
                                                        : hfSets.IdOf(viewType, m_strHFName));
        // Reverses Populateothers: "P" with "Both" is stored as "0" and "2", and empty texts as
        // "2" and "3".
        state.pageLayout.Add(m_strOrientation == "P" ? "0" : m_strOrientation == "L" ? "1" : "2");
        state.printSegments.Add(m_strOption == "Section" ? "0"
                                : m_strOption == "Segment" ? "1"
                                : m_strOption == "Both"    ? "2"
                                                           : "3");
    }
}

// Works through a cache that lives for one PopulateArray pass, so entries of the same view type
// share one query. Returns an empty id when no template has the name.
CString CPrintPkg::TemplateIdOf(std::map<CString, std::map<CString, CString>>& templates, const CString& viewType,
                               const CString& name) const
{
    // The templates the content dialog offers for the view type and level, a name met twice
    // keeping the last id: the one picked there, never another user's of the same name.
    auto offered = templates.find(viewType);
    if (offered == templates.end()) {
        offered = templates.emplace(viewType, std::map<CString, CString>()).first;
        // Uses the same query as the content dialog, with the shown level and the logon ids, so
        // both see the same templates.
        CBookMarkRS marks(Db());
        marks.Open(CRecordset::snapshot, CBookMarkRS::ByViewTypeSql(std::atol(viewType), m_nShownLevel,
                                                                     std::atol(m_strUserId), std::atol(m_strGroupId)));
        for (; !marks.IsEOF(); marks.MoveNext())
            offered->second[marks.m_MARK_NAME] = marks.m_BOOKMARK_ID;
        marks.Close();
    }
    auto found = offered->second.find(name);
    if (found != offered->second.end())
        return found->second;
    // A name typed in the content dialog: the first template of that name.
    CString first;
    ForEachQueryRow(Db(), CBookMarkRS::ByNameSql(name), 1, [&](const CStringArray& row) {
        if (first.IsEmpty())
            first = row[0];
    });
    // The result is remembered even when empty, so a name without a template is searched for once
    // per pass.
    offered->second[name] = first;
    return first;
}

void CPrintPkg::PopulatePrintViews()
{
    // Levels that have no row for this package would otherwise keep the entries of the package
    // shown before.
    for (CLevelState& state : m_levels)
        state.RemoveAll();
    // Every level in one statement: each level row of the package with its views in print
    // order, each view with its content type (the first of its view type) and its template's
    // name. A level with more than one row takes its last, as a level read alone would.
    CString sql;
    // The row indexes below follow this column order. mod_type_lkup_id in printviews holds a view
    // type id, as SaveFromArray writes it, hence the join on viewtype_id. The lateral part yields
    // at most one type, because a plain join would repeat a view whose view type has two. The left
    // joins keep levels without views and views whose template is gone.
    sql.Format("select l.level_type, l.printlvls_id, t.viewtype_id, t.mod_type_name, v.bookmark_id, b.mark_name,"
               " v.page_layout, v.print_segments, v.oversets_id, v.view_seq from tsyapp.printlvls l"
               " left join tsyapp.printviews v on v.printsets_id = l.printsets_id and v.printlvls_id = l.printlvls_id"
               " left join lateral (select viewtype_id, mod_type_name from tsyapp.mod_type_lkup m"
               " where m.viewtype_id = v.mod_type_lkup_id order by m.mod_type_lkup_id limit 1) t on true"
               " left join tsyapp.bookmark b on b.bookmark_id = v.bookmark_id"
               " where l.printsets_id = %ld order by l.level_type, l.printlvls_id, v.view_seq",
               std::atol(m_strPrintsetId));
    CHFSetCache hfSets;
    std::map<int, CString> levelIds;
    ForEachQueryRow(Db(), sql, 10, [&](const CStringArray& row) {
        const int level = std::atoi(row[0]);
        // The level is used as an index into m_levels, so a value outside 1 to kLevelCount has to
        // be dropped.
        if (level < 1 || level > kLevelCount)
            return;
        CLevelState& state = m_levels[level];
        CString& levelId = levelIds[level];
        // A new level row discards what an earlier row of the same level brought. If level 5 has
        // rows 10 and 12, the views of 10 are collected and then dropped when 12 begins, even if
        // 12 has no views.
        if (levelId != row[1]) {
            state.RemoveAll();
            levelId = row[1];
        }
        m_strPrintlvlsId = row[1];
        if (row[9].IsEmpty())
            return;   // a level row without views
        const int viewType = std::atoi(row[2]);
        state.viewType.Add(row[2]);
        state.typeName.Add(row[3]);
        // A floor plan entry is stored without template: it keeps its marker on every level.
        state.templateId.Add(std::atol(row[4]) == 0 && row[3] == kStoreFloorPlan ? CString(kNoTemplateMarker) : row[4]);
        state.templateName.Add(row[5]);
        state.pageLayout.Add(row[6]);
        state.printSegments.Add(row[7]);
        // A stored set that its view type no longer offers gives no name, and the entry then
        // counts as having none, with id "-1".
        const CString hfName = row[8].IsEmpty() ? CString() : hfSets.NameOf(viewType, std::atol(row[8]));
        state.hfName.Add(hfName);
        state.hfId.Add(viewType == kReportPageViewType ? CString() : hfName.IsEmpty() ? CString("-1") : row[8]);
    });
}

// Appends without clearing, so the caller empties the list first. It also makes nLevel the shown
// level, which redirects later PopulateArray calls; a level being left must therefore have been
// stored before.
void CPrintPkg::PopulatePrintviewsFromArray(int nLevel)
{
    m_nShownLevel = nLevel;
    const CLevelState& state = m_levels[nLevel];
    m_ctlContent.SetRedraw(FALSE);
    for (INT_PTR i = 0; i < state.GetSize(); ++i) {
        Populateothers(state.pageLayout[i], state.printSegments[i]);
        const CString display = state.typeName[i] + "\t" + state.templateName[i];
        // Entries are appended in array order, so a list index is also the index into the level's
        // arrays.
        AddEntry(-1, display,
                 JoinEntryData(state.typeName[i], state.templateName[i], state.hfName[i], m_strOrientation, m_strOption));
    }
    m_ctlContent.SetRedraw(TRUE);
}

int CPrintPkg::GetButtonState() const
{
    return ScopeCode(IsDlgButtonChecked(1022) == BST_CHECKED, IsDlgButtonChecked(1023) == BST_CHECKED,
                     IsDlgButtonChecked(1024) == BST_CHECKED);
}

CString CPrintPkg::SetFilter(int nCode) const { return ScopeCondition(nCode, ""); }

CString CPrintPkg::SelectedName() const
{
    const int selected = m_ctlName.GetCurSel();
    CString name;
    if (selected != CB_ERR)
        m_ctlName.GetLBText(selected, name);
    return name;
}

void CPrintPkg::SelectNameByPrefix(const CString& name)
{
    // SelectString accepts an entry that merely begins with the name and ignores case, so "Spring"
    // may select "Spring Sale".
    if (m_ctlName.SelectString(-1, name) == CB_ERR && m_ctlName.GetCount() > 0)
        m_ctlName.SetCurSel(0);
}

void CPrintPkg::PopulatePrintsetCombo(int nCode)
{
    // The selection is noted before the list is emptied and then restored by id, else by name,
    // else from the user's default, else to the first entry. The id comes first because owners may
    // use the same name.
    const CString before = SelectedName();
    const int beforeIndex = m_ctlName.GetCurSel();
    const long beforeId = beforeIndex == CB_ERR ? -1 : static_cast<long>(m_ctlName.GetItemData(beforeIndex));
    m_ctlName.ResetContent();
    ForEachQueryRow(Db(),
                    "select printsets_id, name from tsyapp.printsets where " + SetFilter(nCode) +
                        " order by name, printsets_id",
                    2, [&](const CStringArray& row) {
                        m_ctlName.SetItemData(m_ctlName.AddString(row[1]), static_cast<DWORD_PTR>(std::atol(row[0])));
                    });
    for (int i = 0; i < m_ctlName.GetCount(); ++i)
        if (static_cast<long>(m_ctlName.GetItemData(i)) == beforeId && beforeId >= 0) {
            m_ctlName.SetCurSel(i);
            return;
        }
    for (int i = 0; i < m_ctlName.GetCount(); ++i) {
        CString name;
        m_ctlName.GetLBText(i, name);
        if (!before.IsEmpty() && name == before) {
            m_ctlName.SetCurSel(i);
            return;
        }
    }
    // Setting the selection from code sends no change message, so a caller that wants the package
    // loaded has to do it itself.
    GetDefaultPrintSetName();
    if (!m_strDefaultName.IsEmpty())
        SelectNameByPrefix(m_strDefaultName);
    else if (m_ctlName.GetCount() > 0)
        m_ctlName.SetCurSel(0);
}

// Without a stored preference m_strDefaultName keeps the value it had.
void CPrintPkg::GetDefaultPrintSetName()
{
    CString sql;
    sql.Format("select value_1 from tsyapp.userpref where key_1 = %s and tsy_user_id = %ld",
               CSqlLiteral::Text(PkgString(kPkgDefaultKey, "PRINT_SET_NAME")).GetString(), std::atol(m_strUserId));
    ForEachQueryRow(Db(), sql, 1, [&](const CStringArray& row) { m_strDefaultName = row[0]; });
}

// The box is enabled just while another package is selected, so a default can be replaced here but
// not unticked. The comparison is by name, not by id.
void CPrintPkg::CheckDefault()
{
    const bool isDefault = !SelectedName().IsEmpty() && SelectedName() == m_strDefaultName;
    CheckDlgButton(2009, isDefault ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(2009)->EnableWindow(!isDefault);
}

// True if the user's flag in the given column is 'Y' and the user owns at least one package. The
// column name goes into the statement as it stands, so it has to be a constant of the code, as
// with both callers.
bool CPrintPkg::UserHasConfigRight(LPCTSTR lpszColumn) const
{
    CString sql;
    sql.Format("select u.tsy_user_id from tsyapp.tsy_user u where u.tsy_user_id = %ld and u.%s = 'Y' and exists"
               " (select 1 from tsyapp.printsets p where p.tsy_user_id = u.tsy_user_id)",
               std::atol(m_strUserId), lpszColumn);
    bool found = false;
    ForEachQueryRow(Db(), sql, 1, [&](const CStringArray&) { found = true; });
    return found;
}

void CPrintPkg::SetWindowTitleOnPrivelage(const CString& name)
{
    CString title = "Distribution Package : " + name;
    // The search starts at index 1: "Spring Global" matches at 7, while a name that begins with
    // the word does not. The mark is for display; the right to write is checked in SavePackage.
    if (name.Find("Global", 1) > 0 && !UserHasConfigRight("global_config"))
        title += " [ReadOnly]";
    CString sql;
    sql.Format("select group_name from tsyapp.tsy_group where tsy_group_id = %ld", std::atol(m_strGroupId));
    CString group;
    ForEachQueryRow(Db(), sql, 1, [&](const CStringArray& row) { group = row[0]; });
    // Padding at the end of a stored group name would keep it from being found inside the package
    // name.
    group.TrimRight();
    if (!group.IsEmpty() && name.Find(group, 1) > 0 && !UserHasConfigRight("group_config"))
        title += " [ReadOnly]";
    SetWindowText(title);
}

// Replaces the arrays of all levels and the list with what the database holds for the selected
// package. Unsaved changes are lost, so OnSelchangePrintSetName asks about them first.
void CPrintPkg::LoadPackage()
{
    const int selected = m_ctlName.GetCurSel();
    if (selected == CB_ERR)
        return;
    const CString name = SelectedName();
    SetWindowTitleOnPrivelage(name);
    // The entry's own package: names repeat across owners.
    m_strPrintsetId = PkgDecimal(static_cast<long>(m_ctlName.GetItemData(selected)));
    m_strNameText = name;
    // The old row strings are freed before the arrays and the list are filled for the new package.
    ReleaseEntries();
    PopulatePrintViews();
    PopulatePrintviewsFromArray(CurrentLevel());
    CheckDefault();
}

void CPrintPkg::OnSelchangePrintSetName()
{
    if (m_ctlName.GetCurSel() == CB_ERR)
        return;
    if (m_bDirty && !m_bSaved) {
        const int answer = AfxMessageBox(kPkgSaveQuestion, MB_YESNOCANCEL);
        // keep means that the package being edited stays: the user cancelled, or chose to save and
        // the save did not complete.
        bool keep = answer == IDCANCEL;
        if (answer == IDYES) {
            const CString chosen = SelectedName();
            const int chosenIndex = m_ctlName.GetCurSel();
            // The save reloads what it saved; the chosen package is then loaded.
            keep = !SavePackage();
            if (!keep) {
                for (int i = 0; i < m_ctlName.GetCount(); ++i) {
                    CString entry;
                    m_ctlName.GetLBText(i, entry);
                    if (entry == chosen && i == chosenIndex)
                        m_ctlName.SetCurSel(i);
                }
            }
        } else if (answer == IDNO) {
            // Clearing the flags gives up the changes, and LoadPackage below then overwrites them.
            m_bDirty = 0;
            m_bSaved = 0;
        }
        if (keep) {
            // The combo box already shows the new choice, so the selection goes back to the
            // package whose entries are still held. The list is refilled from the arrays, not from
            // the database, which keeps unsaved entries.
            for (int i = 0; i < m_ctlName.GetCount(); ++i)
                if (static_cast<long>(m_ctlName.GetItemData(i)) == std::atol(m_strPrintsetId))
                    m_ctlName.SetCurSel(i);
            ReleaseEntries();
            PopulatePrintviewsFromArray(m_nShownLevel);
            return;
        }
    }
    LoadPackage();
}

void CPrintPkg::OnDropdownPrintSetName() { PopulatePrintsetCombo(GetButtonState()); }

// Stores the list before a level is picked. OnSelchangeLevelType does so again, because the level
// can also change by keyboard without the list dropping down; a repeat writes the same level.
void CPrintPkg::OnDropdownLevelType() { PopulateArray(); }

void CPrintPkg::OnSelchangeLevelType()
{
    // Order matters: entries are stored under the old level, then freed, then replaced. Going from
    // level 7 to 4, PopulateArray still fills m_levels[7], because m_nShownLevel changes only in
    // PopulatePrintviewsFromArray.
    PopulateArray();
    ReleaseEntries();
    const int level = CurrentLevel();
    FillContentTypes(level == 4);
    PopulatePrintviewsFromArray(level);
    SelchangeContentViewEnableButtons();
}

// Takes effect at once, apart from saving the package: it writes the preference and leaves the
// changed flags alone.
void CPrintPkg::OnPrintpkgDefault()
{
    const CString name = SelectedName();
    const CString key = PkgString(kPkgDefaultKey, "PRINT_SET_NAME");
    CString sql;
    sql.Format("select value_1 from tsyapp.userpref where tsy_user_id = %ld and key_1 = %s", std::atol(m_strUserId),
               CSqlLiteral::Text(key).GetString());
    // Looks for an existing row first, so that a user with a default gets it updated and not a
    // second row for the same key.
    bool found = false;
    ForEachQueryRow(Db(), sql, 1, [&](const CStringArray&) { found = true; });
    if (found)
        sql.Format("update tsyapp.userpref set value_1 = %s where tsy_user_id = %ld and key_1 = %s",
                   CSqlLiteral::Text(name).GetString(), std::atol(m_strUserId), CSqlLiteral::Text(key).GetString());
    else
        sql.Format("insert into tsyapp.userpref (tsy_user_id, key_1, value_1) values (%ld, %s, %s)",
                   std::atol(m_strUserId), CSqlLiteral::Text(key).GetString(), CSqlLiteral::Text(name).GetString());
    Db()->ExecuteSQL(sql);
    m_strDefaultName = name;
    CheckDlgButton(2009, BST_CHECKED);
    GetDlgItem(2009)->EnableWindow(FALSE);
    m_bDefault = 1;
    CPreference::WriteSetting(key, name);
}

void CPrintPkg::OnLogonUsers()
{
    // Refilling the combo box sends no change message, so the selection handler is called
    // directly. The three boxes can share this code because GetButtonState reads all of them.
    PopulatePrintsetCombo(GetButtonState());
    OnSelchangePrintSetName();
}

void CPrintPkg::OnLogonGroups() { OnLogonUsers(); }

void CPrintPkg::OnLogonGlobals() { OnLogonUsers(); }

void CPrintPkg::OnDblclkContentType() { OnPrintpkgAdd(); }

// Adding works on the selection in the type list, so the button follows the focus: on when this
// list takes it, off when the content list does.
void CPrintPkg::OnSetfocusContentType() { GetDlgItem(4011)->EnableWindow(TRUE); }

void CPrintPkg::OnSetfocusContentView() { GetDlgItem(4011)->EnableWindow(FALSE); }

// Both flags change together, since the save question appears only when m_bDirty is set and
// m_bSaved is not.
void CPrintPkg::MarkChanged()
{
    m_bDirty = 1;
    m_bSaved = 0;
}

void CPrintPkg::OnPrintpkgAdd()
{
    CLevelState& state = m_levels[m_nShownLevel];
    int last = -1;
    bool floorPlan = false;
    for (int i = 0; i < m_ctlTypes.GetCount(); ++i) {
        if (m_ctlTypes.GetSel(i) <= 0)
            continue;
        CString name;
        m_ctlTypes.GetText(i, name);
        // A new entry starts in portrait without a template. Apart from a floor plan it has to be
        // edited before the package can be saved.
        AddEntry(-1, name + "\t", JoinEntryData(name, "", "", "P", ""));
        last = m_ctlContent.GetCount() - 1;
        state.viewType.Add(i < m_astrTypeViewTypes.GetSize() ? m_astrTypeViewTypes[i] : CString());
        state.typeName.Add(name);
        // These five, with viewType, typeName and hfId, make up the eight parallel arrays; each
        // must grow by one for every row added.
        for (CStringArray* list : {&state.templateId, &state.templateName, &state.pageLayout, &state.printSegments,
                                   &state.hfName})
            list->Add("");
        state.hfId.Add("-1");
        floorPlan = floorPlan || name == kStoreFloorPlan;
    }
    if (last < 0)
        return;
    // Rebuilding the arrays gives the new floor plan entry its marker in place of the empty
    // template id stored above.
    if (floorPlan)
        PopulateArray();
    MarkChanged();
    m_strNameText = SelectedName();
    m_ctlTypes.SelItemRange(FALSE, 0, m_ctlTypes.GetCount() - 1);
    // Moving the focus also disables the add button, through OnSetfocusContentView.
    m_ctlContent.SetFocus();
    m_ctlContent.SelItemRange(FALSE, 0, m_ctlContent.GetCount() - 1);
    // Only the last added row ends up selected, ready for editing. Selecting from code sends no
    // message, so the buttons are updated by hand.
    m_ctlContent.SetSel(last, TRUE);
    m_ctlContent.SetCaretIndex(last);
    SelchangeContentViewEnableButtons();
}

void CPrintPkg::OnDblclkContentView()
{
    const int current = m_ctlContent.GetCaretIndex();
    if (current >= 0 && current < m_ctlContent.GetCount())
        ExtractStrings(*reinterpret_cast<const CString*>(m_ctlContent.GetItemData(current)));
    // The button's state stands for the edit conditions, so a double click cannot open an entry
    // that the button refuses.
    if (GetDlgItem(2016)->IsWindowEnabled())
        OnPrintpkgEdit();
}

void CPrintPkg::OnSelchangeContentView()
{
    if (m_ctlContent.GetSelCount() > 0) {
        const int current = m_ctlContent.GetCaretIndex();
        if (current >= 0 && current < m_ctlContent.GetCount())
            ExtractStrings(*reinterpret_cast<const CString*>(m_ctlContent.GetItemData(current)));
    }
    SelchangeContentViewEnableButtons();
}

LRESULT CPrintPkg::OnContentReordered(WPARAM, LPARAM)
{
    // The shown list is the truth for the shown level; a reorder sets neither flag.
    PopulateArray();
    // The buttons are judged by the array entry at the selected index, so the arrays have to match
    // the new order first.
    SelchangeContentViewEnableButtons();
    return 0;
}

// Also false when the user may not edit report pages, which keeps the edit button off in that
// case.
bool CPrintPkg::ReportPageExists(const CString& name) const
{
    CPublishServices* pServices = GetPublishServices();
    if (!pServices || !pServices->CanEditReportPages())
        return false;
    CStringArray names;
    pServices->GetReportPageNames(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i] == name)
            return true;
    return false;
}

void CPrintPkg::SelchangeContentViewEnableButtons()
{
    const int selected = m_ctlContent.GetSelCount();
    GetDlgItem(4014)->EnableWindow(selected >= 1);
    // Removing accepts several rows, editing exactly one. A report page entry must also name a
    // page that exists; its name is kept in the template field.
    bool edit = selected == 1;
    if (edit) {
        int index = -1;
        m_ctlContent.GetSelItems(1, &index);
        const CLevelState& state = m_levels[m_nShownLevel];
        if (index >= 0 && index < state.GetSize() && std::atoi(state.viewType[index]) == kReportPageViewType) {
            const std::vector<CString> fields =
                SplitEntryData(*reinterpret_cast<const CString*>(m_ctlContent.GetItemData(index)));
            edit = ReportPageExists(fields[1]);
        }
    }
    GetDlgItem(2016)->EnableWindow(edit);
}

// Drops characters from the end until the text is narrower than the limit. The loop also ends at
// empty text, so a limit of zero or less gives an empty string.
CString CPrintPkg::FitText(CDC& dc, CString text, int nLimit) const
{
    while (!text.IsEmpty() && dc.GetTextExtent(text).cx >= nLimit)
        text = text.Left(text.GetLength() - 1);
    return text;
}

void CPrintPkg::OnPrintpkgEdit()
{
    if (m_ctlContent.GetSelCount() != 1)
        return;
    // Brings the arrays in line with the list before they are read by index. It overwrites the
    // working members, hence the ExtractStrings call below.
    PopulateArray();
    int index = -1;
    m_ctlContent.GetSelItems(1, &index);
    CLevelState& state = m_levels[m_nShownLevel];
    if (index < 0 || index >= state.GetSize())
        return;
    // A copy is needed, because the row's own string is deleted before the comparison at the end.
    const CString oldData = *reinterpret_cast<const CString*>(m_ctlContent.GetItemData(index));
    ExtractStrings(oldData);
    const int viewType = std::atoi(state.viewType[index]);

    CString templateId, templateName, hfName, hfId;
    int orientation = 0, option = 0;
    bool accepted = false;
    if (viewType == kReportPageViewType) {
        CPublishServices* pServices = GetPublishServices();
        CReportPageChoice choice;
        choice.strReportName = m_strTemplateName;
        // The report page dialog counts orientation from 1 where the stored layout counts from 0:
        // "L" goes in as 2 and comes back as 2 - 1 = 1. No orientation goes in as 0.
        choice.nOrientation = m_strOrientation == "P" ? 1 : m_strOrientation == "L" ? 2 : 0;
        choice.nPrintOption = m_strOption == "Section" ? 0 : m_strOption == "Segment" ? 1 : m_strOption == "Both" ? 2 : -1;
        accepted = pServices && pServices->CanEditReportPages() && pServices->EditReportPage(this, choice);
        if (accepted) {
            orientation = choice.nOrientation - 1;
            option = choice.nPrintOption;
            templateId = PkgDecimal(choice.lReportId);
            templateName = choice.strReportName;
        }
    } else {
        CPackageContentDlg content(nullptr);
        content.m_strViewType = state.viewType[index];
        content.m_nLevelType = m_nShownLevel;
        content.m_strCurTemplate = m_strTemplateName.IsEmpty() ? PkgString(kPkgNoTemplate) : m_strTemplateName;
        content.m_strTemplate = content.m_strCurTemplate;
        content.m_strHFSet = m_strHFName;
        content.m_strHFSetId = state.hfId[index];
        content.m_nOrientation = m_strOrientation == "L" ? 1 : 0;
        // Below the section level no option applies: the dialog then returns -1, Populateothers
        // makes that empty text, and PopulateArray later stores "3".
        content.m_nPrintOption = m_strOption == "Segment" ? 1 : m_strOption == "Both" ? 2 : 0;
        accepted = content.DoModal() == IDOK;
        if (accepted) {
            orientation = content.m_nOrientation;
            option = content.m_nPrintOption;
            // This id is empty when the user kept the template without picking it again.
            // SavePackage runs PopulateArray first, which finds the id from the name.
            templateId = content.m_strTemplateId;
            templateName = content.m_strTemplate;
            hfName = content.m_strHFSet;
            hfId = content.m_strHFSetId;
        }
    }
    if (accepted) {
        // The list cannot change a row's text in place, so the row is deleted with its string and
        // inserted again at the same index.
        delete reinterpret_cast<CString*>(m_ctlContent.GetItemData(index));
        m_ctlContent.DeleteString(index);
        const CString typeName = m_strTypeName;
        state.templateId[index] = templateId;
        state.templateName[index] = templateName;
        state.hfName[index] = hfName;
        state.hfId[index] = hfId;
        state.pageLayout[index] = PkgDecimal(orientation);
        state.printSegments[index] = PkgDecimal(option);
        Populateothers(state.pageLayout[index], state.printSegments[index]);

        CClientDC dc(this);
        // The width has to be measured in the list's own font; the old font goes back before the
        // device context is released.
        CFont* pOld = dc.SelectObject(m_ctlContent.GetFont());
        // With stops at 90 and 308 the limits are 2 * 90 - 10 = 170 and 2 * (308 - 90 - 1) = 434.
        // Only the shown text is cut: the entry data keeps full names, because ids are looked up
        // from them.
        const CString shownType = FitText(dc, typeName, 2 * m_nTab1 - 10);
        const CString shownTemplate = FitText(dc, templateName, 2 * (m_nTab2 - m_nTab1 - 1));
        dc.SelectObject(pOld);
        // The dialog returns its "no header/footer" text as a name. Storing it as empty lets
        // PopulateArray write "-1" without searching for it.
        const CString newData = JoinEntryData(typeName, templateName, hfName == PkgString(kPkgNoHeaderFooter) ? "" : hfName,
                                              m_strOrientation, m_strOption);
        AddEntry(index, shownType + "\t" + shownTemplate, newData);
        // Confirming the dialog without a change leaves the package unmarked.
        if (newData != oldData)
            MarkChanged();
    }
    m_ctlContent.SetFocus();
    m_ctlContent.SelItemRange(FALSE, 0, m_ctlContent.GetCount() - 1);
    m_ctlContent.SetSel(index, TRUE);
    m_ctlContent.SetCaretIndex(index);
    m_strNameText = SelectedName();
    SelchangeContentViewEnableButtons();
}

void CPrintPkg::OnPrintpkgRemove()
{
    CLevelState& state = m_levels[m_nShownLevel];
    // Takes the first selected row each time, because a deletion moves the rows behind it. With
    // rows 1 and 3 selected, row 1 goes and the old row 3 is then found at 2. List and arrays drop
    // the same index.
    while (m_ctlContent.GetSelCount() > 0) {
        int index = -1;
        m_ctlContent.GetSelItems(1, &index);
        if (index < 0)
            break;
        delete reinterpret_cast<CString*>(m_ctlContent.GetItemData(index));
        m_ctlContent.DeleteString(index);
        state.RemoveAt(index);
        MarkChanged();
    }
    if (m_ctlContent.GetCount() > 0)
        m_ctlContent.SetSel(0, TRUE);
    m_ctlContent.SetFocus();
    SelchangeContentViewEnableButtons();
}

// Looks at every level, not just the shown one, and stops at the first entry without a template.
// An empty id and "0" both count as none; the floor plan marker does not.
bool CPrintPkg::ChkPkgTemplate() const
{
    for (int l = 1; l <= kLevelCount; ++l) {
        const CStringArray& ids = m_levels[l].templateId;
        for (INT_PTR i = 0; i < ids.GetSize(); ++i)
            if (std::atol(ids[i]) == 0 && ids[i] != kNoTemplateMarker) {
                AfxMessageBox(PkgString(kPkgSelectTemplate, "Please select a package template."), MB_OK);
                return false;
            }
    }
    return true;
}

// Replaces the stored views with the arrays. It expects PopulateArray to have run and SavePackage
// to have opened the transaction; a failing statement throws to the handler there.
bool CPrintPkg::SaveFromArray(long lPrintsetId)
{
    CLorvantiDb* pDb = Db();
    // The package's level rows (a level without one writes its views with level row 0).
    std::map<int, long> levelIds;
    CString sql;
    sql.Format("select level_type, printlvls_id from tsyapp.printlvls where printsets_id = %ld order by printlvls_id",
               lPrintsetId);
    // If a level has several rows the highest id wins, the same row that PopulatePrintViews reads.
    ForEachQueryRow(pDb, sql, 2, [&](const CStringArray& row) { levelIds[std::atoi(row[0])] = std::atol(row[1]); });
    CString replaced, values;
    for (int l = 1; l <= kLevelCount; ++l) {
        const CLevelState& state = m_levels[l];
        // An empty level is skipped only when nothing changed. After a change it goes into the
        // delete list, so that views removed by the user disappear from the database.
        if (state.GetSize() == 0 && !m_bDirty)
            continue;
        const long levelId = levelIds.count(l) ? levelIds[l] : 0;
        replaced += (replaced.IsEmpty() ? "" : ", ") + PkgDecimal(levelId);
        for (INT_PTR j = 0; j < state.GetSize(); ++j) {
            const bool floorPlan = state.templateId[j] == kNoTemplateMarker;
            // Ids of zero or less are not written, apart from the floor plan marker, which is
            // stored as template 0.
            if (!floorPlan && std::atol(state.templateId[j]) <= 0)
                continue;
            CString row;
            // For package 25, level row 11, template 300 as first entry, view type 0, portrait,
            // "Both" and no set, the row reads (25, 11, 300, 1, 0, 0, 2, -1). The sequence is the
            // list position plus one, and PopulatePrintViews sorts by it.
            row.Format("%s(%ld, %ld, %ld, %ld, %ld, %ld, %ld, %ld)", values.IsEmpty() ? "" : ", ", lPrintsetId, levelId,
                       floorPlan ? 0L : std::atol(state.templateId[j]), static_cast<long>(j + 1),
                       std::atol(state.viewType[j]), std::atol(state.pageLayout[j]), std::atol(state.printSegments[j]),
                       state.hfId[j].IsEmpty() ? 0L : std::atol(state.hfId[j]));
            values += row;
        }
    }
    if (!replaced.IsEmpty()) {
        // The delete has to come before the insert, since it would match the new rows as well.
        sql.Format("delete from tsyapp.printviews where printsets_id = %ld and printlvls_id in (%s)", lPrintsetId,
                   replaced.GetString());
        pDb->ExecuteSQL(sql);
    }
    if (!values.IsEmpty())
        pDb->ExecuteSQL("insert into tsyapp.printviews (printsets_id, printlvls_id, bookmark_id, view_seq,"
                        " mod_type_lkup_id, page_layout, print_segments, oversets_id) values " +
                        values);
    return true;
}

// Asks for name and owner until a save succeeds, the user cancels, or a check or the database
// stops it. Returns true only after the package is written and loaded again, and callers keep the
// dialog as it is on false.
bool CPrintPkg::SavePackage()
{
    CLorvantiDb* pDb = Db();
    if (!pDb)
        return false;
    for (;;) {
        // Entries changed in the list reach the arrays here, before they are checked and written.
        PopulateArray();
        if (!ChkPkgTemplate()) {
            m_bSaved = 0;
            m_bDirty = 1;
            return false;
        }
        CStringList names;
        ForEachQueryRow(pDb, "select distinct name from tsyapp.printsets order by name", 1,
                        [&](const CStringArray& row) { names.AddTail(row[0]); });
        CCfgSetSaveAsDlg saveAs("", names, PkgString(kPkgSavePrompt, "Save As"), nullptr);
        if (saveAs.DoModal() != IDOK)
            return false;
        const CString name = saveAs.GetName();
        const int scope = saveAs.GetPrivs();
        const long userId = std::atol(m_strUserId);
        const long groupId = std::atol(m_strGroupId);
        // The owner's right is checked where the package is written, not only in the dialog.
        if (!MayChangeOwnerScope(scope)) {
            AfxMessageBox(kOwnerRightMissing, MB_OK);
            continue;
        }
        CString owner;
        // Scope 1 is the user's own package, 2 the group's, and anything else belongs to nobody in
        // particular. The condition looks for the name within that owner alone, so a match means
        // overwriting and no match means a new package.
        if (scope == 1)
            owner.Format("tsy_user_id = %ld", userId);
        else if (scope == 2)
            owner.Format("tsy_user_id is null and tsy_group_id = %ld", groupId);
        else
            owner = "tsy_user_id is null and tsy_group_id is null";
        long packageId = 0;
        ForEachQueryRow(pDb,
                        "select printsets_id from tsyapp.printsets where name = " + CSqlLiteral::Text(name) + " and " +
                            owner + " order by printsets_id",
                        1, [&](const CStringArray& row) {
                            if (packageId == 0)
                                packageId = std::atol(row[0]);
                        });
        if (packageId == 0) {
            // Another owner's package of the name is never written over.
            CString other;
            other.Format("select printsets_id from tsyapp.printsets where name = %s and ((tsy_user_id is not null and"
                         " tsy_user_id <> %ld) or (tsy_user_id is null and tsy_group_id is not null and"
                         " tsy_group_id <> %ld))",
                         CSqlLiteral::Text(name).GetString(), userId, groupId);
            bool taken = false;
            // A package of this name held by a different user or group sends the user back to the
            // name dialog.
            ForEachQueryRow(pDb, other, 1, [&](const CStringArray&) { taken = true; });
            if (taken) {
                AfxMessageBox(kPkgOtherOwner, MB_OK);
                continue;
            }
        }
        // The package, its levels and every level's views are written together.
        const BOOL inTransaction = pDb->BeginTrans();
        try {
            // A new package needs its own row and its level rows before SaveFromArray runs,
            // because that reads the level ids back from the table.
            if (packageId == 0) {
                CIdGen ids(pDb);
                packageId = std::atol(ids.GetNextId(kPkgKeyCode, 1));
                CString sql;
                if (scope == 1)
                    sql.Format("insert into tsyapp.printsets (printsets_id, name, tsy_user_id) values (%ld, %s, %ld)",
                               packageId, CSqlLiteral::Text(name).GetString(), userId);
                else if (scope == 2)
                    sql.Format("insert into tsyapp.printsets (printsets_id, name, tsy_group_id) values (%ld, %s, %ld)",
                               packageId, CSqlLiteral::Text(name).GetString(), groupId);
                else
                    sql.Format("insert into tsyapp.printsets (printsets_id, name) values (%ld, %s)", packageId,
                               CSqlLiteral::Text(name).GetString());
                pDb->ExecuteSQL(sql);
                for (int level = 4; level <= 7; ++level) {
                    // The statement names no columns, so the values must follow the table's order:
                    // row id, package id, level.
                    sql.Format("insert into tsyapp.printlvls values (%ld, %ld, %d)",
                               std::atol(ids.GetNextId(kPkgKeyCode, 2)), packageId, level);
                    pDb->ExecuteSQL(sql);
                }
            }
            SaveFromArray(packageId);
            if (inTransaction)
                pDb->CommitTrans();
        } catch (CDBException* e) {
            if (inTransaction)
                pDb->Rollback();
            e->ReportError();
            // MFC exceptions caught by pointer have to be freed with Delete. The flags are set so
            // that the changes still count as unsaved.
            e->Delete();
            m_bDirty = 1;
            m_bSaved = 0;
            return false;
        }
        m_strPrintsetId = PkgDecimal(packageId);
        m_bSaved = 1;
        m_bDirty = 0;
        ReleaseEntries();
        PopulatePrintsetCombo(GetButtonState());
        // The refill above puts back the earlier selection when it can. After package 25 is saved
        // under a new name as 31, this loop moves the selection to 31.
        for (int i = 0; i < m_ctlName.GetCount(); ++i)
            if (static_cast<long>(m_ctlName.GetItemData(i)) == packageId)
                m_ctlName.SetCurSel(i);
        // Reads the package back, so the list shows what was stored.
        LoadPackage();
        m_ctlContent.SetFocus();
        if (m_ctlContent.GetCount() > 0)
            m_ctlContent.SetSel(0, TRUE);
        SelchangeContentViewEnableButtons();
        return true;
    }
}

void CPrintPkg::OnPrintpkgSave() { SavePackage(); }

void CPrintPkg::OnHelp()
{
    if (CPublishServices* pServices = GetPublishServices())
        pServices->ShowHelp();
}

void CPrintPkg::OnOK()
{
    if (m_bDirty && !m_bSaved) {
        const int answer = AfxMessageBox(kPkgSaveQuestion, MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
        // A save that did not complete keeps the dialog and its changes.
        if (answer == IDYES && !SavePackage())
            return;
        // Answering no closes the dialog with IDOK all the same; only the unsaved changes are
        // dropped.
        if (answer == IDNO) {
            m_bDirty = 0;
            m_bSaved = 0;
        }
    }
    // The row strings go before the dialog ends, while the list window still exists.
    ReleaseEntries();
    EndDialog(IDOK);
}

// Leaves without the save question, so unsaved changes are dropped.
void CPrintPkg::OnCancel()
{
    ReleaseEntries();
    EndDialog(IDCANCEL);
}

void CPrintPkg::OnClose()
{
    // The default close handling of a dialog leads on to OnCancel, whose own release then finds
    // the list already empty.
    ReleaseEntries();
    CDialog::OnClose();
}
