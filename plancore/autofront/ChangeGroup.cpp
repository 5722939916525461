/*
 * Fills a combo box with the rows of the group table, sorted on the name field, and on OK assigns
 * the chosen group to one planogram or to a list of them. Each entry carries its group id as item
 * data, and OnOK reads back that id, not the name. m_bSeveral decides both the caption and which
 * ids are written, so it must be set before the dialog opens.
 */
#include "autofront/ChangeGroup.h"

#include "autofront/AddGroup.h"

#include "CellCursor.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "afxdb.h"

#include <memory>

namespace {

const UINT kPogLabel = 526;
const UINT kGroupList = 527;
const int kGroupTableLevel = 22;
const DWORD kGroupEntity = 0x2000;
const int kGroupIdField = 920;
const int kGroupNameField = 921;
const int kPogIdField = 1;

}  // namespace

BEGIN_MESSAGE_MAP(CChangeGroup, CDialog)
END_MESSAGE_MAP()

CChangeGroup::CChangeGroup(CWnd* pParent) : CDialog(IDD, pParent) {}

CChangeGroup::CChangeGroup(CLorvantiDb* pDb, const CString& pogText, long pogId, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(pDb), m_lPogId(pogId), m_strPogText(pogText)
{
}

CChangeGroup::CChangeGroup(CLorvantiDb* pDb, int count, const CString& pogText, const long* pIds, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(pDb), m_strPogText(pogText)
{
    // The ids are copied, so the caller's array need not outlive this constructor; a null pointer
    // or a count of zero or less leaves m_ids empty.
    if (pIds && count > 0)
        m_ids.assign(pIds, pIds + count);
}

void CChangeGroup::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kGroupList, m_ctlGroups);
}

BOOL CChangeGroup::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString level;
    CLocationHierarchy().GetName(HL_SECTION, level);
    SetDlgItemText(kPogLabel, level + " Id:  " + (m_bSeveral ? CString(" Group of POGS Selected") : m_strPogText));
    if (!m_pDb)
        return TRUE;
    const auto tableLevel = static_cast<HL_TYPE>(kGroupTableLevel);
    CDataDef def(m_pDb, tableLevel, kGroupEntity);
    const WORD idField = CFieldIdConv::AppField2MapField(kGroupIdField, tableLevel, kGroupEntity);
    const WORD nameField = CFieldIdConv::AppField2MapField(kGroupNameField, tableLevel, kGroupEntity);
    CCellCursor cursor(m_pDb, tableLevel, kGroupEntity);
    cursor.SetSQLFields(&def, 0, 0, 0);
    cursor.SetSort(nameField, 1);
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            // The unique_ptr owns the row, so it is freed even when FillData throws.
            std::unique_ptr<CData> row(def.NewData());
            cursor.FillData(row.get());
            CDV id, name;
            row->GetValue(idField, &id);
            row->GetValue(nameField, &name);
            long number = 0;
            id.GetNum(&number);
            // AddString returns the position the entry really got, which in a sorting combo box
            // need not be the end.
            const int entry = m_ctlGroups.AddString(name.GetText());
            m_ctlGroups.SetItemData(entry, static_cast<DWORD_PTR>(number));
        }
        cursor.Close();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError);
        cursor.SaveSQL();
        e->Delete();
        return TRUE;
    }
    if (m_ctlGroups.GetCount() > 0)
        m_ctlGroups.SetCurSel(0);
    return TRUE;
}

// With no selection or no database, OK acts as Cancel. With ids 7, 9 and 12 it makes three calls;
// the first to return false ends the loop and leaves the dialog open.
void CChangeGroup::OnOK()
{
    const int sel = m_ctlGroups.GetCurSel();
    if (sel == CB_ERR || !m_pDb) {
        OnCancel();
        return;
    }
    const long group = static_cast<long>(m_ctlGroups.GetItemData(sel));
    const std::vector<long> ids = m_bSeveral ? m_ids : std::vector<long>{m_lPogId};
    for (long id : ids)
        if (!SetPlanogramsGroup(m_pDb, kPogIdField, id, group))
            return;
    EndDialog(IDOK);
}

void CChangeGroup::OnCancel()
{
    m_bSeveral = FALSE;
    CDialog::OnCancel();
}
