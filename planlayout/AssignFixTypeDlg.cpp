/*
 * Lists the fixture types of the database and applies the chosen one to the sections added
 * beforehand. OnInitDialog fills the combo box and then selects either the type the sections share
 * or a placeholder, so the sections must be added before the dialog opens. Each entry carries its
 * type id as item data, by which OnOK tells a real type from a placeholder. ApplyFixtureType then
 * runs the stored procedure for one section after another and brings the cell's fields up to date
 * after each success.
 */
#include "AssignFixTypeDlg.h"

#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"

#include "DV.h"
#include "LorvantiDb.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

constexpr UINT kSelectFixtureType = 52052;   // "<Select Fixture Type>"
constexpr UINT kMultipleTypes = 52053;       // "<Multiple Fixture Types>"
constexpr UINT kChooseType = 52054;          // "Please select a Fixture Type, or click Cancel."
constexpr UINT kTemplateMayBeInvalid = 52055; // "The segment template assigned to one or more ..."
constexpr UINT kProcedureFailed = 52056;     // "The stored procedure named p_copy_fixture_pog_online has failed. ..."

// Null when the application has no model services; the callers then return without touching the
// database.
CLorvantiDb* Connection()
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

// The driver's message of the statement (else of the connection), without its origin.
CString DriverText(CLorvantiDb* pDb, SQLHSTMT hstmt, SQLRETURN rc)
{
    CDBException error(rc);
    error.BuildErrorString(pDb, hstmt, FALSE);
    CString text = error.m_strError;
    text.TrimRight();
    return text;
}

void SetSectionNumber(CCubeCell& section, int app, long value)
{
    // A field number that maps to 0 at the section's level is skipped and the cell stays as it
    // was.
    if (const WORD field = CFieldIdConv::AppField2MapField(static_cast<WORD>(app), section.GetHierarchyLevel(), ENTITY_LOCATION)) {
        CDV dv(DV_LONG);
        dv.SetNum(value);
        section.SetValue(field, &dv);
    }
}

// Releases the statement on every way out of the call.
struct Statement {
    // The null handle marks that there is nothing to free, which holds before the allocation and
    // is restored after a failed one.
    SQLHSTMT handle = SQL_NULL_HSTMT;
    ~Statement()
    {
        if (handle != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
};

}  // namespace

BEGIN_MESSAGE_MAP(CAssignFixTypeDlg, CDialog)
END_MESSAGE_MAP()

CAssignFixTypeDlg::CAssignFixTypeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAssignFixTypeDlg::AddSection(CCubeCell* pSection)
{
    if (pSection)
        m_sections.AddTail(pSection);
}

BOOL CAssignFixTypeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Has to come before the fill, which adds its strings through m_types.
    m_types.SubclassDlgItem(kFixtureTypes, this);
    FillFixtureTypes();
    if (m_sections.IsEmpty())
        return TRUE;
    auto* pFirst = static_cast<CCubeCell*>(m_sections.GetHead());
    // Several sections show the first one's text with dots behind it, such as "12...".
    CString id = pFirst->GetStringValue(67);
    if (m_sections.GetCount() > 1)
        id += "...";
    SetDlgItemText(kSectionId, id);
    const long first = pFirst->GetLongValue(101);
    bool same = true;
    for (POSITION pos = m_sections.GetHeadPosition(); pos;)
        if (static_cast<CCubeCell*>(m_sections.GetNext(pos))->GetLongValue(101) != first)
            same = false;
    // One differing section is enough for the "multiple" placeholder. A shared value of 0 or less
    // counts as no type yet, and a shared positive value is looked up in the list.
    if (!same)
        SelectPlaceholder(kMultipleTypes);
    else if (first <= 0)
        SelectPlaceholder(kSelectFixtureType);
    else
        SelectType(first);
    return TRUE;
}

void CAssignFixTypeDlg::FillFixtureTypes()
{
    CLorvantiDb* pDb = Connection();
    if (!pDb)
        return;
    try {
        // Restricting the ids to values above 0 keeps them apart from the placeholder's -1 and
        // from the 0 that OnOK uses for an empty selection.
        static const char kTypes[] =
            "SELECT fixture_type_id, fixture_type_name FROM tsydata.fixture_type_Lkup WHERE fixture_type_id > 0 "
            "ORDER BY fixture_type_id";
        CLorvantiDb::SaveSQL(kTypes);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, kTypes, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id, name;
            rows.GetFieldValue(short(0), id);
            rows.GetFieldValue(short(1), name);
            const int item = m_types.AddString(name);
            // The id is attached at the position AddString returned, because a sorted combo box
            // may place the string elsewhere than last; a negative result is an error code and no
            // position.
            if (item >= 0)
                m_types.SetItemData(item, static_cast<DWORD_PTR>(std::atol(id)));
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        // An MFC exception caught by pointer is released with Delete. Rows added before the error
        // stay in the list.
        e->Delete();
    }
}

void CAssignFixTypeDlg::SelectPlaceholder(UINT id)
{
    CString text;
    text.LoadString(id);
    const int item = m_types.AddString(text);
    if (item < 0)
        return;
    m_types.SetItemData(item, static_cast<DWORD_PTR>(-1));
    m_types.SetCurSel(item);
}

void CAssignFixTypeDlg::SelectType(long fixtureType)
{
    // Cleared first, so that a type missing from the list leaves nothing selected and OnOK asks
    // for a choice.
    m_types.SetCurSel(-1);
    for (int i = 0; i < m_types.GetCount(); ++i)
        if (static_cast<long>(m_types.GetItemData(i)) == fixtureType) {
            m_types.SetCurSel(i);
            return;
        }
}

void CAssignFixTypeDlg::OnOK()
{
    const int item = m_types.GetCurSel();
    // No selection counts as 0, and the placeholder's -1 keeps its sign through LONG_PTR, so both
    // fail the test below and the dialog stays open.
    const long type = item < 0 ? 0 : static_cast<long>(static_cast<LONG_PTR>(m_types.GetItemData(item)));
    if (type <= 0) {
        CString text;
        text.LoadString(kChooseType);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return;
    }
    ApplyFixtureType(type);
    CDialog::OnOK();
}

bool CAssignFixTypeDlg::ApplyFixtureType(long fixtureType)
{
    CLorvantiDb* pDb = Connection();
    if (!pDb)
        return false;
    CWaitCursor wait;
    bool templateCleared = false;
    for (POSITION pos = m_sections.GetHeadPosition(); pos;) {
        auto* pSection = static_cast<CCubeCell*>(m_sections.GetNext(pos));
        const long sectionId = pSection->GetLongValue(1);
        // Declared inside the loop so that the handle is freed at the end of each pass, before the
        // next section allocates its own.
        Statement statement;
        SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &statement.handle);
        if (!SQL_SUCCEEDED(rc)) {
            statement.handle = SQL_NULL_HSTMT;
            AfxMessageBox(DriverText(pDb, SQL_NULL_HSTMT, rc), MB_OK);
            return false;
        }
        // Slot 0 receives the procedure's return value; slots 1 and 2 carry the section id and the
        // fixture type, in the order of the question marks in the call. SQLBindParameter stores
        // only the addresses, and the driver uses them during SQLExecDirect, so both arrays must
        // live until then.
        SQLINTEGER values[3] = {0, static_cast<SQLINTEGER>(sectionId), static_cast<SQLINTEGER>(fixtureType)};
        SQLLEN lengths[3] = {0, 0, 0};
        // ODBC counts parameters from 1, hence i + 1. The first bind that fails ends the loop and
        // leaves its code in rc for the message.
        for (SQLUSMALLINT i = 0; i < 3 && SQL_SUCCEEDED(rc); ++i)
            rc = SQLBindParameter(statement.handle, static_cast<SQLUSMALLINT>(i + 1),
                                  i == 0 ? SQL_PARAM_OUTPUT : SQL_PARAM_INPUT, SQL_C_SLONG, SQL_DECIMAL, 10, 0,
                                  &values[i], 0, &lengths[i]);
        if (!SQL_SUCCEEDED(rc)) {
            AfxMessageBox(DriverText(pDb, statement.handle, rc), MB_OK);
            return false;
        }
        static const char kCall[] = "{ ? = call tsydata.p_copy_fixture_pog_online(?,?)}";
        CLorvantiDb::SaveSQL(kCall);
        rc = SQLExecDirect(statement.handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kCall)), SQL_NTS);
        // A procedure that ran but answered other than 0 has no driver text to show.
        if (!SQL_SUCCEEDED(rc) || values[0] != 0) {
            const CString driver = SQL_SUCCEEDED(rc) ? CString() : DriverText(pDb, statement.handle, rc);
            CString pattern, text;
            pattern.LoadString(kProcedureFailed);
            text.Format(pattern, static_cast<LPCTSTR>(driver));
            AfxMessageBox(text, MB_OK);
            return false;
        }
        // The cells mirror what the procedure wrote; nothing here is a change of the document.
        SetSectionNumber(*pSection, 101, fixtureType);
        // Field 105 holds the section's segment template. A positive one is set to 0 and field 106
        // to 1; the warning appears for the first such section only, so ten affected sections give
        // one message.
        if (pSection->GetLongValue(105) > 0) {
            SetSectionNumber(*pSection, 106, 1);
            SetSectionNumber(*pSection, 105, 0);
            if (!templateCleared) {
                templateCleared = true;
                CString text;
                text.LoadString(kTemplateMayBeInvalid);
                AfxMessageBox(text, MB_OK);
            }
        }
        long shelves = 0;
        // Queried after the procedure has run, so that field 100 takes the count stored at that
        // point.
        GetAutoUsedShelves(sectionId, shelves);
        SetSectionNumber(*pSection, 100, shelves);
    }
    return true;
}

void CAssignFixTypeDlg::GetAutoUsedShelves(long sectionId, long& shelves)
{
    // Set before the first return, so that a call without a connection also yields 0.
    shelves = 0;
    CLorvantiDb* pDb = Connection();
    if (!pDb)
        return;
    try {
        CString sql;
        // The id is the section cell's own number.
        sql.Format("SELECT auto_used_shelves FROM tsydata.lv7loc WHERE lv7loc_id = %ld", sectionId);
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF()) {
            CString value;
            rows.GetFieldValue(short(0), value);
            shelves = std::atol(value);
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // Makes a database error report 0 even when it is raised after the value was read.
        shelves = 0;
    }
}
