/*
 * Each step of the automation cycle is one fixed SQL text handed to Run, which executes it on the
 * connection ConnectDB stored. The steps pass results on through tables, not memory:
 * execsp_AssortCompare has to fill auto_asst_compare before the steps that look up store and
 * merchandise pairs there. execsp_InitAutoOutcome also needs auto_cycle_init at 1, so
 * ResetAutoCycleInitFlag belongs after it.
 */
#include "ExecStoreProc.h"

#include "ComBase.h"
#include "LorvantiDb.h"
#include "db/DBException.h"
#include "db/Recordset.h"

#include <algorithm>
#include <string>

namespace {

// Encodes the text as UTF-8; a null pointer gives an empty string. For example 0xE9 takes the
// two-byte branch and becomes 0xC3 0xA9.
std::string Narrow(const wchar_t* psz)
{
    std::string text;
    for (; psz && *psz; ++psz) {
        const auto c = static_cast<unsigned long>(*psz);
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0x10000) {
            text += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

void Wipe(std::string& text)
{
    // Clearing alone only sets the length to zero and leaves the characters in the buffer, so they
    // are overwritten first.
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

[[noreturn]] void RaiseDbError(CDBException* e)
{
    // The text is copied out before Delete, which ends the exception object that holds it.
    const CString text = e->m_strError;
    e->Delete();
    ICreateErrorInfo* pCreate = nullptr;
    IErrorInfo* pInfo = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&pCreate))) {
        BSTR source = AfxAllocBstr(CString("CycleRunner.ExecStoreProc"));
        BSTR description = AfxAllocBstr(text);
        pCreate->SetSource(source);
        pCreate->SetDescription(description);
        SysFreeString(source);
        SysFreeString(description);
        pCreate->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&pInfo));
        pCreate->Release();
    }
    // pInfo is still null when no error object could be made; the error then carries E_FAIL
    // without a description.
    throw _com_error(E_FAIL, pInfo);
}

}  // namespace

CExecStoreProc::CExecStoreProc() = default;

CExecStoreProc::~CExecStoreProc()
{
    if (m_db && m_db->IsOpen())
        m_db->Close();
}

long CExecStoreProc::ConnectDB(const wchar_t* pszDSN, const wchar_t* pszUser, const wchar_t* pszPassword)
{
    std::string password = Narrow(pszPassword);
    CString connect = CLorvantiDb::ConnectText(Narrow(pszDSN).c_str(), Narrow(pszUser).c_str(), password.c_str());
    Wipe(password);
    auto db = std::make_unique<CDatabase>();
    BOOL opened = FALSE;
    try {
        // noOdbcDialog keeps the driver from prompting, so incomplete connection data fails here
        // instead of waiting for a user.
        opened = db->OpenEx(connect, CDatabase::noOdbcDialog);
    } catch (CDBException* e) {
        e->Delete();
    }
    // The connection text holds the password too, so it is overwritten whether or not the open
    // succeeded.
    const int length = connect.GetLength();
    std::fill_n(connect.GetBuffer(), length, '\0');
    connect.ReleaseBuffer(0);
    if (!opened)
        return -1;
    // Replaced only after a successful open: a failed attempt leaves an earlier connection in use.
    m_db = std::move(db);
    return 0;
}

long CExecStoreProc::Run(const char* pszSQL)
{
    if (!m_db || !m_db->IsOpen())
        return -1;
    try {
        m_db->ExecuteSQL(pszSQL);
    } catch (CDBException* e) {
        RaiseDbError(e);
    }
    return 0;
}

long CExecStoreProc::execsp_AssortCompare(long* pnRows)
{
    // Set first, so the caller reads 0 rows on every early exit.
    if (pnRows)
        *pnRows = 0;
    // The old rows go before the insert, so a repeated run replaces the comparison. Rows are per
    // store and merchandise: one cycle entry whose assortment has 2 merchandises and 3 included
    // stores gives 6.
    const long result = Run(
        "DELETE FROM tsydata.auto_asst_compare;"
        "INSERT INTO tsydata.auto_asst_compare (curr_assortment_id, prev_assortment_id, assort_name, lv4loc_id,"
        " merch_id, merch_level)"
        " SELECT DISTINCT c.curr_assortment_id, c.prev_assortment_id, m.assort_name, s.lv4loc_id, m.merch_id,"
        " m.merch_level FROM tsydata.auto_cycle_asst c"
        " JOIN tsydata.lv9spx_mast m ON m.assortment_id = c.curr_assortment_id"
        " JOIN tsydata.lv10spx_store s ON s.assortment_id = c.curr_assortment_id AND s.included = 1");
    if (result < 0 || !pnRows)
        return result;
    CRecordset rows(m_db.get());
    try {
        rows.Open(CRecordset::forwardOnly, "SELECT count(*) FROM tsydata.auto_asst_compare", CRecordset::readOnly);
        CString value;
        if (!rows.IsEOF())
            rows.GetFieldValue(static_cast<short>(0), value);
        *pnRows = atol(value);
        rows.Close();
    } catch (CDBException* e) {
        RaiseDbError(e);
    }
    return 0;
}

long CExecStoreProc::execsp_InitAutoOutcome()
{
    // With auto_cycle_init other than 1 no row matches, and the call still answers 0.
    return Run("UPDATE tsydata.auto_results r SET period_lkup_id = g.auto_cycle_period, status_id = 0"
               " FROM tsyapp.tess_config g WHERE g.auto_cycle_init = 1 AND EXISTS (SELECT 1 FROM"
               " tsydata.auto_asst_compare c WHERE c.lv4loc_id = r.lv4loc_id AND c.merch_id = r.merch_id)");
}

long CExecStoreProc::execsp_BestKPIProfile()
{
    // The minimum is taken per merchandise across all stores and ignores nulls: profiles 7, null
    // and 4 all become 4. Merchandise without any profile is left alone.
    return Run("UPDATE tsydata.auto_results r SET profile_id = b.profile_id FROM (SELECT merch_id,"
               " min(profile_id) AS profile_id FROM tsydata.auto_results WHERE profile_id IS NOT NULL"
               " GROUP BY merch_id) b WHERE r.merch_id = b.merch_id");
}

long CExecStoreProc::execsp_CalcRecFacings()
{
    // Flags the results whose store and merchandise pair is in the comparison; other rows keep
    // their value.
    return Run("UPDATE tsydata.auto_results r SET sub_asst_avail = 1 WHERE EXISTS (SELECT 1 FROM"
               " tsydata.auto_asst_compare c WHERE c.lv4loc_id = r.lv4loc_id AND c.merch_id = r.merch_id)");
}

long CExecStoreProc::execsp_Compare()
{
    // In SQL a comparison with null is not true, so a pair without a previous assortment is not
    // marked by this condition. Marks already set are not cleared here.
    return Run("UPDATE tsydata.auto_results r SET replan_merch_grp = 1 WHERE EXISTS (SELECT 1 FROM"
               " tsydata.auto_asst_compare c WHERE c.lv4loc_id = r.lv4loc_id AND c.merch_id = r.merch_id"
               " AND c.curr_assortment_id <> c.prev_assortment_id)");
}

long CExecStoreProc::ResetAutoCycleInitFlag()
{
    return Run("UPDATE tsyapp.tess_config SET auto_cycle_init = 0");
}
