/*
 * Moves a named filter between memory and the tables tsyapp.filtersets and tsyapp.filterflds. Load
 * reads the filter's row, rebuilds its layout from the stored field ids and admits a condition
 * only after IsPlainCondition has passed its text; Save writes the row and then all conditions
 * anew in one transaction. The grid layout is fetched lazily: until the filter has one of its own,
 * GetGridCfg copies the default of the current type and level. m_bGridCfgOwn tells the two cases
 * apart and decides whether a change of level or type converts the layout or drops it.
 */
#include "SavedFilter.h"

#include "CfgMgr.h"
#include "CfgSetSaveAsDlg.h"
#include "FirstValue.h"
#include "GridCfg.h"
#include "IdGen.h"
#include "LogonNumber.h"
#include "OwnerRights.h"

#include "SQLOperator.h"

#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cctype>
#include <cstring>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CSavedFilter, CObject)

namespace {

// The layout of the field ids ("12,40,7"), each described by the schema map; ids the map
// does not know are dropped.
std::unique_ptr<CGridCfg> LayoutOfFields(const CString& fields, HL_TYPE level, CFGMGR_TYPES type,
                                         const CSchemaMapping* pMap)
{
    auto pCfg = std::make_unique<CGridCfg>(level, type);
    int start = 0;
    while (start < fields.GetLength()) {
        // For "12,40,7" the first comma is at 2, giving "12" and start 3; the next is at 5, giving
        // "40" and start 6; then none is found, the length 7 stands in for it, "7" is read and
        // start 8 ends the loop.
        int comma = fields.Find(',', start);
        if (comma < 0)
            comma = fields.GetLength();
        const long id = std::atol(fields.Mid(start, comma - start));
        start = comma + 1;
        CMapField* pField = nullptr;
        // The range is tested before the cast to WORD, which would wrap: 65548 would turn into
        // field 12. An empty or non-numeric part gives 0 from atol and is dropped too.
        if (id <= 0 || id > 0xFFFF || !pMap || !pMap->GetField(static_cast<WORD>(id), pField))
            continue;
        auto pDef = std::make_unique<CFieldDef>();
        pDef->SetFieldId(static_cast<WORD>(id));
        pDef->SetFieldName(pField->GetName());
        // The field's name serves as title for now; Load puts the default layout's title over it
        // where that layout has the field.
        pDef->SetFieldTitle(pField->GetName());
        pDef->SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
        pDef->SetFieldFormat(static_cast<FMT_TYPE>(pField->GetFormatType()));
        pCfg->AddFieldDef(std::move(pDef));
    }
    return pCfg;
}

CString FieldsOfLayout(const CGridCfg& cfg)
{
    CString fields;
    // Starts at 1 because column 0 is the header, which is no field. A layout with nothing but the
    // header gives an empty text, which Load takes as no layout of its own.
    for (int i = 1; i < cfg.GetFieldCount(); ++i) {
        if (!fields.IsEmpty())
            fields += ",";
        fields += CSqlLiteral::Number(static_cast<long>(cfg.GetFieldDef(i)->GetFieldId()));
    }
    return fields;
}

// A copy of a layout under another level and type.
std::unique_ptr<CGridCfg> CopyLayout(const CGridCfg& from, HL_TYPE level, CFGMGR_TYPES type)
{
    // The new layout brings its own header column, so only the columns from 1 on are copied.
    auto pCfg = std::make_unique<CGridCfg>(level, type);
    pCfg->SetFont(from.GetFont());
    for (int i = 1; i < from.GetFieldCount(); ++i)
        pCfg->AddFieldDef(std::make_unique<CFieldDef>(*from.GetFieldDef(i)));
    return pCfg;
}

}  // namespace

CSavedFilter::CSavedFilter(CDocument* pDoc, CCfgMgr* pCfgMgr, HL_TYPE level, long id, CFGMGR_TYPES type)
    : m_pDoc(pDoc), m_pCfgMgr(pCfgMgr), m_nLevel(level), m_lId(id), m_Type(type)
{
}

CSavedFilter::CSavedFilter(const CSavedFilter& other)
    : CObject(), m_pDoc(other.m_pDoc), m_pCfgMgr(other.m_pCfgMgr), m_nLevel(other.m_nLevel), m_lId(other.m_lId),
      m_Type(other.m_Type), m_strName(other.m_strName), m_filter(other.m_filter),
      m_bGridCfgOwn(other.m_bGridCfgOwn), m_bLatestPog(other.m_bLatestPog), m_nScope(other.m_nScope)
{
    // The layout is cloned, since each filter owns its own; one not yet fetched stays unfetched in
    // the copy as well.
    if (other.m_pGridCfg)
        m_pGridCfg = std::make_unique<CGridCfg>(*other.m_pGridCfg);
    m_filter.SetLatestPOGVersion(other.m_filter.GetLatestPOGVersion());
}

CSavedFilter::~CSavedFilter() = default;

void CSavedFilter::SetCfgMgrType(CFGMGR_TYPES type)
{
    if (type == m_Type)
        return;
    m_Type = type;
    // A layout of the filter's own keeps its fields under the new type. One taken from the default
    // is dropped, and the next GetGridCfg fetches the new type's default. Either way, pointers
    // obtained from GetGridCfg before are no longer valid.
    if (m_pGridCfg)
        m_pGridCfg = m_bGridCfgOwn ? CopyLayout(*m_pGridCfg, m_nLevel, type) : nullptr;
}

void CSavedFilter::SetLevel(HL_TYPE level)
{
    if (level == m_nLevel)
        return;
    m_nLevel = level;
    // Works as in SetCfgMgrType: an own layout is carried over to the new level, a default one is
    // fetched again when next needed.
    if (m_pGridCfg)
        m_pGridCfg = m_bGridCfgOwn ? CopyLayout(*m_pGridCfg, level, m_Type) : nullptr;
}

CGridCfg* CSavedFilter::GetGridCfg()
{
    if (m_pGridCfg)
        return m_pGridCfg.get();
    CGridSet* pSet = m_pCfgMgr ? m_pCfgMgr->GetDefaultGridSet(m_Type) : nullptr;
    CGridCfg* pDefault = nullptr;
    // The default is copied, not referenced, so changes to the filter's layout do not reach the
    // grid set. m_bGridCfgOwn stays FALSE, which lets a later change of level or type replace this
    // copy.
    if (pSet && pSet->GetGridCfg(m_nLevel, pDefault) && pDefault)
        m_pGridCfg = CopyLayout(*pDefault, m_nLevel, m_Type);
    else
        m_pGridCfg = std::make_unique<CGridCfg>(m_nLevel, m_Type);
    // Given back only after the copy is made, because pDefault belongs to the set.
    if (pSet) {
        pSet->DecrementRefCount();
        pSet->Release();
    }
    return m_pGridCfg.get();
}

void CSavedFilter::SetGridCfg(const CGridCfg& cfg)
{
    m_pGridCfg = CopyLayout(cfg, m_nLevel, m_Type);
    m_bGridCfgOwn = TRUE;
}

void CSavedFilter::GetFields(CObList& fields)
{
    CLorvantiDb* pDb = m_pCfgMgr ? m_pCfgMgr->GetDatabase() : nullptr;
    // The connection's own schema map goes first; the current one stands in when there is no
    // connection or it has no map.
    CSchemaMapping* pMap = pDb && pDb->GetMap() ? pDb->GetMap() : CSchemaMapping::GetCurrent();
    CGridCfg* pCfg = GetGridCfg();
    if (!pMap || !pCfg)
        return;
    // Column 0 is the header.
    for (int i = 1; i < pCfg->GetFieldCount(); ++i) {
        CMapField* pField = nullptr;
        if (pMap->GetField(pCfg->GetFieldDef(i)->GetFieldId(), pField) && pField)
            fields.AddTail(pField);
    }
}

void CSavedFilter::PromptToSaveIfDirty()
{
    if (!m_bDirty)
        return;
    CString question;
    if (m_strName.IsEmpty())
        question = "Do you want to save the changes to the filter?";
    else
        question.Format("Do you want to save the changes to %s?", m_strName.GetString());
    // Passing 1 brings up the name dialog even for a filter that already has a name. After No, or
    // a save that is cancelled or fails, the filter stays dirty.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        Save(1);
}

void CSavedFilter::NamesTaken(CStringList& names) const
{
    CLorvantiDb* pDb = m_pCfgMgr ? m_pCfgMgr->GetDatabase() : nullptr;
    if (!pDb || !pDb->IsOpen())
        return;
    CRecordset rows(pDb);
    // The three owner conditions stand in parentheses of their own; otherwise the "or" would let
    // in names of other view types and levels. A database error is left to the caller, and Save
    // calls this inside its try block.
    rows.Open(CRecordset::forwardOnly,
              "select name from tsyapp.filtersets where view_type = " + CSqlLiteral::Number(static_cast<long>(m_Type)) +
                  " and level_id = " + CSqlLiteral::Number(static_cast<long>(m_nLevel)) + " and ((" +
                  UserGroupOwnerCondition(1) + ") or (" + UserGroupOwnerCondition(2) + ") or (" + UserGroupOwnerCondition(3) + ")) order by name",
              CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString name;
        rows.GetFieldValue(static_cast<short>(0), name);
        names.AddTail(name);
    }
    rows.Close();
}

long CSavedFilter::IdOfName(const CString& name, int scope) const
{
    CLorvantiDb* pDb = m_pCfgMgr->GetDatabase();
    // The name is compared without regard to case, so saving "Fruit" finds a stored "fruit". With
    // several matches the lowest id wins. The connection is not tested here: the caller must have
    // done so, as Save does.
    CString id = FirstValue(pDb, "select min(filterset_id) from tsyapp.filtersets where view_type = " +
        CSqlLiteral::Number(static_cast<long>(m_Type)) + " and level_id = " +
        CSqlLiteral::Number(static_cast<long>(m_nLevel)) + " and lower(name) = lower(" +
        CSqlLiteral::Text(name) + ") and " + UserGroupOwnerCondition(scope));
    return std::atol(id);
}

// The row to write is found by name and owner, not by m_lId. If a filter loaded as id 5 is saved
// under a name that id 9 holds for the same owner, row 9 is rewritten, m_lId becomes 9 and row 5
// stays as it was.
int CSavedFilter::Save(int bPrompt)
{
    CLorvantiDb* pDb = m_pCfgMgr ? m_pCfgMgr->GetDatabase() : nullptr;
    if (!pDb || !pDb->IsOpen())
        return 0;
    try {
        CString name = m_strName;
        int scope = m_nScope;
        if (bPrompt || name.IsEmpty()) {
            CStringList taken;
            NamesTaken(taken);
            CCfgSetSaveAsDlg dlg(name, taken, "Save Filter", AfxGetMainWnd());
            if (dlg.DoModal() != IDOK)
                return 0;
            name = dlg.GetName();
            scope = dlg.GetPrivs();
        }
        if (name.IsEmpty())
            return 0;
        // Tested after the dialog, since the owner may have been chosen there, and before the
        // first statement, so a refusal leaves the tables untouched.
        if (!MayChangeOwnerScope(scope)) {
            AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
            return 0;
        }
        // At most one of the two columns gets an id: the user's for scope 1, the group's for scope
        // 2, neither for scope 3. UserGroupOwnerCondition and UserGroupOwnerScope rely on exactly
        // this pattern to recognize the owner.
        CString user = "NULL";
        CString group = "NULL";
        if (scope == 1)
            user = LogonNumber(CTsyLogon::GetUserId());
        else if (scope == 2)
            group = LogonNumber(CTsyLogon::GetGroupId());
        // Not null even without a default grid set, as GetGridCfg then makes a layout with just
        // the header; FieldsOfLayout below may dereference it.
        const CGridCfg* pCfg = GetGridCfg();

        pDb->BeginTrans();
        try {
            // A filter saved under a name the owner already holds replaces that filter; another
            // owner's filter of the name is never rewritten (this one becomes a filter of its own).
            long id = IdOfName(name, scope);
            // One assignment list serves both branches. A new row is first inserted with its key
            // and name and then filled by the same update, so a further column has to be added in
            // one place only.
            const CString values = "name = " + CSqlLiteral::Text(name) +
                                   ", view_type = " + CSqlLiteral::Number(static_cast<long>(m_Type)) +
                                   ", level_id = " + CSqlLiteral::Number(static_cast<long>(m_nLevel)) +
                                   ", tsy_user_id = " + user + ", tsy_group_id = " + group +
                                   ", latest_pog = " + CSqlLiteral::Number(static_cast<long>(m_bLatestPog)) +
                                   ", grid_fields = " + CSqlLiteral::Text(FieldsOfLayout(*pCfg));
            if (id > 0) {
                pDb->ExecuteSQL("update tsyapp.filtersets set " + values + " where filterset_id = " +
                                CSqlLiteral::Number(id) + " and " + UserGroupOwnerCondition(scope));
            } else {
                // Keys from the table's counter: two users saving at once never get the same.
                id = std::atol(CIdGen(pDb).GetNextId(pDb->GetMap() ? pDb->GetMap()->GetTableNo("TSYAPP.FILTERSETS") : 0));
                pDb->ExecuteSQL("insert into tsyapp.filtersets (filterset_id, name) values (" +
                                CSqlLiteral::Number(id) + ", " + CSqlLiteral::Text(name) + ")");
                pDb->ExecuteSQL("update tsyapp.filtersets set " + values +
                                " where filterset_id = " + CSqlLiteral::Number(id));
            }
            const CString setId = CSqlLiteral::Number(id);
            // The old conditions go before the new ones are written; without this, a replaced
            // filter would keep its former conditions beside the new ones.
            pDb->ExecuteSQL("delete from tsyapp.filterexpr where filterset_id = " + setId);
            pDb->ExecuteSQL("delete from tsyapp.filterflds where filterset_id = " + setId);
            POSITION pos = nullptr;
            WORD field = 0;
            HL_TYPE level = static_cast<HL_TYPE>(0);
            CString value, operatorName;
            long seq = 0;
            for (BOOL more = m_filter.GetFirstFieldExp(pos, field, level, value, operatorName); more;
                 more = m_filter.GetNextFieldExp(pos, field, level, value, operatorName)) {
                // field_seq counts from 1 in the order of the expression, and Load sorts by it to
                // restore that order. The operator is stored as its symbol, which Load turns back
                // into the name.
                pDb->ExecuteSQL(
                    "insert into tsyapp.filterflds (filterset_id, field_seq, field_id, level_id, operator, "
                    "field_value, connector) values (" +
                    setId + ", " + CSqlLiteral::Number(++seq) + ", " + CSqlLiteral::Number(static_cast<long>(field)) +
                    ", " + CSqlLiteral::Number(static_cast<long>(level)) + ", " +
                    CSqlLiteral::Text(CSQLOperator::GetSymbol(operatorName)) + ", " + CSqlLiteral::Text(value) +
                    ", 'AND')");
            }
            pDb->CommitTrans();
            // Set after the commit, so a rolled-back save does not leave the filter with an id
            // that was never stored.
            m_lId = id;
        } catch (CDBException*) {
            // Undoes all statements of this save, then passes the same exception on; the outer
            // handler shows it and deletes it, so it must not be deleted here.
            pDb->Rollback();
            throw;
        }
        // Name, owner and dirty flag change only once the data is committed; after a failure the
        // filter keeps its old ones and still counts as unsaved.
        m_strName = name;
        m_nScope = scope;
        // The layout's fields now stand in the filter's row, so a later change of level or type
        // converts them instead of fetching the default.
        m_bGridCfgOwn = TRUE;
        m_bDirty = 0;
        return 1;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
}

CSavedFilter* CSavedFilter::Load(CDocument* pDoc, CCfgMgr* pCfgMgr, long id)
{
    CLorvantiDb* pDb = pCfgMgr ? pCfgMgr->GetDatabase() : nullptr;
    if (!pDb || !pDb->IsOpen() || id <= 0)
        return nullptr;
    try {
        CRecordset set(pDb);
        set.Open(CRecordset::forwardOnly,
                 "select name, view_type, level_id, tsy_user_id, tsy_group_id, latest_pog, grid_fields "
                 "from tsyapp.filtersets where filterset_id = " +
                     CSqlLiteral::Number(id),
                 CRecordset::readOnly);
        if (set.IsEOF()) {
            set.Close();
            return nullptr;
        }
        CString name, type, level, user, group, latest, fields;
        set.GetFieldValue(static_cast<short>(0), name);
        set.GetFieldValue(static_cast<short>(1), type);
        set.GetFieldValue(static_cast<short>(2), level);
        set.GetFieldValue(static_cast<short>(3), user);
        set.GetFieldValue(static_cast<short>(4), group);
        set.GetFieldValue(static_cast<short>(5), latest);
        set.GetFieldValue(static_cast<short>(6), fields);
        set.Close();
        // Held by a unique_ptr until the end, so the early return and a database exception both
        // free the half-read filter.
        auto pFilter = std::make_unique<CSavedFilter>(pDoc, pCfgMgr, static_cast<HL_TYPE>(std::atoi(level)), id,
                                                      static_cast<CFGMGR_TYPES>(std::atol(type)));
        pFilter->m_strName = name;
        pFilter->m_nScope = UserGroupOwnerScope(user, group);
        pFilter->m_bLatestPog = std::atoi(latest) != 0;
        pFilter->m_filter.SetLatestPOGVersion(pFilter->m_bLatestPog);
        // With no stored fields the layout stays unset, and GetGridCfg supplies the default on
        // first use.
        if (!fields.IsEmpty()) {
            pFilter->m_pGridCfg = LayoutOfFields(fields, pFilter->m_nLevel, pFilter->m_Type, pDb->GetMap());
            pFilter->m_bGridCfgOwn = TRUE;
            // The fields keep the titles the view's layout gives them.
            CGridSet* pSet = pCfgMgr->GetDefaultGridSet(pFilter->m_Type);
            CGridCfg* pDefault = nullptr;
            if (pSet && pSet->GetGridCfg(pFilter->m_nLevel, pDefault) && pDefault) {
                for (int i = 1; i < pFilter->m_pGridCfg->GetFieldCount(); ++i) {
                    CFieldDef* pDef = pFilter->m_pGridCfg->GetFieldDef(i);
                    // Matches by field id, not by position, since the filter may list its fields
                    // in another order. A field the default lacks keeps the name from the schema
                    // map as its title.
                    for (int j = 1; j < pDefault->GetFieldCount(); ++j)
                        if (pDefault->GetFieldDef(j)->GetFieldId() == pDef->GetFieldId())
                            pDef->SetFieldTitle(pDefault->GetFieldDef(j)->GetFieldTitle());
                }
            }
            if (pSet) {
                pSet->DecrementRefCount();
                pSet->Release();
            }
        }

        CRecordset conditions(pDb);
        conditions.Open(CRecordset::forwardOnly,
                        "select field_id, level_id, operator, field_value from tsyapp.filterflds "
                        "where filterset_id = " +
                            CSqlLiteral::Number(id) + " order by field_seq",
                        CRecordset::readOnly);
        BOOL plain = TRUE;
        for (; !conditions.IsEOF(); conditions.MoveNext()) {
            CString field, fieldLevel, symbol, value;
            conditions.GetFieldValue(static_cast<short>(0), field);
            conditions.GetFieldValue(static_cast<short>(1), fieldLevel);
            conditions.GetFieldValue(static_cast<short>(2), symbol);
            conditions.GetFieldValue(static_cast<short>(3), value);
            // Trim changes symbol in place, so the test below sees the trimmed text: a blank
            // operator is let through, while a symbol for which no name is found is refused.
            const CString operatorName = CSQLOperator::GetName(symbol.Trim());
            // The stored text becomes SQL: only values may come from the table.
            if ((operatorName.IsEmpty() && !symbol.IsEmpty()) || !IsPlainCondition(value)) {
                // A single refused condition rejects the whole filter. As the conditions are
                // joined by AND, leaving one out would make the filter match more rows than its
                // user meant.
                plain = FALSE;
                continue;
            }
            const int storedLevel = std::atoi(fieldLevel);
            // A stored level of 0, or one that is no number, falls back to the filter's own level.
            pFilter->m_filter.AddFieldExpression(static_cast<WORD>(std::atol(field)),
                                                 static_cast<HL_TYPE>(storedLevel > 0 ? storedLevel
                                                                                      : pFilter->m_nLevel),
                                                 value, operatorName);
        }
        conditions.Close();
        if (!plain) {
            CString message;
            message.Format("The filter %s holds a condition that is not a value and cannot be used.",
                           name.GetString());
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
        // Ownership passes to the caller, who must delete the filter.
        return pFilter.release();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return nullptr;
    }
}

// Scans once from left to right and accepts only listed forms; i stands at the start of the next
// piece at each turn of the loop. An empty text passes. Words outside quotes do not: "12 and 14"
// fails at the "a".
BOOL CSavedFilter::IsPlainCondition(const CString& condition)
{
    const CString text = condition;
    const int n = text.GetLength();
    int i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\'') {
            // A quoted text: runs to the quote that is not doubled.
            ++i;
            // For 'a''b' the scan meets the doubled quote at 2 and jumps to 4, passes the b, and
            // finds the closing quote at 5, leaving i at 6. Any other character inside the quotes
            // is accepted; reaching the end without a closing quote refuses the text.
            for (;;) {
                if (i >= n)
                    return FALSE;
                if (text[i] == '\'') {
                    if (i + 1 < n && text[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == '{') {
            // {d'...'}, {t'...'} or {ts'...'} with digits, blanks, "-", "/", ":" and "." inside.
            int j = i + 1;
            while (j < n && text[j] == ' ')
                ++j;
            // "ts" must be tried before the single "t"; otherwise the "s" would stand where the
            // quote is expected and every timestamp would be refused.
            if (j + 1 < n && text[j] == 't' && text[j + 1] == 's')
                j += 2;
            else if (j < n && (text[j] == 'd' || text[j] == 't'))
                ++j;
            else
                return FALSE;
            while (j < n && text[j] == ' ')
                ++j;
            if (j >= n || text[j] != '\'')
                return FALSE;
            ++j;
            while (j < n && text[j] != '\'') {
                const char d = text[j];
                if (!std::isdigit(static_cast<unsigned char>(d)) && !std::strchr(" -/:.", d))
                    return FALSE;
                ++j;
            }
            // Also catches a missing closing quote, since j is then n. For {d'2024-01-31'} the
            // quote is at 13 and the brace at 14, so the scan goes on at 15. No blank may stand
            // between the two.
            if (j + 1 >= n || text[j + 1] != '}')
                return FALSE;
            i = j + 2;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',' || c == ' ') {
            ++i;
        } else if (c == '-') {
            // "--" would start a comment.
            if (i + 1 < n && text[i + 1] == '-')
                return FALSE;
            ++i;
        } else {
            // Everything not named above is refused, including letters, parentheses and semicolons
            // outside quotes. A new form of value needs a branch of its own.
            return FALSE;
        }
    }
    return TRUE;
}
