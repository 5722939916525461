/*
 * Creates an empty distribution package from a typed name: the dialog lists the names already in
 * tsyapp.printsets, and OK writes one package row and its ten level rows in one transaction before
 * handing the new id back in m_nPrintsetId and m_strPrintsetId.
 */
#include "dialogs/PrnsetSave.h"

#include "tables/PrintTables.h"

#include "ModelServices.h"

#include "IdGen.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

namespace {
// The key code of the package tables and its groups: packages, their level rows.
const int kKeyCode = 1006;
const int kPackages = 1;
const int kLevels = 2;
const int kLevelCount = 10;
}  // namespace

CPrnsetSave::CPrnsetSave(CWnd* pParent) : CDialog(IDD, pParent), m_nPrintsetId(0) {}

void CPrnsetSave::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 8101, m_ctlNames);
    DDX_Text(pDX, 2000, m_strName);
}

BOOL CPrnsetSave::OnInitDialog()
{
    CDialog::OnInitDialog();
    CModelServices* pServices = CModelServices::FromApp();
    // Without the model services the list stays empty but the dialog still opens; OnOK then does
    // nothing.
    if (!pServices)
        return TRUE;
    CPrintset packages(pServices->GetLorvantiDb());
    packages.Open(CRecordset::snapshot, "select printsets_id, name, tsy_user_id, tsy_group_id from tsyapp.printsets");
    while (!packages.IsEOF()) {
        m_ctlNames.AddString(packages.m_NAME);
        packages.MoveNext();
    }
    packages.Close();
    return TRUE;
}

void CPrnsetSave::OnOK()
{
    CString name;
    GetDlgItemText(2000, name);
    name.Trim();
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr;
    if (!pDb)
        return;
    // The package and its levels are made together: a failure leaves neither behind, and
    // a rollback gives the counters' ids back.
    const BOOL inTransaction = pDb->BeginTrans();
    try {
        CIdGen ids(pDb);
        const long id = ids.GetNextId(kKeyCode, kPackages, 1);
        CString insert;
        insert.Format("insert into tsyapp.printsets (printsets_id, name) values (%ld, %s)", id,
                      CSqlLiteral::Text(name).GetString());
        pDb->ExecuteSQL(insert);
        // The ten ids are taken in one call and used as a run from the first: if 41 comes back,
        // level types 1 to 10 get 41 to 50.
        long level = ids.GetNextId(kKeyCode, kLevels, kLevelCount);
        for (int levelType = 1; levelType <= kLevelCount; ++levelType, ++level) {
            CString row;
            row.Format("insert into tsyapp.printlvls values (%ld, %ld, %d)", level, id, levelType);
            pDb->ExecuteSQL(row);
        }
        if (inTransaction)
            pDb->CommitTrans();
        m_nPrintsetId = static_cast<int>(id);
        m_strPrintsetId.Format("%ld", id);
    } catch (CDBException* e) {
        if (inTransaction)
            pDb->Rollback();
        e->ReportError();
        e->Delete();
        // The dialog stays open with the typed name, so the user can try again.
        return;
    }
    // EndDialog is called directly because CDialog::OnOK would run the data exchange and put the
    // untrimmed edit text back into m_strName.
    m_strName = name;
    EndDialog(IDOK);
}
