/*
 * Fills a combo with the named location levels and, at each change of level, reads that level's
 * locations from the database into a list. OK or a double click copies the selected location into
 * members, where getSelectedOneLevelID finds it after the dialog has closed. A list box index is
 * used directly as an index into m_members, so both must keep the same order.
 */
#include "HierarchyVW.h"

#include "MoneyplanResources.h"
#include "resources/HierarchyVWIds.h"

#include "LorvantiDb.h"

#include "Hierarchy.h"

#include "afxdb.h"

#include <cstdlib>

CLocDataExtractor::CLocDataExtractor(CSubcubeBoundary* pBoundary, int nKind)
    : m_nLevel(7), m_pBoundary(pBoundary), m_nKind(nKind)
{
}

BEGIN_MESSAGE_MAP(CHierarchyVW, CDialog)
ON_CBN_SELCHANGE(IDC_HIERARCHY_LEVEL, OnSelchangeLevel)
ON_LBN_DBLCLK(IDC_HIERARCHY_MEMBERS, OnDblclkMembers)
END_MESSAGE_MAP()

CHierarchyVW::CHierarchyVW(CLocDataExtractor* pExtractor, CWnd* pParent)
    : CDialog(IDD_MONEYPLAN_HIERARCHY, pParent), m_pExtractor(pExtractor)
{
    JoinMoneyplanResources();
}

BOOL CHierarchyVW::getSelectedOneLevelID(CSubcubeCoordinate& coordinate, CString& name) const
{
    if (!m_bChosen)
        return FALSE;
    coordinate = m_chosen;
    name = m_strChosen;
    return TRUE;
}

void CHierarchyVW::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HIERARCHY_LEVEL, m_ctlLevel);
    DDX_Control(pDX, IDC_HIERARCHY_MEMBERS, m_ctlMembers);
}

BOOL CHierarchyVW::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the controls; filling the combo must wait
    // for it.
    CDialog::OnInitDialog();
    const int lowest = m_pExtractor ? m_pExtractor->m_nLevel : 7;
    CLocationHierarchy hierarchy;
    for (int level = 1; level <= 7 && level <= lowest; ++level) {
        CString name;
        if (!hierarchy.GetName(static_cast<HL_TYPE>(level), name))
            continue;
        // The level travels as item data because a level without a name is skipped, so position
        // and level can differ.
        m_ctlLevel.SetItemData(m_ctlLevel.AddString(name), static_cast<DWORD_PTR>(level));
    }
    m_ctlLevel.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the first list is filled by a direct call.
    OnSelchangeLevel();
    return TRUE;
}

void CHierarchyVW::OnSelchangeLevel()
{
    const int sel = m_ctlLevel.GetCurSel();
    if (sel != CB_ERR)
        ListMembers(static_cast<int>(m_ctlLevel.GetItemData(sel)));
}

void CHierarchyVW::OnDblclkMembers() { OnOK(); }

void CHierarchyVW::OnOK()
{
    const int sel = m_ctlMembers.GetCurSel();
    if (sel == LB_ERR) {
        AfxMessageBox("Select a location.");
        return;
    }
    m_chosen = CSubcubeCoordinate(m_members[static_cast<size_t>(sel)].id, static_cast<HL_TYPE>(m_nListedLevel));
    m_strChosen = m_members[static_cast<size_t>(sel)].code;
    m_bChosen = TRUE;
    EndDialog(IDOK);
}

void CHierarchyVW::ListMembers(int nLevel)
{
    m_ctlMembers.ResetContent();
    m_members.clear();
    m_nListedLevel = nLevel;
    CLorvantiDb* pDb = CLorvantiDb::GetDB();
    // The level becomes part of the table name below, so only 1 to 7 may pass; otherwise the list
    // stays empty.
    if (!pDb || !pDb->IsOpen() || nLevel < 1 || nLevel > 7)
        return;
    CString sql;
    sql.Format("select lv%dloc_id, lv%dloc_userid from tsydata.lv%dloc order by lv%dloc_userid, lv%dloc_id", nLevel,
               nLevel, nLevel, nLevel, nLevel);
    try {
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id, code;
            // The cast selects the overload by index; a plain 0 could also be a null field name.
            rows.GetFieldValue(static_cast<short>(0), id);
            rows.GetFieldValue(static_cast<short>(1), code);
            m_members.push_back({std::atol(id), code});
            m_ctlMembers.AddString(code.IsEmpty() ? id : code);
        }
        rows.Close();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
}
