// Copying a location's contents with its copy: its children down to the lowest copy level, each
// its own request and undo unit of the command; the copies of fixture masters with their
// quantity-matrix rows (Alt held at the drop), a section's planogram history, the user ids of
// copied locations and the grouped fixtures' links to their copied leader.
#include "Layout.h"

#include "LayoutShell.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "PlaneCfg.h"
#include "PlaneSel.h"
#include "Request.h"

#include "DV.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "CellObject.h"
#include "TableMessageBox.h"

#include "afxdb.h"

#include <cstdlib>
#include <map>
#include <vector>

// The grouped fixtures (types 4 and 6) copied in one outermost copy, by their sources' group
// key (field 167): the copies and the id of the copied leader (0 until it is copied).
struct CLayout::CopyGroups {
    struct Group {
        std::vector<CCubeCell*> copies;
        long leaderId = 0;
    };
    std::map<long, Group> groups;
    // Counts the AddChildObjects calls now sharing these groups. The leader links are written when
    // it falls back to 0, at the end of the outermost call.
    int depth = 0;
};

namespace {

constexpr DWORD kHistoryReadFailed = 0xCEF20001;  // "%1!s!."
constexpr int kMatrixTable = 97;

// Cells are read by application field number, but SetNewValue and SetValue take the mapped number,
// which depends on the level. The entity is fixed to locations, so this does not serve a master's
// fields.
WORD CopyField(int app, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), level, ENTITY_LOCATION);
}

// The arguments pass through an ellipsis unchecked, so a string insert needs a plain character
// pointer: callers hand over GetString(), not the CString itself.
void ShowCopyMessage(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    TableMessageBoxV(GetModuleHandle("planlayout.DLL"), id, &arguments);
    va_end(arguments);
}

struct MatrixRow {
    long id = 0;
    SQLINTEGER dimension = 0, minimum = 0, maximum = 0, capacity = 0;
    CString defaultPm;
};

// The source master's quantity-matrix rows of the level; none when they cannot be read.
std::vector<MatrixRow> MatrixRowsOf(CLorvantiDb& db, long masterId, int xlevel)
{
    std::vector<MatrixRow> rows;
    CellObject query(&db);
    CString sql;
    // Both numbers are the model's own integers, not text from outside.
    sql.Format("SELECT q_matrix_id, dim_matrix_id, min, max, capacity, default_pm FROM tsydata.matrix_quantity"
               " WHERE xlevel = %d AND lvxmast_id = %ld ORDER BY q_matrix_id",
               xlevel, masterId);
    // A read error part way also drops the rows already gathered, so the caller copies the whole
    // set or nothing.
    try {
        if (query.IsOpen() || !query.Open(static_cast<int>(CLorvantiDb::m_CursorType), sql))
            return rows;
        for (; !query.IsEOF(); query.MoveNext()) {
            MatrixRow row;
            row.id = std::atol(query.GetColumnText("q_matrix_id"));
            row.dimension = static_cast<SQLINTEGER>(std::atol(query.GetColumnText("dim_matrix_id")));
            row.minimum = static_cast<SQLINTEGER>(std::atol(query.GetColumnText("min")));
            row.maximum = static_cast<SQLINTEGER>(std::atol(query.GetColumnText("max")));
            row.capacity = static_cast<SQLINTEGER>(std::atol(query.GetColumnText("capacity")));
            row.defaultPm = query.GetColumnText("default_pm");
            rows.push_back(row);
        }
    } catch (CDBException* e) {
        e->Delete();
        rows.clear();
    }
    return rows;
}

// Inserts the copy of the row for the new master under the new key; false when refused.
bool InsertMatrixRow(CLorvantiDb& db, const MatrixRow& row, long newId, long newMasterId, int xlevel)
{
    SQLINTEGER values[] = {static_cast<SQLINTEGER>(newId),  row.dimension,   static_cast<SQLINTEGER>(newMasterId),
                           static_cast<SQLINTEGER>(xlevel), row.minimum,     row.maximum,
                           row.capacity};
    // The parameters are bound by address and in the order of the question marks. The array, the
    // text and its length therefore have to stay alive and unmoved until ExecuteSQL returns.
    for (SQLINTEGER& value : values)
        db.AddParameter(SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &value);
    CStringA text(row.defaultPm);
    SQLLEN length = text.GetLength();
    db.AddParameter(SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, const_cast<char*>(text.GetString()),
                    length + 1, &length);
    bool done = true;
    try {
        db.ExecuteSQL("INSERT INTO tsydata.matrix_quantity (q_matrix_id, dim_matrix_id, lvxmast_id, xlevel, min, max,"
                      " capacity, default_pm) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    } catch (CDBException* e) {
        e->Delete();
        done = false;
    }
    // Reached after success and failure alike, so that the next row binds its eight values from an
    // empty list.
    db.ClearParameters();
    return done;
}

}  // namespace

// Appends the new id and keeps the result within 20 characters by cutting the old text, not the
// number. "SHELF-A" with 1234 gives "SHELF-A1234". An 18-character id with 1234 would need 22, so
// its first 14 characters are kept and the result is 18 long again.
CString CLayout::CopiedUserId(const CString& userId, long id)
{
    CString number;
    number.Format("%ld", id);
    if (userId.GetLength() + number.GetLength() <= 20)
        return userId + number;
    // Nothing of the old text would be left, and Left below would get a count of zero or less.
    if (number.GetLength() >= userId.GetLength())
        return number;
    return userId.Left(userId.GetLength() - number.GetLength()) + number;
}

// Needs a copy that already has its own id in field 1, so it runs after the request is applied.
// The value is set on the cell itself, not through a request.
void CLayout::GiveCopiedUserId(const CCubeCell* pSource, CCubeCell* pNew)
{
    if (!pSource || !pNew)
        return;
    CDV value(DV_TEXT);
    value.SetString(CopiedUserId(pSource->GetStringValue(67), pNew->GetLongValue(1)));
    pNew->SetValue(CopyField(67, pNew->GetHierarchyLevel()), &value);
}

// Points the new fixture at its copied master, copies the source master's matrix rows for it, and
// links the two cells. Fixture and master must both come from a request that has been applied.
void CLayout::CopyFixtureMaster(CCubeCell* pNew, CCubeCell* pNewMaster, const CCubeCell* pSourceMaster, int xlevel,
                                CUserCommand* pCommand, const char* unitName)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pNew || !pNewMaster)
        return;
    long newMasterId = 0;
    // Without a key on the new master there is nothing for field 77 or the matrix rows to refer
    // to, and only the links at the end are made.
    if (pNewMaster->GetLongValue(3) || !pNewMaster->GetStringValue(3).IsEmpty()) {
        newMasterId = pNewMaster->GetLongValue(3);
        CRequest request(pDoc);
        request.SetRootContainer(m_pRootCell);
        const int item = request.AppendChangeItem(pNew);
        const HL_TYPE level = pNew->GetHierarchyLevel();
        if (item >= 0) {
            CDV master(DV_LONG);
            master.SetNum(newMasterId);
            request.SetNewValue(item, CopyField(77, level), &master);
            CLorvantiDb* pDb = pDoc->GetDb();
            if (pDb && pSourceMaster && !pSourceMaster->GetStringValue(3).IsEmpty()) {
                // The copy still names the source's matrix row here. If it holds 40 and the rows
                // 38 and 40 are copied as 101 and 102, field 916 is changed to 102.
                const long presentation = pNew->GetLongValue(916);
                for (const MatrixRow& row : MatrixRowsOf(*pDb, pSourceMaster->GetLongValue(3), xlevel)) {
                    long newId = 0;
                    // Without a new key no further row can be inserted, so the loop ends. Rows
                    // already copied stay, and the request is still applied for field 77.
                    try {
                        CIdGen ids(pDb);
                        newId = std::atol(ids.GetNextId(kMatrixTable, 0));
                    } catch (CDBException* e) {
                        e->Delete();
                        break;
                    }
                    if (row.id == presentation) {
                        CDV value(DV_LONG);
                        value.SetNum(newId);
                        request.SetNewValue(item, CopyField(916, level), &value);
                    }
                    // The insert goes straight to the database and is no part of the command, so
                    // the flag later makes ClearHistoryIfWrittenDirectly empty the undo history.
                    if (InsertMatrixRow(*pDb, row, newId, newMasterId, xlevel))
                        m_bWroteDirectly = 1;
                }
            }
            pDoc->RequestApply(request, new CUnitCommandItem(unitName, pCommand));
        }
    }
    pNewMaster->UpdateLinkTo(pNew, 0, 0);
    pNew->UpdateLinkTo(pNewMaster, 0, 0);
}

// A negative count is a failed read and is reported with its reason. Zero means nothing was
// written, so the undo history may stay.
void CLayout::DuplicateInPogMaster(long sourceSection, long newSection, long newStore, int)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell)
        return;
    CString error;
    const int copied = pShell->DuplicatePogHistory(sourceSection, newSection, newStore, error);
    if (copied < 0) {
        ShowCopyMessage(kHistoryReadFailed, error.GetString());
        return;
    }
    if (copied > 0)
        m_bWroteDirectly = 1;
}

// Copies the children of pSource under pTarget and calls itself for each copy's own children. A
// child that is refused is skipped with everything below it and makes the result 0, while its
// siblings are still copied. Reaching the lowest level counts as success.
int CLayout::AddChildObjects(CUserCommand* pCommand, const CCubeCell* pSource, const CCubeCell* pTarget,
                             HL_TYPE lowest, int copyChoice, CopyGroups* pGroups)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pSource || !pTarget)
        return 0;
    if (pSource->GetHierarchyLevel() >= lowest)
        return 1;
    CopyGroups own;
    // The outermost caller passes no groups and uses its own. Nested calls share them, since a
    // leader and its followers may lie under different parents.
    CopyGroups* pMap = pGroups ? pGroups : &own;
    ++pMap->depth;
    // A copy made in a view above the sections stops at sections.
    if (m_pRootCell && m_pRootCell->GetHierarchyLevel() < HL_SECTION)
        lowest = HL_SECTION;

    {
        // The plane is requested and released at once. What is copied comes from the source's own
        // child list below. A level without a filter leaves pFilter null.
        CPlaneCfg cfg;
        GetPlaneCfgForLevel(cfg, lowest);
        CFilterExp* pFilter = nullptr;
        m_FilterMap.Lookup(lowest, pFilter);
        CPlaneSel selection;
        selection.AddSelection(pSource);
        if (const CPlane* pPlane = pDoc->GetChildPlane(&selection, &cfg, pFilter, lowest, 1, nullptr))
            pDoc->ReleasePlane(pPlane);
    }

    // The children are listed before the first copy is made, so copies added under the same source
    // are not taken for further children.
    std::vector<CCubeCell*> children;
    POSITION pos = nullptr;
    for (CRelative* p = pSource->GetFirstChild(pos); p; p = pSource->GetNextChild(pos))
        if (auto* pChild = dynamic_cast<CCubeCell*>(p))
            children.push_back(pChild);

    const HL_TYPE rootLevel = m_pRootCell ? m_pRootCell->GetHierarchyLevel() : HL_NONE;
    int result = 1;
    // Source masters already copied for this parent, with their copies: two subfixtures that share
    // a master share its copy too.
    std::map<const CCubeCell*, CCubeCell*> masters;
    for (CCubeCell* pChild : children) {
        const HL_TYPE level = pChild->GetHierarchyLevel();
        const long type = pChild->GetLongValue(25);
        const bool grouped = type == 4 || type == 6;
        const long group = grouped ? pChild->GetLongValue(167) : 0;
        // The leader is the fixture whose group key is its own id.
        const bool leader = grouped && group == pChild->GetLongValue(1);
        if (level > lowest || pChild->GetLongValue(78) != 0)
            continue;
        CRequest request(pDoc);
        request.SetRootContainer(m_pRootCell);
        // Compares store keys: a root below the store level gives its field 7, otherwise its own
        // id. With a section of store 12 as root, a child whose field 7 is 12 is in the same
        // store. A root at level 3 or above leaves this false.
        bool sameStore = false;
        if (m_pRootCell && static_cast<int>(rootLevel) > 3) {
            const long rootKey = m_pRootCell->GetLongValue(rootLevel > HL_STORE ? 7 : 1);
            sameStore = rootKey == pChild->GetLongValue(7);
        }
        CCubeCell* pNewMaster = nullptr;
        CCubeCell* pSourceMaster = nullptr;
        if (level == HL_SUBFIXTURE && m_bAltDrop) {
            pSourceMaster = pChild->GetSingleLink(ENTITY_MASTER);
            auto found = masters.find(pSourceMaster);
            if (found != masters.end()) {
                pNewMaster = found->second;
            } else if (pSourceMaster) {
                const int masterItem = request.AppendAddItem(HL_SUBFIXTURE, ENTITY_MASTER, pSourceMaster, 0);
                pNewMaster = masterItem >= 0 ? const_cast<CCubeCell*>(request.GetNewCell(masterItem)) : nullptr;
                masters[pSourceMaster] = pNewMaster;
            }
        }
        const int item = request.AppendAddItem(level, ENTITY_LOCATION, pChild, sameStore ? 2 : 0);
        auto* pNew = item >= 0 ? const_cast<CCubeCell*>(request.GetNewCell(item)) : nullptr;
        if (!pNew) {
            result = 0;
            continue;
        }
        request.SetNewParent(item, pTarget);
        // Within an assembly the copy takes the target's field 164, not its source's, and field
        // 165 starts again at 0.
        if (m_bFixtureAssembly && (level == HL_FIXTURE || level == HL_SUBFIXTURE)) {
            CDV assembly(DV_LONG), instance(DV_LONG);
            assembly.SetNum(pTarget->GetLongValue(164));
            instance.SetNum(0L);
            request.SetNewValue(item, CopyField(164, level), &assembly);
            request.SetNewValue(item, CopyField(165, level), &instance);
        }
        // The steps below read the new cell's id and hang further copies under it, so they need
        // the request applied first.
        if (!pDoc->RequestApply(request, new CUnitCommandItem("AddChildObject", pCommand))) {
            result = 0;
            continue;
        }
        if (level == HL_SUBFIXTURE && pNewMaster && m_bAltDrop)
            CopyFixtureMaster(pNew, pNewMaster, pSourceMaster, 9, pCommand, "AddChildObject");
        // Copies above section level get a new user id in any case, sections only when the store
        // differs, and lower levels keep theirs. This comes before the history copy, which saves
        // the section.
        if (level < HL_SECTION || (level == HL_SECTION && !sameStore))
            GiveCopiedUserId(pChild, pNew);
        if (level == HL_SECTION && copyChoice == 1)
            CopySectionHistory(pChild, pNew);
        if (grouped) {
            const long leaderId = leader ? pNew->GetLongValue(1) : 0;
            CopyGroups::Group& entry = pMap->groups[group];
            entry.copies.push_back(pNew);
            // A follower brings 0 and may be copied before its leader, so the first nonzero id is
            // kept.
            if (entry.leaderId == 0)
                entry.leaderId = leaderId;
        }
        AddChildObjects(pCommand, pChild, pNew, lowest, copyChoice, pMap);
    }

    // Only now are the leaders' new ids known. If leader 10 and follower 11 became 50 and 51, both
    // copies get 50 in field 167. A group whose leader was not copied gets 0, so no copy stays
    // tied to the source's leader.
    if (--pMap->depth == 0) {
        for (auto& [key, entry] : pMap->groups) {
            CDV leader(DV_LONG);
            leader.SetNum(entry.leaderId);
            for (CCubeCell* pCopy : entry.copies)
                pCopy->SetValue(CopyField(167, pCopy->GetHierarchyLevel()), &leader);
        }
        pMap->groups.clear();
    }
    return result;
}

// Expects a section that has been applied, with its id and its store's key in field 7.
void CLayout::CopySectionHistory(const CCubeCell* pSource, CCubeCell* pNew)
{
    if (!pSource || !pNew)
        return;
    const long sourceId = pSource->GetLongValue(1);
    const long newId = pNew->GetLongValue(1);
    const long storeId = pNew->GetLongValue(7);
    // The new section and its ancestors down from the current level are saved now, the top
    // first, so that the master rows can point at them.
    std::vector<CCubeCell*> chain;
    // The walk ends at the first ancestor above the current level. If the new section itself lies
    // above that level, the chain is empty and nothing is saved.
    for (CCubeCell* pCell = pNew; pCell && pCell->GetHierarchyLevel() >= m_nCurrentLevel;
         pCell = dynamic_cast<CCubeCell*>(pCell->GetParent()))
        chain.insert(chain.begin(), pCell);
    for (CCubeCell* pCell : chain)
        if (pCell->Save())
            m_bWroteDirectly = 1;
    // The comparison ignores case: a source marked "Default" has its copy saved but no history
    // duplicated.
    CString kind = pSource->GetStringValue(1704);
    kind.MakeUpper();
    if (kind != "DEFAULT")
        DuplicateInPogMaster(sourceId, newId, storeId, 1);
}

// Undo steps cannot take back what was written straight to the database, so the whole history goes
// once such a write has happened. The flag is reset first, so one write clears the history once.
void CLayout::ClearHistoryIfWrittenDirectly()
{
    if (!m_bWroteDirectly)
        return;
    m_bWroteDirectly = 0;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (CCommandHistory* pHistory = pDoc ? pDoc->GetHistory() : nullptr)
        pHistory->ClearHistory();
}
