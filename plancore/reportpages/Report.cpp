/*
 * Connects the application's fields and planes to the report writer, whose functions are reached
 * by ordinal. An edit goes from the constructor through PrepareDesignParams to EditForm; a run
 * goes from the constructor through RunForm to LoadReportData, which needs the handle and entries
 * in the run block. The writer's callbacks are static and have no object, so levels, field names
 * and the current picture name pass through one shared state. That state is why two reports cannot
 * be alive at once: a second constructor replaces the levels, and either destructor empties the
 * names.
 */
#include "reportpages/Report.h"

#include "reportpages/UserFieldDlg.h"
#include "shell/DbWinApp.h"
#include "ImageCacheLink.h"
#include "shell/MainFrame.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FilterExp.h"
#include "Plane.h"
#include "PlaneSel.h"
#include "ViewCfg.h"

#include "AppOptions.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "FldList.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "Preference.h"
#include "SortDef.h"

#include "LEGridView.h"
#include "Layout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// What the writer's callbacks share: one report at a time, on the interface thread.
struct ReportCallbackState {
    HL_TYPE reportLevel = HL_NONE;
    HL_TYPE fieldLevel = HL_NONE;
    std::map<std::string, WORD> fieldIds;  // upper-cased report field names
    CString pictureName;                   // the picture of the row being handed over
};

ReportCallbackState& ReportState()
{
    static ReportCallbackState state;
    return state;
}

// The key the report's pictures are cached under.
char g_reportUser[] = "ReportUser";

constexpr DWORD kReportWindowStyle = 0xCF0000;
constexpr DWORD kFinancialEntity = 16;
constexpr DWORD kLocationRollEntity = 32;

// The writer's entry of the ordinal, as its type.
template <class Entry>
Entry ReportKitEntry(int ordinal)
{
    // The cast is unchecked, so the type a caller names must match the function behind that
    // ordinal.
    return reinterpret_cast<Entry>(RkGetProcAddress(ordinal));
}

CDbWinApp* ReportApp() { return dynamic_cast<CDbWinApp*>(AfxGetApp()); }

const CMapField* ReportMapField(WORD id)
{
    CDbWinApp* pApp = ReportApp();
    // Gives null for id 0 and also when the running application is not a CDbWinApp; callers test
    // for it.
    return pApp && id ? pApp->GetMapField(id) : nullptr;
}

// A folder preference's first folder (up to a ";"), when it names a folder that exists.
CString ReportFolderSetting(LPCTSTR key)
{
    // A setting of "C:/A;D:/B" gives "C:/A"; the later folders are not tried when the first does
    // not exist.
    CString folder = CPreference::GetSetting(key, "");
    const int semicolon = folder.Find(';');
    if (semicolon >= 0)
        folder = folder.Left(semicolon);
    folder.Trim();
    std::error_code error;
    // The overload taking an error code reports a bad path as false instead of throwing.
    if (folder.IsEmpty() || !std::filesystem::is_directory(std::string(folder), error))
        return CString();
    return folder;
}

std::string UpperReportName(const char* name)
{
    std::string upper(name);
    // The unsigned char parameter keeps characters above 127 from reaching toupper as negative
    // values, for which its behavior is undefined.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return upper;
}

void CopyReportText(char* target, size_t size, const CString& text)
{
    // Clearing the whole buffer and copying at most size - 1 characters leaves a terminator even
    // when the text is cut.
    std::memset(target, 0, size);
    std::strncpy(target, text, size - 1);
}

// Writes the field's report name, id and type into the entry.
void FillReportEntry(StrField* pField, const CMapField* pMapField, bool lookupAsText)
{
    CopyReportText(pField->name, sizeof pField->name, CReport::ReportFieldName(pMapField));
    pField->fieldId = pMapField->GetId();
    CReport::SetFieldType(pField, pMapField, lookupAsText);
}

}  // namespace

// The texts of the lookup tables of a run, by field id and code.
struct CReportLookups {
    std::map<WORD, std::map<long, CString>> tables;

    const std::map<long, CString>& TableOf(const CMapField* pField)
    {
        // The returned reference stays valid while other fields' tables are added, because a
        // std::map does not move its elements.
        auto it = tables.find(pField->GetId());
        if (it != tables.end())
            return it->second;
        // The table is entered before the read, so a lookup that yields no rows is remembered too
        // and is not read again for each row.
        std::map<long, CString>& table = tables[pField->GetId()];
        CMapWordToOb read;
        CCellCursor cursor(ReportApp()->GetLorvantiDb(), pField->GetLevel());
        cursor.DBLookupValues(pField->GetLookupFieldId(), pField->GetReturnFieldId(), read);
        for (POSITION at = read.GetStartPosition(); at;) {
            WORD key;
            CObject* pObject;
            read.GetNextAssoc(at, key, pObject);
            if (pObject)
                table[key] = static_cast<CDV*>(pObject)->GetText();
            // The values read belong to this loop; their text has been copied by now, so each one
            // is deleted here.
            delete pObject;
        }
        return table;
    }
};

CReport::CReport(CWnd* pParent, HL_TYPE level, const CCubeCell* pCell, const CString& name, int create)
    : m_pParent(pParent), m_level(level), m_pCell(pCell), m_bCreate(create)
{
    // Set before the designer can call back: the report level is where VerifyField starts its
    // search, and the field level is where the picker first opens.
    ReportState().reportLevel = level;
    ReportState().fieldLevel = level;
    CopyReportText(m_design.levelName, sizeof m_design.levelName, LevelName(level));
    if (!create) {
        m_strFormFile = name;
        return;
    }
    m_strReportName = name;
    const CString folder = ReportFolderSetting("REPORTS_PATH");
    if (!folder.IsEmpty())
        ReportKitEntry<RkSetFormsFolderFn>(68)(folder);
}

CReport::~CReport()
{
    if (CImageCacheLink* pCache = CImageCacheLink::Get())
        pCache->Unregister(g_reportUser);
    // The folder in use in the writer when a create ends is kept for the next report; an empty
    // answer leaves the setting untouched.
    if (m_bCreate) {
        const char* folder = ReportKitEntry<RkGetFormsFolderFn>(69)();
        if (folder && *folder)
            CPreference::WriteSetting("REPORTS_PATH", folder);
    }
    ReportState().fieldIds.clear();
}

CString CReport::LevelName(HL_TYPE level, bool plural)
{
    CString name;
    // The first hierarchy that knows the level supplies the name, so the order of this list
    // decides when several do.
    for (int type : {CHierarchy::Location, CHierarchy::Product, CHierarchy::Time, CHierarchy::Other}) {
        CHierarchy hierarchy(type);
        if (plural ? hierarchy.GetPluralName(level, name) : hierarchy.GetName(level, name))
            return name;
    }
    return CString();
}

CString CReport::ReportFieldName(const CMapField* pField)
{
    CString fieldName = pField->GetName();
    fieldName.Replace(" ", "_");
    CString name = LevelName(pField->GetLevel()) + "_" + fieldName;
    // A name of 50 characters stays whole, while one of 51 is cut to 49. VerifyField matches a
    // form's entries against names built here, so changing this rule would leave fields of
    // existing forms unmatched.
    if (name.GetLength() > 50)
        name = name.Left(49);
    return name;
}

void CReport::SetFieldType(StrField* pField, const CMapField* pMapField, bool lookupAsText)
{
    pField->decimals = pMapField->GetDecimals();
    const int app = pMapField->GetAppId();
    // Tested before the data type, so a field in this range is a picture whatever type it is
    // stored as.
    if (app >= 49 && app <= 60) {
        pField->valueType = RK_PICTURE;
        pField->length = 10;
        return;
    }
    const int length = pMapField->GetLength();
    // Data type 1 is the text case below, so a numeric code with a lookup gets room for its text
    // instead of its number when lookupAsText is set.
    const int dataType = lookupAsText && pMapField->GetLookupFieldId() ? 1 : pMapField->GetDataType();
    pField->length = length;
    switch (dataType) {
    case 1:
        pField->valueType = RK_TEXT;
        // A length of 20 becomes 21, and a field without a length gets 25.
        pField->length = length ? length + 1 : 25;
        break;
    case 2:
    case 3:
        pField->valueType = RK_INTEGER;
        pField->length = length ? length : 12;
        break;
    case 6:
    case 7:
    case 8:
        pField->valueType = RK_DATE;
        pField->length = length ? 9 : 0;
        break;
    case 9:
        pField->valueType = RK_FLAG;
        pField->length = length ? length : 6;
        break;
    case 4:
    case 5:
    case 10:
    case 11:
        pField->valueType = RK_REAL;
        pField->length = length ? length : 12;
        break;
    // An unlisted type keeps the entry's former value type; its length and decimals have already
    // been replaced.
    default:
        break;
    }
}

// Must run before EditForm, which passes the block on as it stands. The level name was put there
// by the constructor.
void CReport::PrepareDesignParams(int create)
{
    RkDesignBlock& block = m_design;
    block.x = block.y = block.width = block.height = RK_DEFAULT;
    block.userFieldSelection = &CReport::UserFieldSelection;
    block.verifyField = &CReport::VerifyField;
    // Cleared first, so a new form has an empty path and a copied path is terminated.
    std::memset(block.formFile, 0, sizeof block.formFile);
    if (!create)
        std::strncpy(block.formFile, m_strFormFile, sizeof block.formFile - 1);
    block.allowFields = block.allowSorts = block.allowSave = 1;
    block.resources = AfxGetResourceHandle();
    block.parent = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    block.style = kReportWindowStyle;
}

int CReport::EditForm()
{
    // A path the block cannot hold whole would open another form.
    if (!m_bCreate && size_t(m_strFormFile.GetLength()) >= sizeof m_design.formFile) {
        AfxMessageBox("The report form's path is too long to open: " + m_strFormFile, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return ReportKitEntry<RkDesignFn>(2)(&m_design);
}

int CReport::RunForm()
{
    RkRunBlock& block = m_run;
    // Starts from a fresh block, so no handle, field or sort entry of an earlier run is carried
    // over.
    block = RkRunBlock();
    // A path that passes has at most sizeof - 2 characters, so the copy below takes it whole and
    // two bytes remain behind it.
    if (size_t(m_strFormFile.GetLength()) >= sizeof block.formFile - 1) {
        AfxMessageBox("The report form's path is too long to open: " + m_strFormFile, MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    std::strncpy(block.formFile, m_strFormFile, sizeof block.formFile - 2);
    block.formFile[131] = 'S';
    block.x = block.y = block.width = block.height = RK_DEFAULT;
    block.resources = AfxGetResourceHandle();
    block.parent = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    block.style = kReportWindowStyle;
    block.drawPicture = &CReport::DrawPicture;
    block.showReport = 1;
    // On success the writer has filled in the handle and the entries through this pointer, and
    // LoadReportData works from them.
    return ReportKitEntry<RkStartFn>(3)(&block);
}

void CReport::StoreValue(StrField& entry, const CPlane* pPlane, POSITION pos, CSectionContext* pGrid,
                         CSectionContext* pLayout, CReportLookups& lookups)
{
    CDV value;
    // A failed read and a null value are treated alike: they give 0 for numbers, an empty picture
    // name and, for a field without a lookup, empty text.
    const BOOL read = pPlane->GetValue(pos, entry.fieldId, &value, pGrid, pLayout) && !value.IsNull();
    const CMapField* pField = ReportMapField(entry.fieldId);
    switch (entry.valueType) {
    case RK_REAL: {
        double number = 0;
        const int format = pField ? pField->GetFormatType() : 0;
        // For formats in this range the number is taken from the formatted text, so the report
        // gets the value as the format shows it. The commas must go first, since atof stops at
        // one: "1,250.5" would read as 1.
        if (read && format >= FMT_MM && format <= FMT_M3) {
            CString text = value.GetFormatedText(FMT_TYPE(format), pField->GetDecimals());
            text.Remove(',');
            number = std::atof(text);
        } else if (read) {
            value.GetNum(&number);
        }
        entry.realValue = number;
        break;
    }
    case RK_TEXT: {
        CString text;
        if (pField && pField->GetLookupFieldId()) {
            const std::map<long, CString>& table = lookups.TableOf(pField);
            long code = 0;
            // A missing value, one that gives no number and a code absent from the table all end
            // in the same "0.0000" text.
            auto it = read && value.GetNum(&code) ? table.find(code) : table.end();
            text = it == table.end() ? CString("0.0000") : it->second;
        } else if (read) {
            text = value.IsNumeric() ? value.GetFormatedText(FMT_GENERAL, 3) : value.GetText();
        }
        // Writes up to length + 1 bytes counting the terminator, so the entry's buffer must be at
        // least that long.
        if (entry.text && entry.length >= 0) {
            std::strncpy(entry.text, text, size_t(entry.length));
            entry.text[entry.length] = '\0';
        }
        break;
    }
    case RK_PICTURE:
        // The picture itself is not stored in the entry; the name waits in the shared state until
        // DrawPicture asks for it.
        ReportState().pictureName = read ? value.GetText() : CString();
        break;
    default: {
        // Integers, dates and flags all travel as a whole number.
        long number = 0;
        if (read)
            value.GetNum(&number);
        entry.intValue = int(number);
        break;
    }
    }
}

void CReport::LoadReportData()
{
    CDbWinApp* pApp = ReportApp();
    // RunForm has to succeed first, because the handle it obtains identifies the run for each row
    // and for the end call.
    if (!m_pCell || !m_run.handle || !pApp)
        return;
    CCubeDoc* pDoc = pApp->GetGlobalDocument();
    if (!pDoc)
        return;
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CPlaneSel selection;
    selection.AddSelection(m_pCell);
    const HL_TYPE cellLevel = m_pCell->GetHierarchyLevel();
    // Kept on the main frame while the planes are loaded and the rows handed over, and cleared at
    // the end of this method.
    if (cellLevel == HL_SECTION && pMain)
        pMain->m_pCurrentSectionCell = const_cast<CCubeCell*>(m_pCell);

    CLayout* pLayout = nullptr;
    CLEGridView* pGrid = nullptr;
    CFrameWnd* pFrame = pMain ? pMain->GetActiveFrame() : nullptr;
    // At most one of the two is set; with another kind of view active both stay null and the
    // values are read without a view context.
    if (CView* pView = pFrame ? pFrame->GetActiveView() : nullptr) {
        if (pView->IsKindOf(RUNTIME_CLASS(CLayout)))
            pLayout = static_cast<CLayout*>(pView);
        else if (pView->IsKindOf(RUNTIME_CLASS(CLEGridView)))
            pGrid = static_cast<CLEGridView*>(pView);
    }
    const bool restricted = pLayout && pLayout->m_bRestrictedMode;

    std::vector<WORD> fields;
    // These three are requested at the report's level whether or not the form uses them; those
    // without a field at that level are left out.
    for (int appField : {1, 3, 68})
        if (WORD id = CFieldIdConv::AppField2MapField(appField, m_level, ENTITY_LOCATION))
            fields.push_back(id);
    HL_TYPE deepest = m_level;
    for (int i = 0; i < m_run.fieldCount; ++i) {
        const StrField& entry = m_run.fields[i];
        const CMapField* pField = entry.kind == 0 ? ReportMapField(entry.fieldId) : nullptr;
        // In restricted mode, fields with either the financial or the location roll bit are not
        // requested from the document and do not deepen the load.
        if (!pField || (restricted && (pField->GetEntity() & (kFinancialEntity | kLocationRollEntity))))
            continue;
        // The level only grows along the list, and a field is converted at the deepest level met
        // so far. With no deeper field in the form, the report's own level is loaded.
        deepest = std::max(deepest, pField->GetLevel());
        const WORD converted = CFieldIdConv::AppField2MapField(pField->GetAppId(), deepest, pField->GetEntity());
        fields.push_back(converted ? converted : entry.fieldId);
    }

    // Each level's load gets a configuration of its own: the document adds the level's key
    // fields to the one it is given.
    auto childPlane = [&](HL_TYPE level) {
        CViewCfg cfg;
        cfg.SetPlaneType(PLANE_LOCATION);
        for (WORD field : fields)
            cfg.AddField(field);
        CFilterExp filter;
        return pDoc->GetChildPlane(&selection, &cfg, &filter, level, 1, pGrid);
    };
    // A report covers every row under the cell, not only its direct children, whatever the
    // user's option for the views.
    const BOOL allChildren = CAppOptions::AllChildren();
    // The option is application-wide, so the user's value is saved above and put back at the end;
    // a return added in between would leave it switched on for the views.
    CAppOptions::SetAllChildren(TRUE);
    const CPlane* pPlane = nullptr;
    if (deepest < HL_FIXTURE) {
        pPlane = childPlane(deepest);
    } else {
        // From the fixture level down, the levels are loaded one after another, starting just
        // below the cell but not above the section level. Each plane is released once the next is
        // due, and the last one supplies the rows. A cell already at the deepest level gives no
        // plane and so no rows.
        for (int level = std::max<int>(HL_SECTION, cellLevel + 1); level <= deepest; ++level) {
            if (pPlane)
                pDoc->ReleasePlane(pPlane);
            pPlane = childPlane(HL_TYPE(level));
        }
    }

    if (pPlane && m_run.sortCount == 1) {
        // The plane returned replaces the one passed in, and it is the one released at the end. A
        // direction of 2 sorts descending, any other value ascending.
        pPlane = pDoc->PlaneSort(pPlane, m_run.sorts[0].fieldId,
                                 m_run.sorts[0].sortDirection == 2 ? SORT_DESCENDING : SORT_ASCENDING);
    } else if (pPlane && m_run.sortCount > 1) {
        CSortCols columns;
        // Columns are added in the form's order, so the first sort entry is the leading key.
        for (int i = 0; i < m_run.sortCount; ++i)
            columns.Add(m_run.sorts[i].fieldId, m_run.sorts[i].sortDirection == 2 ? SORT_DESCENDING : SORT_ASCENDING);
        pPlane = pDoc->PlaneMultiKeySort(pPlane, columns);
    }

    const auto putRow = ReportKitEntry<RkPutRowFn>(4);
    CReportLookups lookups;
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos; pPlane->GetNext(pos)) {
        // Fills the entries in place before each putRow call; the next row overwrites them.
        // Entries of a kind other than 0 are left to the writer.
        for (int i = 0; i < m_run.fieldCount; ++i)
            if (m_run.fields[i].kind == 0)
                StoreValue(m_run.fields[i], pPlane, pos, pGrid, pLayout, lookups);
        // A non-zero answer stops the hand-over early; the end call and the clean-up below still
        // run.
        if (putRow(m_run.handle))
            break;
    }
    // Called even when no plane could be loaded, so the started run is closed with no rows.
    ReportKitEntry<RkEndFn>(5)(m_run.handle);
    if (pPlane)
        pDoc->ReleasePlane(pPlane);
    CAppOptions::SetAllChildren(allChildren);
    if (pMain)
        pMain->m_pCurrentSectionCell = nullptr;
}

int CReport::UserFieldSelection(HWND hWnd, StrField* pField, int)
{
    ReportCallbackState& state = ReportState();
    CPoint mouse;
    ::GetCursorPos(&mouse);
    CUserFieldDlg dialog(state.reportLevel, state.fieldLevel, mouse, CWnd::FromHandle(hWnd));
    const INT_PTR result = dialog.DoModal();
    // Remembered even after a cancel, so the next picker opens at the level the user last looked
    // at.
    state.fieldLevel = dialog.m_fieldLevel;
    const CMapField* pMapField = result == IDOK ? ReportMapField(dialog.m_wFieldId) : nullptr;
    if (!pField || !pMapField)
        return 0;
    // Has to come before the map entry, which is keyed by the name written here.
    FillReportEntry(pField, pMapField, true);
    state.fieldIds[UpperReportName(pField->name)] = pField->fieldId;
    return 1;
}

int CReport::VerifyField(HWND, StrField* pField, int)
{
    if (!pField)
        return 0;
    // An entry that already carries an id is accepted as it is, without a search.
    if (pField->fieldId)
        return 1;
    ReportCallbackState& state = ReportState();
    const std::string wanted = UpperReportName(pField->name);
    const CMapField* pFound = nullptr;
    if (!state.fieldIds.empty()) {
        auto it = state.fieldIds.find(wanted);
        pFound = it == state.fieldIds.end() ? nullptr : ReportMapField(it->second);
    } else if (CDbWinApp* pApp = ReportApp()) {
        CLocationHierarchy levels;
        HL_TYPE level = state.reportLevel;
        CString levelName;
        // Walks the location hierarchy from the report's level through the levels that follow and
        // stops at the first field whose report name matches regardless of case. A report level
        // outside that hierarchy searches nothing.
        for (bool more = levels.Contains(level); more && !pFound; more = levels.GetNext(level, levelName) != 0) {
            CFldList* pList = pApp->CreateFieldList(level, 0);
            for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos && !pFound;) {
                auto* pCandidate = static_cast<CMapField*>(pList->GetNext(pos));
                if (UpperReportName(ReportFieldName(pCandidate)) == wanted)
                    pFound = pCandidate;
            }
            delete pList;
        }
        // Remembered under the upper-cased name, so checking the same name again needs no walk
        // through the field lists.
        if (pFound)
            state.fieldIds[wanted] = pFound->GetId();
    }
    if (!pFound)
        return 0;
    FillReportEntry(pField, pFound, false);
    return 1;
}

int CReport::DrawPicture(HDC hDC, int, int, int, RECT* pRect, int)
{
    CImageCacheLink* pCache = CImageCacheLink::Get();
    CString folder = ReportFolderSetting("IMAGES_PATH");
    if (!pCache || !pRect || folder.IsEmpty())
        return 0;
    // The cache gets the folder and the picture name separately, so the folder must end in a
    // separator of either kind.
    if (folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    // Drawn under the key that the destructor unregisters, so pictures cached here last as long as
    // the report object.
    return pCache->DrawImage(g_reportUser, CDC::FromHandle(hDC), folder, ReportState().pictureName, CRect(*pRect), true,
                             1, 0.0f);
}
