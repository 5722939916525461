// The location filters of the Assign Planogram dialog: the cascading cluster set, cluster,
// store, department, area and section lists and the location query of Retrieve Locations.
#include "lifecycle/PlanAssignment.h"
#include "lifecycle/PlanAssignmentFields.h"

#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "PlancoreModule.h"

#include "TessGridWnd.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "Hierarchy.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include <cstdlib>
#include <memory>

namespace pa = planassign;

namespace {

constexpr UINT kTooManyFilteredLocations = 52078;
const char* const kClusterSetTable = "TSYDATA.CLSTR_ST";
const char* const kClustersTable = "TSYDATA.CLSTR_SPC";
const char* const kClusterStoresTable = "TSYDATA.CLSTR_STR";

int TableNumber(LPCTSTR storedName)
{
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    return pMap ? pMap->GetTableNo(storedName) : 0;
}

WORD ClusterStoresField(int appField)
{
    const int table = TableNumber(kClusterStoresTable);
    return table ? CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), table) : 0;
}

// The fields and conditions of one filter list's query, and the row it fills.
class FilterQuery {
public:
    explicit FilterQuery(CLorvantiDb* pDb) : m_cursor(pDb, HL_SECTION, 0), m_def(nullptr, HL_SECTION, 0)
    {
        m_def.SetDb(pDb);
    }

    void Select(WORD field)
    {
        if (field && !m_def.HasField(field))
            m_def.AddField(field);
    }
    void Where(WORD field, long value, const char* op = "=")
    {
        const CDV number = pa::NumberValue(value);
        m_cursor.AddWhere(field, &number, 1, 0, 0, 0, op);
    }
    void WhereChosen(WORD field, long value)
    {
        if (value != pa::kNone)
            Where(field, value);
    }
    void WhereText(WORD field, const char* text)
    {
        CDV value(DV_TEXT);
        value.SetString(text);
        m_cursor.AddWhere(field, &value, 1, 0, 0, 0);
    }
    // (field IS NULL OR field op value)
    void WhereNullOr(WORD field, const CDV& value, const char* op)
    {
        CDV null(value.GetType());
        null.SetNull();
        m_cursor.AddWhere(field, &null, 1, 0, 1, 0);
        m_cursor.AddWhere(field, &value, 0, 1, 0, 1, op);
    }
    void Join(WORD first, WORD second) { m_cursor.AddEqujoin(first, second); }

    CCellCursor& Cursor() { return m_cursor; }
    CDataDef& Def() { return m_def; }

private:
    CCellCursor m_cursor;
    CDataDef m_def;
};

// The store close date rule: no close date, or closing after the day.
void AddCloseDateCondition(FilterQuery& query, const CTime& day)
{
    CDV date(DV_DATE);
    date.SetDate(day);
    query.WhereNullOr(pa::LocField(84, HL_STORE), date, ">");
}

}  // namespace

bool CPlanAssignment::IsMasterMode() const
{
    return CPreference::GetSetting("PLANASSIGN_FILTER", " ") == "MASTER";
}

bool CPlanAssignment::IsClusterSetSchema() const
{
    return CPreference::GetSetting("product version", 0.0f) >= 5.2f - 1e-6f;
}

long CPlanAssignment::Choice(CComboBox& list)
{
    if (!::IsWindow(list.m_hWnd))
        return pa::kNone;
    const int index = list.GetCurSel();
    return index < 0 ? pa::kNone : static_cast<long>(list.GetItemData(index));
}

long CPlanAssignment::GetSelectedClusterID()
{
    return IsClusterSetSchema() ? Choice(m_ctlCluster) : Choice(m_ctlClusterSet);
}

void CPlanAssignment::Fill_Combo(CData* pRow, WORD displayField, WORD keyField, CString& lastText, CComboBox* pList)
{
    const CDV* pText = pRow->Field(displayField);
    const CDV* pKey = pRow->Field(keyField);
    const CString text = pText ? pText->GetString() : CString();
    long key = 0;
    if (pKey)
        pKey->GetNum(&key);
    if (IsMasterMode() && !lastText.IsEmpty() && text == lastText)
        return;
    pList->SetItemData(pList->AddString(text), static_cast<DWORD_PTR>(key));
    lastText = text;
}

int CPlanAssignment::LoadFilteringComboBoxes(HL_TYPE changed, long cluster, long store, long department, long area)
{
    const bool clusterSets = IsClusterSetSchema();
    const int clusterSetTable = clusterSets ? TableNumber(kClusterSetTable) : 0;
    if (clusterSets && clusterSetTable == 0)
        return 0;
    CString dateText;
    GetDlgItemText(pa::kDateButton, dateText);
    const CTime day = pa::ParseDay(dateText);
    const bool master = IsMasterMode();
    const bool unfiltered = !master && cluster == pa::kNone && store == pa::kNone;
    CLocationHierarchy locations;

    // The store-key field of a list's level for the cluster condition.
    const auto addClusterCondition = [&](FilterQuery& query, WORD storeField) {
        if (cluster == pa::kNone)
            return;
        if (clusterSets) {
            query.Join(storeField, ClusterStoresField(60061));
            query.Where(ClusterStoresField(60063), cluster);
            return;
        }
        query.Join(storeField, pa::Field(1, pa::kClusterLevel, pa::kMemberEntity));
        query.Where(pa::Field(891, pa::kClusterLevel, pa::kMemberEntity), cluster);
    };

    enum ListKind { clusterSetList, storeList, departmentList, areaList, sectionList };
    const auto reload = [&](ListKind kind) {
        switch (kind) {
        case clusterSetList: return changed == HL_NONE;
        case storeList: return changed == HL_NONE || changed == pa::kClusterLevel;
        case departmentList:
            if (!locations.Contains(HL_LOCATION5))
                return false;
            return changed == HL_NONE ? master : changed == pa::kClusterLevel || (changed == HL_STORE && !unfiltered);
        case areaList:
            if (!locations.Contains(HL_LOCATION6))
                return false;
            return changed == HL_NONE ? master
                                      : changed == pa::kClusterLevel ||
                                            ((changed == HL_STORE || changed == HL_LOCATION5) && !unfiltered);
        case sectionList:
            return changed == HL_NONE ? master : changed == pa::kClusterLevel || !unfiltered;
        }
        return false;
    };

    struct ListLoad {
        ListKind kind;
        CComboBox* pList;
        int* pRemembered;
    };
    const ListLoad lists[] = {{clusterSetList, &m_ctlClusterSet, &m_nPrevClusterSet},
                              {storeList, &m_ctlStore, &m_nPrevStore},
                              {departmentList, &m_ctlDepartment, &m_nPrevDepartment},
                              {areaList, &m_ctlArea, &m_nPrevArea},
                              {sectionList, &m_ctlSection, nullptr}};
    for (const ListLoad& load : lists) {
        if (!reload(load.kind))
            continue;
        FilterQuery query(m_pDb);
        WORD display = 0;
        WORD key = 0;
        switch (load.kind) {
        case clusterSetList: {
            CDataDef all = clusterSets ? CDataDef(m_pDb, clusterSetTable) : CDataDef(m_pDb, pa::kClusterLevel, pa::kClusterEntity);
            for (WORD field : all.GetFieldIds())
                query.Select(field);
            display = clusterSets ? CFieldIdConv::AppField2MapField(60002, clusterSetTable) : pa::Field(901, pa::kClusterLevel, pa::kClusterEntity);
            key = clusterSets ? CFieldIdConv::AppField2MapField(60001, clusterSetTable) : pa::Field(891, pa::kClusterLevel, pa::kClusterEntity);
            break;
        }
        case storeList:
            for (int appField : {1, 67, 84})
                query.Select(pa::LocField(appField, HL_STORE));
            AddCloseDateCondition(query, day);
            query.Where(pa::LocField(1, HL_STORE), 0, ">=");
            query.Where(pa::LocField(4, HL_STORE), pa::kNone, "<>");
            addClusterCondition(query, pa::LocField(1, HL_STORE));
            display = pa::LocField(67, HL_STORE);
            key = pa::LocField(1, HL_STORE);
            break;
        case departmentList:
        case areaList:
        case sectionList: {
            const int level = load.kind == departmentList ? HL_LOCATION5 : load.kind == areaList ? HL_LOCATION6 : HL_SECTION;
            if (master) {
                query.Select(pa::Field(3, level, ENTITY_MASTER));
                query.Select(pa::Field(29, level, ENTITY_MASTER));
                if (level == HL_LOCATION6)
                    query.Where(pa::Field(3, level, ENTITY_MASTER), 0, ">=");
                if (level == HL_SECTION && area != pa::kNone) {
                    query.Join(pa::LocField(9, level), pa::LocField(1, HL_LOCATION6));
                    query.Select(pa::Field(3, HL_LOCATION6, ENTITY_MASTER));
                    query.Where(pa::Field(3, HL_LOCATION6, ENTITY_MASTER), area);
                }
                if (level != HL_LOCATION5 && department != pa::kNone) {
                    query.Join(pa::LocField(8, level), pa::LocField(1, HL_LOCATION5));
                    query.Select(pa::Field(3, HL_LOCATION5, ENTITY_MASTER));
                    query.Where(pa::Field(3, HL_LOCATION5, ENTITY_MASTER), department);
                }
                if (store != pa::kNone) {
                    query.Select(pa::LocField(1, level));
                    query.Where(pa::LocField(7, level), store);
                }
                addClusterCondition(query, pa::LocField(7, level));
                display = pa::Field(29, level, ENTITY_MASTER);
                key = pa::Field(3, level, ENTITY_MASTER);
                break;
            }
            for (int appField : {1, 67, 7})
                query.Select(pa::LocField(appField, level));
            query.Join(pa::LocField(7, level), pa::LocField(1, HL_STORE));
            AddCloseDateCondition(query, day);
            if (level == HL_SECTION) {
                query.WhereText(pa::LocField(903, level), "L");
                query.Where(pa::LocField(79, level), 1);
            }
            if (level == HL_LOCATION6)
                query.Where(pa::LocField(1, level), 0, ">=");
            query.Where(pa::LocField(4, level), pa::kNone, "<>");
            if (level == HL_SECTION) {
                query.WhereNullOr(pa::LocField(78, level), pa::NumberValue(0), "=");
                query.Where(pa::LocField(439, level), 1);
                query.WhereChosen(pa::LocField(9, level), area);
            }
            if (level != HL_LOCATION5)
                query.WhereChosen(pa::LocField(8, level), department);
            query.WhereChosen(pa::LocField(7, level), store);
            addClusterCondition(query, pa::LocField(7, level));
            display = pa::LocField(67, level);
            key = pa::LocField(1, level);
            break;
        }
        }
        CCellCursor& cursor = query.Cursor();
        cursor.SetSQLFields(&query.Def(), 0, 0, 0);
        cursor.SetCheckJoins(0);
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        const int distinct = pApp ? pApp->m_bSelectDistinct : 0;
        if (pApp)
            pApp->m_bSelectDistinct = 1;
        const bool opened = pa::OpenCursor(cursor, this);
        if (pApp)
            pApp->m_bSelectDistinct = distinct;
        if (!opened)
            return 0;
        CString lastText;
        std::unique_ptr<CData> row(query.Def().NewData());
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            cursor.FillData(row.get());
            Fill_Combo(row.get(), display, key, lastText, load.pList);
        }
        cursor.Close();
        const int blank = load.pList->AddString("   ");
        load.pList->SetItemData(blank, static_cast<DWORD_PTR>(pa::kNone));
        load.pList->SetCurSel(blank);
        if (load.pRemembered)
            *load.pRemembered = load.pList->GetCurSel();
    }
    return 1;
}

CString CPlanAssignment::BuildClusters(long clusterSetId)
{
    CString text;
    text.Format("%ld", clusterSetId);
    return CString("SELECT DISTINCT CLSTR_SPC_ID, CLSTR_SPC_NM") + " FROM TSYDATA.CLSTR_SPC" + " WHERE CLSTR_SPC_ID IN" +
           " (SELECT DISTINCT FNL_CLSTR_SPC_ID FROM TSYDATA.CLSTR_STR" + " WHERE CLSTR_ST_ID = " + text +
           " ) ORDER BY CLSTR_SPC_NM";
}

void CPlanAssignment::OnSelchangeClusterSet()
{
    const int index = m_ctlClusterSet.GetCurSel();
    if (index == m_nPrevClusterSet)
        return;
    const long clusterSet = Choice(m_ctlClusterSet);
    if (clusterSet != pa::kNone && IsClusterSetSchema()) {
        m_ctlCluster.EnableWindow(TRUE);
        if (TableNumber(kClustersTable) == 0)
            return;
        CRecordset clusters(m_pDb);
        const CString sql = BuildClusters(clusterSet);
        CLorvantiDb::SaveSQL(sql);
        try {
            clusters.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            m_ctlCluster.ResetContent();
            for (; !clusters.IsEOF(); clusters.MoveNext()) {
                CString id;
                CString name;
                clusters.GetFieldValue(static_cast<short>(0), id);
                clusters.GetFieldValue(static_cast<short>(1), name);
                m_ctlCluster.SetItemData(m_ctlCluster.AddString(name), static_cast<DWORD_PTR>(std::atol(id)));
            }
            clusters.Close();
        } catch (CDBException* e) {
            AfxMessageBox(e->m_strError, MB_OK);
            e->Delete();
            return;
        }
        m_ctlCluster.SetCurSel(-1);
        ProcessClusterSelectionChange();
        m_nPrevClusterSet = index;
        return;
    }
    m_ctlCluster.ResetContent();
    m_ctlCluster.SetItemData(m_ctlCluster.AddString("   "), static_cast<DWORD_PTR>(pa::kNone));
    m_ctlCluster.SetCurSel(0);
    m_ctlCluster.EnableWindow(FALSE);
    ProcessClusterSelectionChange();
    m_nPrevClusterSet = index;
}

void CPlanAssignment::OnSelchangeClusterName()
{
    const int index = m_ctlCluster.GetCurSel();
    if (index == m_nPrevCluster)
        return;
    ProcessClusterSelectionChange();
    m_nPrevCluster = index;
}

void CPlanAssignment::ProcessClusterSelectionChange()
{
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_ctlStore), static_cast<CWnd*>(&m_ctlDepartment),
                       static_cast<CWnd*>(&m_ctlArea), static_cast<CWnd*>(&m_ctlSection), GetDlgItem(pa::kRetrieve)})
        pWnd->EnableWindow(FALSE);
    for (CComboBox* pList : {&m_ctlStore, &m_ctlDepartment, &m_ctlArea, &m_ctlSection})
        pList->ResetContent();
    const long cluster = GetSelectedClusterID();
    LoadFilteringComboBoxes(pa::kClusterLevel, cluster, pa::kNone, pa::kNone, pa::kNone);
    m_ctlStore.EnableWindow(TRUE);
    const bool bOn = IsMasterMode() || cluster != pa::kNone;
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_ctlDepartment), static_cast<CWnd*>(&m_ctlArea),
                       static_cast<CWnd*>(&m_ctlSection), GetDlgItem(pa::kRetrieve)})
        pWnd->EnableWindow(bOn);
    m_nPrevCluster = m_ctlCluster.GetCurSel();
}

void CPlanAssignment::OnSelchangeStore()
{
    const int index = m_ctlStore.GetCurSel();
    if (index < 0 || index == m_nPrevStore)
        return;
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_ctlDepartment), static_cast<CWnd*>(&m_ctlArea),
                       static_cast<CWnd*>(&m_ctlSection), GetDlgItem(pa::kRetrieve)})
        pWnd->EnableWindow(FALSE);
    for (CComboBox* pList : {&m_ctlDepartment, &m_ctlArea, &m_ctlSection})
        pList->ResetContent();
    const long cluster = GetSelectedClusterID();
    const long store = Choice(m_ctlStore);
    LoadFilteringComboBoxes(HL_STORE, cluster, store, pa::kNone, pa::kNone);
    const bool bOn = IsMasterMode() || cluster != pa::kNone || store != pa::kNone;
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_ctlDepartment), static_cast<CWnd*>(&m_ctlArea),
                       static_cast<CWnd*>(&m_ctlSection), GetDlgItem(pa::kRetrieve)})
        pWnd->EnableWindow(bOn);
    m_nPrevStore = index;
}

void CPlanAssignment::OnSelchangeDepartment()
{
    const int index = m_ctlDepartment.GetCurSel();
    if (m_ctlStore.GetCurSel() < 0 || index < 0 || index == m_nPrevDepartment)
        return;
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_ctlArea), static_cast<CWnd*>(&m_ctlSection), GetDlgItem(pa::kRetrieve)})
        pWnd->EnableWindow(FALSE);
    for (CComboBox* pList : {&m_ctlArea, &m_ctlSection})
        pList->ResetContent();
    LoadFilteringComboBoxes(HL_LOCATION5, GetSelectedClusterID(), Choice(m_ctlStore), Choice(m_ctlDepartment), pa::kNone);
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_ctlArea), static_cast<CWnd*>(&m_ctlSection), GetDlgItem(pa::kRetrieve)})
        pWnd->EnableWindow(TRUE);
    m_nPrevDepartment = index;
}

void CPlanAssignment::OnSelchangeArea()
{
    const int index = m_ctlArea.GetCurSel();
    if (m_ctlStore.GetCurSel() < 0 || m_ctlDepartment.GetCurSel() < 0 || index < 0 || index == m_nPrevArea)
        return;
    m_ctlSection.EnableWindow(FALSE);
    GetDlgItem(pa::kRetrieve)->EnableWindow(FALSE);
    m_ctlSection.ResetContent();
    LoadFilteringComboBoxes(HL_LOCATION6, GetSelectedClusterID(), Choice(m_ctlStore), Choice(m_ctlDepartment),
                            Choice(m_ctlArea));
    m_ctlSection.EnableWindow(TRUE);
    GetDlgItem(pa::kRetrieve)->EnableWindow(TRUE);
    m_nPrevArea = index;
}

void CPlanAssignment::BuildCursor(CCellCursor* pCursor, CComboBox* pList, WORD fieldId)
{
    const int table = TableNumber(kClusterStoresTable);
    if (!table)
        return;
    CDataDef all(m_pDb, table);
    for (WORD field : all.GetFieldIds())
        if (!m_pQueryDef->HasField(field))
            m_pQueryDef->AddField(field);
    const CDV choice = pa::NumberValue(Choice(*pList));
    if (fieldId == ClusterStoresField(60063)) {
        pCursor->AddWhere(fieldId, &choice, 1, 0, 0, 0);
        return;
    }
    pCursor->AddEqujoin(ClusterStoresField(60061), pa::LocField(7, HL_SECTION));
    if (Choice(*pList) != pa::kNone)
        pCursor->AddWhere(fieldId, &choice, 1, 0, 0, 0);
}

void CPlanAssignment::BuildCursor(CCellCursor* pCursor, CComboBox* pList, WORD fieldId, HL_TYPE level, DWORD entity)
{
    const long choice = Choice(*pList);
    if (choice == pa::kNone && level != HL_STORE && level != HL_SECTION)
        return;
    const auto select = [&](WORD field) {
        if (field && !m_pQueryDef->HasField(field))
            m_pQueryDef->AddField(field);
    };
    if (entity == pa::kClusterEntity) {
        CDataDef members(m_pDb, pa::kClusterLevel, pa::kMemberEntity);
        for (WORD field : members.GetFieldIds())
            select(field);
    } else {
        if (entity == ENTITY_MASTER && choice != pa::kNone) {
            select(pa::Field(3, level, ENTITY_MASTER));
            select(pa::Field(29, level, ENTITY_MASTER));
        }
        for (int appField : {1, 67, 73, 2})
            select(pa::LocField(appField, level));
        // The department and area rows reach their sections through the section's own keys.
        if (level == HL_LOCATION5 || level == HL_LOCATION6)
            pCursor->AddEqujoin(pa::LocField(level == HL_LOCATION5 ? 8 : 9, HL_SECTION), pa::LocField(1, level));
    }
    if (choice != pa::kNone) {
        const CDV value = pa::NumberValue(choice);
        pCursor->AddWhere(fieldId, &value, 1, 0, 0, 0);
    } else if (level == HL_STORE) {
        const CDV zero = pa::NumberValue(0);
        pCursor->AddWhere(fieldId, &zero, 1, 0, 0, 0, ">=");
    }
}

void CPlanAssignment::OnRetrieve()
{
    GetDlgItem(pa::kRetrieve)->EnableWindow(FALSE);
    auto progress = std::make_unique<CUpdateDialog>(pa::kRetrieving, this);
    ClearListBox();
    FilterQuery query(m_pDb);
    CCellCursor& cursor = query.Cursor();
    m_pQueryDef = &query.Def();
    CLocationHierarchy locations;
    if (Choice(m_ctlClusterSet) != pa::kNone) {
        if (IsClusterSetSchema()) {
            BuildCursor(&cursor, &m_ctlClusterSet, ClusterStoresField(60060));
            if (Choice(m_ctlCluster) != pa::kNone)
                BuildCursor(&cursor, &m_ctlCluster, ClusterStoresField(60063));
        } else {
            BuildCursor(&cursor, &m_ctlClusterSet, pa::Field(891, pa::kClusterLevel, pa::kMemberEntity), pa::kClusterLevel,
                        pa::kClusterEntity);
        }
    }
    BuildCursor(&cursor, &m_ctlStore, pa::LocField(1, HL_STORE), HL_STORE, ENTITY_LOCATION);
    const bool master = IsMasterMode();
    const DWORD entity = master ? ENTITY_MASTER : ENTITY_LOCATION;
    const auto keyOf = [&](int level) { return master ? pa::Field(3, level, ENTITY_MASTER) : pa::LocField(1, level); };
    if (locations.Contains(HL_LOCATION5))
        BuildCursor(&cursor, &m_ctlDepartment, keyOf(HL_LOCATION5), HL_LOCATION5, entity);
    if (locations.Contains(HL_LOCATION6))
        BuildCursor(&cursor, &m_ctlArea, keyOf(HL_LOCATION6), HL_LOCATION6, entity);
    BuildCursor(&cursor, &m_ctlSection, keyOf(HL_SECTION), HL_SECTION, entity);
    m_pQueryDef = nullptr;

    query.Where(pa::LocField(79, HL_SECTION), 1);
    query.Where(pa::LocField(4, HL_SECTION), pa::kNone, "<>");
    query.WhereNullOr(pa::LocField(78, HL_SECTION), pa::NumberValue(0), "=");
    query.Where(pa::LocField(439, HL_SECTION), 1);
    CString dateText;
    GetDlgItemText(pa::kDateButton, dateText);
    AddCloseDateCondition(query, pa::ParseDay(dateText));
    query.Select(pa::LocField(84, HL_STORE));
    cursor.SetSQLFields(&query.Def(), 0, 0, 0);
    cursor.SetSort(pa::LocField(67, HL_STORE), TRUE);
    cursor.SetSort(pa::LocField(67, HL_SECTION), TRUE);
    cursor.SetSort(pa::LocField(73, HL_SECTION), TRUE);
    cursor.SetCheckJoins(0);
    if (!pa::OpenCursor(cursor, this)) {
        progress.reset();
        GetDlgItem(pa::kRetrieve)->EnableWindow(TRUE);
        return;
    }
    const int limit = CPreference::GetSetting("OPTIONS_MAXROWS", 5000);
    int number = 0;
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        DispatchPendingMessages();
        if (++number > limit) {
            SetForegroundWindow();
            CString text;
            text.Format(ResourceText(kTooManyFilteredLocations), limit, limit);
            AfxMessageBox(text, MB_OK);
            break;
        }
        auto* pItem = new CPlanAssignItem(CPlanAssignItem::retrieved, pa::NumberOf(cursor, pa::LocField(1, HL_SECTION)),
                                          pa::NumberOf(cursor, pa::LocField(1, HL_STORE)));
        pItem->SetCloseDate(pa::ValueOf(cursor, pa::LocField(84, HL_STORE)));
        AppendLocation(pa::TextOf(cursor, pa::LocField(67, HL_STORE)), pa::TextOf(cursor, pa::LocField(67, HL_SECTION)),
                       pa::TextOf(cursor, pa::LocField(73, HL_SECTION)), pItem);
        if (!::IsWindow(progress->m_hWnd) || progress->m_bStop)
            break;
        CString shown;
        shown.Format("%s%d", pa::kRetrieving, number);
        progress->SetDlgItemText(1001, shown);
    }
    cursor.Close();
    progress.reset();
    GetDlgItem(pa::kRetrieve)->EnableWindow(TRUE);
    AfterLocationQuery();
    GetDlgItem(pa::kRetrieve)->SetFocus();
}
