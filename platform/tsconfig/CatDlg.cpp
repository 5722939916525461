/*
 * Looks up one product and turns it into text lines, which the dialog copies into its list box.
 * The first GetLines call does the reading, whether it comes from OnInitDialog or from a caller
 * that shows no window. ReadLines fetches the product row, then has MemberName run one query for
 * each member id it found.
 */
#include "CatDlg.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

CatDlg::CatDlg(long productId, CWnd* pParent, CLorvantiDb* pDb)
    : CDialog(IDD, pParent), m_lProductId(productId), m_pDb(pDb)
{
}

const std::vector<CString>& CatDlg::GetLines()
{
    if (!m_bRead)
        ReadLines();
    return m_lines;
}

void CatDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TSCONFIG_CATEGORY_LINES, m_ctlLines);
}

BOOL CatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const CString& line : GetLines())
        m_ctlLines.AddString(line);
    return TRUE;
}

void CatDlg::ReadLines()
{
    // Set before anything can fail, so the read is tried once per object: after a closed
    // connection the list stays empty, and after an error the error line stays.
    m_bRead = true;
    m_lines.clear();
    CLorvantiDb* pDb = m_pDb ? m_pDb : CLorvantiDb::GetDB();
    if (!pDb || !pDb->IsOpen())
        return;
    CString sql = "SELECT name, upc, lv1cmast_id";
    for (int level = 2; level <= 10; ++level) {
        CString column;
        column.Format(", lv%dctree_id", level);
        sql += column;
    }
    sql += " FROM tsydata.lv10mast WHERE lv10mast_id = " + CSqlLiteral::Number(m_lProductId);
    // The ids are collected first so that the product recordset is closed before MemberName opens
    // its own on the same connection.
    std::vector<long> members;
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (rows.IsEOF()) {
            CString missing;
            missing.Format("No product %ld", m_lProductId);
            m_lines.push_back(missing);
            rows.Close();
            return;
        }
        CString name, code;
        rows.GetFieldValue(static_cast<short>(0), name);
        rows.GetFieldValue(static_cast<short>(1), code);
        name.TrimRight();
        code.TrimRight();
        m_lines.push_back("Product: " + name + (code.IsEmpty() ? CString() : " (" + code + ")"));
        for (short column = 2; column <= 10; ++column) {
            CString value;
            rows.GetFieldValue(column, value);
            // A null or empty id is stored as 0 rather than left out, because the position in
            // members tells the level.
            members.push_back(value.IsEmpty() ? 0 : std::atol(value));
        }
        rows.Close();
    } catch (CDBException* e) {
        m_lines.push_back("Error: " + e->m_strError);
        e->Delete();
        return;
    }
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i] <= 0)
            continue;
        // members[0] is level 1, the division; members[2] is level 3 and gives "Category Level 3:
        // ".
        const int level = static_cast<int>(i) + 1;
        const CString name = MemberName(level, members[i]);
        // A member whose row is missing, whose name is blank or whose query failed is passed over,
        // and the levels after it are still listed.
        if (name.IsEmpty())
            continue;
        CString label;
        if (level == 1)
            label = "Division: ";
        else
            label.Format("Category Level %d: ", level);
        m_lines.push_back(label + name);
    }
}

CString CatDlg::MemberName(int level, long treeId)
{
    // Relies on ReadLines having found the connection open.
    CLorvantiDb* pDb = m_pDb ? m_pDb : CLorvantiDb::GetDB();
    CString sql;
    // Level 1 is keyed by its member; the deeper levels by their tree rows.
    if (level == 1)
        sql = "SELECT name FROM tsydata.lv1cmast WHERE lv1cmast_id = " + CSqlLiteral::Number(treeId);
    else
        sql.Format("SELECT m.name FROM tsydata.lv%dctree t JOIN tsydata.lv%dcmast m ON m.lv%dcmast_id = t.lv%dcmast_id "
                   "WHERE t.lv%dctree_id = %ld",
                   level, level, level, level, level, treeId);
    CString name;
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF())
            rows.GetFieldValue(static_cast<short>(0), name);
        rows.Close();
    } catch (CDBException* e) {
        e->Delete();
        return CString();
    }
    name.TrimRight();
    return name;
}
