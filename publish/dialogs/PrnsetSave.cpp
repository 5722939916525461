#include "dialogs/PrnsetSave.h"

#include "tables/PrintTables.h"

#include "ModelServices.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include <algorithm>
#include <cstdlib>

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

long CPrnsetSave::NextId(CLorvantiDb* pDb, LPCTSTR lpszCounter, LPCTSTR lpszTable, LPCTSTR lpszColumn,
                         bool& bCounterExists)
{
    CPrintSequenceSet counter(pDb);
    counter.Open(CRecordset::snapshot, "select level_type, entity_type, seq_name, seq_num + 1 from tsyapp.sequence "
                                       "where seq_name = " +
                                           CSqlLiteral::Text(lpszCounter));
    bCounterExists = !counter.IsEOF();
    long next = bCounterExists ? std::atol(counter.m_SEQ_NUM) : 1;
    counter.Close();
    CRecordset highest(pDb);
    highest.Open(CRecordset::forwardOnly,
                 CString("select coalesce(max(") + lpszColumn + "), 0) + 1 from " + lpszTable, CRecordset::readOnly);
    CString value;
    highest.GetFieldValue(short(0), value);
    highest.Close();
    return std::max(next, std::atol(value));
}

void CPrnsetSave::SetCounter(CLorvantiDb* pDb, LPCTSTR lpszCounter, long lLast, bool bCounterExists)
{
    CString sql;
    if (bCounterExists)
        sql.Format("update tsyapp.sequence set seq_num = %ld where seq_name = %s", lLast,
                   CSqlLiteral::Text(lpszCounter).GetString());
    else
        sql.Format("insert into tsyapp.sequence (seq_name, level_type, entity_type, seq_num) values (%s, 0, 0, %ld)",
                   CSqlLiteral::Text(lpszCounter).GetString(), lLast);
    pDb->ExecuteSQL(sql);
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
    // The package and its levels are made together: a failure leaves neither behind.
    const BOOL inTransaction = pDb->BeginTrans();
    try {
        bool packageCounter = false, levelCounter = false;
        const long id = NextId(pDb, "printsets", "tsyapp.printsets", "printsets_id", packageCounter);
        CString insert;
        insert.Format("insert into tsyapp.printsets (printsets_id, name) values (%ld, %s)", id,
                      CSqlLiteral::Text(name).GetString());
        AfxMessageBox(insert, MB_OK);
        pDb->ExecuteSQL(insert);
        SetCounter(pDb, "printsets", id, packageCounter);
        long level = NextId(pDb, "printlvls", "tsyapp.printlvls", "printlvls_id", levelCounter);
        for (int levelType = 1; levelType <= 10; ++levelType, ++level) {
            CString row;
            row.Format("insert into tsyapp.printlvls values (%ld, %ld, %d)", level, id, levelType);
            pDb->ExecuteSQL(row);
        }
        SetCounter(pDb, "printlvls", level - 1, levelCounter);
        if (inTransaction)
            pDb->CommitTrans();
        m_nPrintsetId = static_cast<int>(id);
        m_strPrintsetId.Format("%ld", id);
    } catch (CDBException* e) {
        if (inTransaction)
            pDb->Rollback();
        e->ReportError();
        e->Delete();
        return;
    }
    m_strName = name;
    EndDialog(IDOK);
}
