// The application's layer list from TSYAPP.LAYER_LKUP, the user's layer display and order
// preferences, the layer items of a layer menu, and the main frame's layer lookups.
#include "shell/LayerData.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "Layout.h"

#include "CellCursor.h"
#include "CubeDoc.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>
#include <memory>

namespace {

// Reads the layer table into the application's layer list, applies the user's display and order
// preferences, fills a layer menu from the result and answers lookups by layer id or by period.
// Both loaders go through the same row reader and hand out menu and popup ids in step; the menu
// code later uses the menu ids to place and remove its items. The list in the application object
// is the shared state, so it has to be loaded before the menu is built or a period can match. The
// main frame keeps the current layer for itself once it is 1 or more.
const UINT kFirstLayerMenuId = 5101;
// 5101 to 5120 make twenty menu ids; popup ids start 50 higher and advance with them, so the third
// layer given ids gets 5103 and 5153.
const UINT kLastLayerMenuId = 5120;
const UINT kFirstLayerPopupId = 5151;
// Id of the placeholder item that holds the layers' place in the menu while no layer item does.
const UINT kLayerAnchor = 33155;

// The layer table's rows as the loaders read them: the cursor over the whole row definition,
// opened with the connection's cursor type, and the field ids of the values a layer keeps.
class CLayerRows {
public:
    // False after a reported database error (or without a map): nothing to read.
    bool Open(CLorvantiDb* pDb)
    {
        CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
        if (!pMap)
            return false;
        const int tableNo = pMap->GetTableNo("TSYAPP.LAYER_LKUP");
        m_idField = CFieldIdConv::AppField2MapField(920, tableNo);
        m_nameField = CFieldIdConv::AppField2MapField(921, tableNo);
        // Without automation these three field ids stay 0, and Read then leaves the layer's
        // automation values at their defaults.
        if (CPreference::GetSetting("AUTOMATION_USED", 0)) {
            m_merchLevelField = CFieldIdConv::AppField2MapField(933, tableNo);
            m_timeKeyField = CFieldIdConv::AppField2MapField(960, tableNo);
            m_timeLevelField = CFieldIdConv::AppField2MapField(362, tableNo);
        }
        m_def = std::make_unique<CDataDef>(pDb, tableNo);
        m_cursor = std::make_unique<CCellCursor>(pDb, HL_SECTION, 0);
        m_cursor->SetSQLFields(m_def.get(), 0, 0, 0);
        if (!CRivletApp::OpenLookupCursor(*m_cursor)) {
            // A cursor that failed to open is dropped here, so the destructor does not try to
            // close it.
            m_cursor.reset();
            return false;
        }
        m_row.reset(m_def->NewData());
        return true;
    }
    ~CLayerRows()
    {
        if (m_cursor)
            m_cursor->Close();
    }

    // AtEnd, Next and Read use the cursor without a check, so they may be called only after Open
    // has returned true.
    bool AtEnd() const { return m_cursor->IsEOF(); }
    void Next() { m_cursor->MoveNext(); }
    // The current row's values; the automation values only while AUTOMATION_USED is on.
    CLayerData Read()
    {
        m_cursor->FillData(m_row.get());
        CLayerData layer;
        m_row->GetValue(m_idField, &layer.m_Id);
        m_row->GetValue(m_nameField, &layer.m_Name);
        if (m_merchLevelField && CPreference::GetSetting("AUTOMATION_USED", 0)) {
            m_row->GetValue(m_merchLevelField, &layer.m_MerchLevel);
            m_row->GetValue(m_timeKeyField, &layer.m_TimePeriodKey);
            m_row->GetValue(m_timeLevelField, &layer.m_TimeLevel);
        }
        return layer;
    }

private:
    // Members are destroyed in reverse order, so the definition outlives the cursor that was given
    // a pointer to it.
    std::unique_ptr<CDataDef> m_def;
    std::unique_ptr<CCellCursor> m_cursor;
    std::unique_ptr<CData> m_row;
    WORD m_idField = 0;
    WORD m_nameField = 0;
    WORD m_merchLevelField = 0;
    WORD m_timeKeyField = 0;
    WORD m_timeLevelField = 0;
};

// Null gives 0, and so does text that does not start with a number; the text "12" gives 12. Where
// an unset value must not pass for 0, use Matches, which tests for null first.
long NumberOf(const CDV& value)
{
    long number = 0;
    if (value.IsNull())
        return 0;
    if (value.IsNumeric()) {
        value.GetNum(&number);
        return number;
    }
    return std::atol(value.GetString());
}

// Whether the layer's value is set and equals the key.
bool Matches(const CDV& value, long key) { return !value.IsNull() && NumberOf(value) == key; }

// Reads pairs of id and value separated by commas or spaces, the form ReplaceLayerList writes:
// ",3,1,7,0" maps 3 to 1 and 7 to 0. The map is not cleared here, pairs read before the text stops
// making sense are kept, and a repeated id ends with its last value.
template <class Value>
void ParsePairs(const CString& text, CMap<int, int, Value, Value>& out)
{
    const char* p = text;
    char* end = nullptr;
    for (;;) {
        while (*p == ' ' || *p == ',')
            ++p;
        if (!*p)
            return;
        const long id = std::strtol(p, &end, 10);
        // strtol leaves end at p when it finds no number; without this test the loop would never
        // move on.
        if (end == p)
            return;
        p = end;
        while (*p == ' ' || *p == ',')
            ++p;
        const long value = std::strtol(p, &end, 10);
        if (end == p)
            return;  // a pair that cannot be completed adds nothing
        p = end;
        out[static_cast<int>(id)] = static_cast<Value>(value);
    }
}

}  // namespace

// Fixes the data type of each value before anything is stored. The other constructors delegate to
// this one, so a layer built without automation values still holds zeros and an empty level.
CLayerData::CLayerData()
    : m_Id(DV_LONG), m_Name(DV_TEXT), m_MerchLevel(DV_TEXT), m_TimePeriodKey(DV_LONG), m_TimeLevel(DV_LONG)
{
    m_Id.SetNum(0L);
    m_Name.SetString("");
    m_MerchLevel.SetString("");
    m_TimePeriodKey.SetNum(0L);
    m_TimeLevel.SetNum(0L);
}

CLayerData::CLayerData(int id, const CString& name, unsigned order, unsigned menuId, unsigned popupId) : CLayerData()
{
    m_Id.SetNum(id);
    m_Name.SetString(name);
    m_bDispInView = 1;
    m_nSeqDispOrder = order;
    m_nMenuId = menuId;
    m_nPopupId = popupId;
}

CLayerData::CLayerData(int id, const CString& name, const CString& merchLevel, int timePeriodKey, int timeLevel,
                       unsigned order, unsigned menuId, unsigned popupId)
    : CLayerData(id, name, order, menuId, popupId)
{
    m_MerchLevel.SetString(merchLevel);
    m_TimePeriodKey.SetNum(timePeriodKey);
    m_TimeLevel.SetNum(timeLevel);
}

// Turns a database error while opening into a message box and a FALSE return, so the loaders need
// no exception handling of their own for it. SaveSQL is called on either outcome.
BOOL CRivletApp::OpenLookupCursor(CCellCursor& cursor)
{
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor.SaveSQL();
        // An MFC exception caught by pointer has to be released through its own Delete.
        e->Delete();
        return FALSE;
    }
    cursor.SaveSQL();
    return TRUE;
}

// Describes a menu that holds no layer items yet: the first entry is the anchor before which they
// will go, and the twenty zeros are skipped when InsertLayerLookupMenu deletes old items.
void CRivletApp::InitLayerMenuIds()
{
    m_LayerMenuIds.RemoveAll();
    m_LayerMenuIds.Add(kLayerAnchor);
    for (int i = 0; i < 20; ++i)
        m_LayerMenuIds.Add(0);
}

// Takes no preferences into account: layers are shown in the order the cursor delivers them, and
// reading stops after twenty, when the menu ids run out. The list is emptied first, so a failed
// open leaves it empty.
void CRivletApp::LoadLayers()
{
    m_LayerList.RemoveAll();
    CLayerRows rows;
    if (!rows.Open(GetLorvantiDb()))
        return;
    UINT menuId = kFirstLayerMenuId;
    UINT popupId = kFirstLayerPopupId;
    for (unsigned position = 1; !rows.AtEnd() && menuId <= kLastLayerMenuId; ++position, rows.Next()) {
        CLayerData layer = rows.Read();
        layer.SetDispInView(1);
        layer.SetSeqDispOrder(position);
        layer.SetMenuId(menuId++);
        layer.SetPopupId(popupId++);
        m_LayerList.AddTail(layer);
    }
}

// Unlike LoadLayers this keeps all rows, hidden ones included, because the lookups by id and
// period need them too. If the cursor cannot be opened the list is left empty, but the two
// preference maps keep their earlier contents.
void CRivletApp::LoadLayersWithUserPrefs(CString& layerPrefs, CString& seqPrefs)
{
    m_LayerList.RemoveAll();
    CLayerRows rows;
    if (!rows.Open(GetLorvantiDb()))
        return;
    m_LayerDispPrefs.RemoveAll();
    m_LayerSeqPrefs.RemoveAll();
    ParseUserLayerPrefString(layerPrefs, m_LayerDispPrefs);
    ParseUserSeqPrefString(seqPrefs, m_LayerSeqPrefs);
    UINT menuId = kFirstLayerMenuId;
    UINT popupId = kFirstLayerPopupId;
    for (unsigned position = 1; !rows.AtEnd(); ++position, rows.Next()) {
        CLayerData layer = rows.Read();
        const int id = static_cast<int>(NumberOf(layer.m_Id));
        // Lookup leaves its output alone when the id is missing, so these are the defaults: a
        // layer without a display preference is hidden, and one without an order preference keeps
        // its row position.
        int show = 0;
        unsigned order = position;
        m_LayerDispPrefs.Lookup(id, show);
        m_LayerSeqPrefs.Lookup(id, order);
        layer.SetDispInView(show);
        layer.SetSeqDispOrder(order);
        // The layout view has commands for twenty layers: a shown layer beyond them gets no ids.
        if (show && menuId <= kLastLayerMenuId) {
            layer.SetMenuId(menuId++);
            layer.SetPopupId(popupId++);
        }
        m_LayerList.AddTail(layer);
    }
    // Ids were handed out in row order, so after the sort they need not rise along the list.
    SortLayersByDisplayOrder();
}

// Sorts in place: while a later layer has a smaller order than the current one, the first such
// layer is moved in front and becomes current. Orders 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. The
// comparison is strict, so layers of equal order keep their relative places.
void CRivletApp::SortLayersByDisplayOrder()
{
    POSITION current = m_LayerList.GetHeadPosition();
    while (current) {
        const unsigned order = m_LayerList.GetAt(current).GetSeqDispOrder();
        POSITION later = current;
        m_LayerList.GetNext(later);
        POSITION smaller = nullptr;
        for (POSITION pos = later; pos;) {
            POSITION here = pos;
            if (m_LayerList.GetNext(pos).GetSeqDispOrder() < order) {
                smaller = here;
                break;
            }
        }
        if (!smaller) {
            m_LayerList.GetNext(current);
            continue;
        }
        // Copied before the removal, which destroys the stored element.
        const CLayerData moved = m_LayerList.GetAt(smaller);
        m_LayerList.RemoveAt(smaller);
        // The moved layer is checked next, since a still smaller order may follow further down.
        current = m_LayerList.InsertBefore(current, moved);
    }
}

void CRivletApp::ParseUserLayerPrefString(const CString& text, CMap<int, int, int, int>& prefs) { ParsePairs(text, prefs); }

void CRivletApp::ParseUserSeqPrefString(const CString& text, CMap<int, int, unsigned, unsigned>& prefs)
{
    ParsePairs(text, prefs);
}

// Replaces the layer items of the previous call with those of the current list. m_LayerMenuIds
// carries the state between calls: it names the items now in the menu, or the anchor alone when
// there are none.
void CRivletApp::InsertLayerLookupMenu(CMenu* pMenu)
{
    if (!pMenu)
        return;
    // The placeholder goes in before the old items are deleted, otherwise their position would be
    // lost. If the first entry is the anchor itself, the menu briefly holds two items with that id
    // and the deletion below removes one.
    if (m_LayerMenuIds.GetSize() > 0)
        pMenu->InsertMenu(m_LayerMenuIds[0], MF_BYCOMMAND | MF_STRING, kLayerAnchor, "dummy");
    for (INT_PTR i = 0; i < m_LayerMenuIds.GetSize(); ++i)
        if (m_LayerMenuIds[i])
            pMenu->DeleteMenu(m_LayerMenuIds[i], MF_BYCOMMAND);
    m_LayerMenuIds.RemoveAll();

    UINT anchor = kLayerAnchor;
    for (POSITION pos = m_LayerList.GetHeadPosition(); pos;) {
        const CLayerData& layer = m_LayerList.GetNext(pos);
        // A shown layer beyond the twenty ids has menu id 0 and gets no item.
        if (!layer.IsDispInView() || !layer.GetMenuId())
            continue;
        if (!pMenu->InsertMenu(anchor, MF_BYCOMMAND | MF_STRING, layer.GetMenuId(), layer.m_Name.GetString())) {
            m_LayerMenuIds.Add(anchor);
            return;
        }
        m_LayerMenuIds.Add(layer.GetMenuId());
        pMenu->EnableMenuItem(layer.GetMenuId(), MF_BYCOMMAND | MF_ENABLED);
        // The next item goes before this one, so the menu runs against the list: layers with ids
        // 5101 and 5102 appear as 5102, 5101.
        anchor = layer.GetMenuId();
    }
    // The anchor may go only when at least one layer item can mark the place for the next rebuild.
    if (m_LayerMenuIds.GetSize() > 0)
        pMenu->DeleteMenu(kLayerAnchor, MF_BYCOMMAND);
    else
        m_LayerMenuIds.Add(kLayerAnchor);
    if (m_pMainWnd)
        m_pMainWnd->DrawMenuBar();
}

// A single-layer preference of 1 or more is itself the layer id and bypasses the list. Otherwise
// the first layer matching the period key, the time level and, where it counts, the merchandise
// level wins. The output is overwritten with each id tried, so it is meaningful only when 1 is
// returned.
BOOL CMainFrame::GetLayer(long merchLevel, long timePeriodKey, int timeLevel, int& layer)
{
    const int single = CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0);
    if (single >= 1) {
        layer = single;
        return 1;
    }
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp)
        return 0;
    // The merchandise level counts only when the low and high preferences coincide, as with the
    // default 5 and 5; with 3 and 5 it is ignored.
    const bool compareLevel =
        CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5) == CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5);
    for (POSITION pos = pApp->m_LayerList.GetHeadPosition(); pos;) {
        const CLayerData& record = pApp->m_LayerList.GetNext(pos);
        layer = static_cast<int>(NumberOf(record.m_Id));
        if ((!compareLevel || Matches(record.m_MerchLevel, merchLevel)) && Matches(record.m_TimePeriodKey, timePeriodKey) &&
            Matches(record.m_TimeLevel, timeLevel))
            return 1;
    }
    return 0;
}

// Tries the remembered layer, then the single-layer preference, then the configuration table. A
// result of 1 or more is remembered in m_nCurrentLayer, so later calls stop at the first test and
// do not notice a changed preference or table.
BOOL CMainFrame::GetCurrentLayer(int& layer)
{
    layer = m_nCurrentLayer;
    if (m_nCurrentLayer >= 1)
        return 1;
    m_nCurrentLayer = CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0);
    layer = m_nCurrentLayer;
    if (m_nCurrentLayer >= 1)
        return 1;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    if (!pDb)
        return 0;
    BOOL known = 0;
    try {
        const CString sql = "SELECT auto_cycle_layer FROM tsyapp.tess_config";
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            CString value;
            // The cast selects the overload that takes a column index; a plain 0 could also mean a
            // null field name.
            rs.GetFieldValue(short(0), value);
            // A configuration without a layer leaves it unknown, so that a later call asks again.
            if (!value.IsEmpty()) {
                m_nCurrentLayer = std::atoi(value);
                known = 1;
            }
        }
        rs.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        known = 0;
    }
    layer = m_nCurrentLayer;
    return known;
}

// What the merchandise layout plans of the model ask of the layers and views.

int CRivletApp::GetLayer(int merchLevel, long timeMember, int timeLevel, long& layer)
{
    // The frame's method needs an int reference, so the value goes through a local; it starts from
    // the caller's value, which survives when no layer is tried.
    int found = static_cast<int>(layer);
    const BOOL matched = CMainFrame::GetLayer(merchLevel, timeMember, timeLevel, found);
    layer = found;
    return matched ? 1 : 0;
}

// The first layer with the id supplies the period; both outputs stay untouched when none has it.
// The null test keeps an unset id from matching 0.
BOOL CRivletApp::GetLayerPeriod(long layerId, long& timeMember, int& timeLevel)
{
    for (POSITION pos = m_LayerList.GetHeadPosition(); pos;) {
        const CLayerData& record = m_LayerList.GetNext(pos);
        if (record.m_Id.IsNull() || NumberOf(record.m_Id) != layerId)
            continue;
        timeMember = NumberOf(record.m_TimePeriodKey);
        timeLevel = static_cast<int>(NumberOf(record.m_TimeLevel));
        return TRUE;
    }
    return FALSE;
}

// Gives a root cell only when there is exactly one layout view: the second GetView call continues
// from the first view and must find nothing.
CCubeCell* CRivletApp::GetOnlyLayoutRoot()
{
    CView* pView = GetView(VIEWTYPE_LAYOUT, nullptr);
    if (!pView || GetView(VIEWTYPE_LAYOUT, pView))
        return nullptr;
    auto* pLayout = dynamic_cast<CLayout*>(pView);
    return pLayout ? pLayout->GetRootCell() : nullptr;
}

void CRivletApp::InsertLayerLookupMenu()
{
    InsertLayerLookupMenu(m_pMainWnd ? m_pMainWnd->GetMenu() : nullptr);
}

// The search runs to the end of the list, so of several layers with the same id the last one
// supplies the outputs. They stay untouched when FALSE is returned.
BOOL CRivletApp::FindLayer(long id, CString& name, int& displayed)
{
    BOOL found = FALSE;
    for (POSITION pos = m_LayerList.GetHeadPosition(); pos;) {
        const CLayerData& layer = m_LayerList.GetNext(pos);
        if (layer.m_Id.IsNull() || NumberOf(layer.m_Id) != id)
            continue;
        name = layer.m_Name.GetString();
        displayed = layer.IsDispInView();
        found = TRUE;
    }
    return found;
}
