/*
 * Runs an open plan worksheet as a cube document, from its set-up to saving, submitting and
 * freeing. Initialize copies the plan definition, builds the subcube from its boundary and seeds
 * it; the later steps work on the cells of the subcube's fact plane. SubmitPlan copies the working
 * measures to the stored ones through a request, rewrites the plan's exceptions, and then calls
 * Save with its copy step switched off. The document owns the subcube and the plan definitions.
 */
#include "finplan/PlanContainer.h"

#include "finplan/CalcEngine.h"
#include "finplan/ExceptionCursor.h"
#include "finplan/GlobalPlanDef.h"
#include "finplan/PlanCursor.h"
#include "finplan/PlanMeasures.h"
#include "finplan/Subcube.h"
#include "finplan/SubcubeBoundary.h"
#include "finplan/WorkingPlanDef.h"

#include "Cube.h"
#include "FactCell.h"
#include "ModelServices.h"
#include "Plane.h"
#include "Request.h"
#include "StoredCellList.h"

#include "Buffer.h"
#include "Data.h"
#include "DV.h"
#include "EntityBits.h"
#include "Preference.h"

#include "ViewHints.h"

#include "afxres.h"
#include "afxwin.h"

#include <cstdlib>

// MFC creates the document from its runtime class, which needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CPlanContainer, CCubeDoc)

CMap<CPlanContainer*, CPlanContainer*, bool, bool> CPlanContainer::m_docMap;

// A worksheet is saved through the plan's own save and submit, never as a file.
BEGIN_MESSAGE_MAP(CPlanContainer, CCubeDoc)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

CLorvantiDb* ApplicationDb()
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

// A null cell, a missing field and a null value all give 0, so callers cannot tell these from a
// stored 0.
long PlanRowLong(const CCubeCell* pCell, int appField)
{
    CDV value;
    long number = 0;
    if (pCell && pCell->GetValue(CSubcube::PlanField(appField), &value) && !value.IsNull())
        value.GetNum(&number);
    return number;
}

// Level fields are read as text and parsed.
long PlanRowLevel(const CCubeCell* pCell, int appField)
{
    CDV value;
    if (!pCell || !pCell->GetValue(CSubcube::PlanField(appField), &value) || value.IsNull())
        return 0;
    // Text such as "52" gives 52; text that does not begin with a number gives 0.
    return std::atol(value.GetString());
}

}  // namespace

double PlanMeasures::Number(const CCubeCell* pCell, WORD field, double missing)
{
    CDV value;
    double number = missing;
    // The fallback is returned explicitly, so nothing a failed GetNum may have left in number gets
    // out.
    if (!pCell || !pCell->GetValue(field, &value) || value.IsNull() || !value.GetNum(&number))
        return missing;
    return number;
}

CPlanContainer::CPlanContainer()
{
    // Ids start at 1 and closing a document does not free its id, so an old drag id does not find
    // a newer document.
    static unsigned s_nNextDragId = 0;
    m_nDragId = ++s_nNextDragId;
    m_docMap.SetAt(this, true);
    SetDb(ApplicationDb());
}

CPlanContainer::~CPlanContainer()
{
    delete m_pSubcube;
    m_pSubcube = nullptr;
    FreePlanDefs();
    CBuffer::Reclaim();
    // Without this, FromDragId would go on to read a deleted document.
    m_docMap.RemoveKey(this);
    m_joinMap.RemoveAll();
    m_BUMerchPlanes.RemoveAll();
    m_BULocPlanes.RemoveAll();
}

// The map is keyed by document, so the id is searched for among the open ones. Null means that no
// open document has it.
CPlanContainer* CPlanContainer::FromDragId(unsigned dragId)
{
    for (POSITION pos = m_docMap.GetStartPosition(); pos;) {
        CPlanContainer* pOpen = nullptr;
        bool open = false;
        m_docMap.GetNextAssoc(pos, pOpen, open);
        if (pOpen && pOpen->m_nDragId == dragId)
            return pOpen;
    }
    return nullptr;
}

// Pointers are set to null and the maps emptied, so a second call finds nothing to delete.
void CPlanContainer::FreePlanDefs()
{
    delete m_pWorkingPlanDef;
    delete m_pTDMerchPlanDef;
    delete m_pTDLocPlanDef;
    m_pWorkingPlanDef = m_pTDMerchPlanDef = m_pTDLocPlanDef = nullptr;
    for (CWorkingPlanMap* pMap : {&m_BUMerchPlanDefs, &m_BULocPlanDefs}) {
        for (POSITION pos = pMap->GetStartPosition(); pos;) {
            long member = 0;
            CWorkingPlanDef* pPlan = nullptr;
            pMap->GetNextAssoc(pos, member, pPlan);
            // RemoveAll frees only the map's entries, not the objects they point to, so each plan
            // is deleted here first.
            delete pPlan;
        }
        pMap->RemoveAll();
    }
}

void CPlanContainer::DeleteContents()
{
    CCubeDoc::DeleteContents();
    DestroyCubes();
}

BOOL CPlanContainer::OnNewDocument()
{
    if (!CCubeDoc::OnNewDocument())
        return FALSE;
    SetDb(ApplicationDb());
    // The cubes are created after the base call because MFC's new-document step runs
    // DeleteContents, which destroys them.
    CreateCubes();
    CWaitCursor wait;
    Load(0);
    return TRUE;
}

// The path is ignored and no file is opened; the document is loaded over the application's
// connection.
BOOL CPlanContainer::OnOpenDocument(LPCTSTR)
{
    SetDb(ApplicationDb());
    CreateCubes();
    Load(1);
    return TRUE;
}

HL_TYPE CPlanContainer::GetAutoLoadTop(HIERARCHY_TYPE type) const
{
    return CCubeDoc::GetAutoLoadTop(type);
}

// Returns the same level as GetAutoLoadTop, so the automatic load spans a single level in each
// hierarchy.
HL_TYPE CPlanContainer::GetAutoLoadBottom(HIERARCHY_TYPE type) const
{
    return CCubeDoc::GetAutoLoadTop(type);
}

HL_TYPE CPlanContainer::GetHighestLevel(HIERARCHY_TYPE type) const
{
    return CCubeDoc::GetAutoLoadTop(type);
}

// Locations end at HL_SECTION whatever the base class would say; a type other than these three has
// no lowest level here.
HL_TYPE CPlanContainer::GetLowestLevel(HIERARCHY_TYPE type) const
{
    if (type == HT_LOCATION)
        return HL_SECTION;
    if (type == HT_PRODUCT || type == HT_TIME)
        return CCubeDoc::GetLowestLevel(type);
    return HL_NONE;
}

int CPlanContainer::ApproveRequest(CRequest&)
{
    return 1;
}

void CPlanContainer::NotifyChanges(CRequest& request)
{
    // Save returns at once while this flag is unset, so changes that do not pass through here
    // could stay unsaved.
    SetModifiedFlag();
    UpdateAllViews(nullptr, HINT_REQUEST_APPLIED, &request);
}

int CPlanContainer::Initialize(const CWorkingPlanDef& plan)
{
    // The old definition is deleted before the new one is copied, so the argument must not be the
    // document's own m_pWorkingPlanDef.
    delete m_pWorkingPlanDef;
    m_pWorkingPlanDef = new CWorkingPlanDef(plan);
    CSubcubeBoundary boundary(*m_pWorkingPlanDef);
    boundary.m_pDoc = this;
    delete m_pSubcube;
    m_pSubcube = new CSubcube(this, boundary);
    if (!m_pSubcube->IsInitialized())
        return 0;
    // The linked view's time boundary is narrowed before SeedSubcube runs, so the seeding already
    // meets the working time range.
    if (m_nGridViewType == MLP_GRIDVIEW_LINKED)
        m_pSubcube->ResetCubeTimeBoundary(m_pWorkingPlanDef->m_workingTimeRange);

    CBuffer::Reclaim();
    SeedSubcube();
    CBuffer::Reclaim();
    if (m_pWorkingPlanDef->IsPlanMerLayout())
        FirstMerchLayoutStep();
    // This changes the status in memory only; a later Save with its copy step, or SetPlanStatus,
    // writes the definition.
    if (m_pWorkingPlanDef->m_nStatus == WorkPlanNew)
        m_pWorkingPlanDef->m_nStatus = WorkPlanInWork;
    if (m_pWorkingPlanDef->IsPlanMerLayout() && m_nGridViewType == MLP_GRIDVIEW_STANDALONE)
        SecondMerchLayoutStep();
    return 1;
}

void CPlanContainer::SetPlanStatus(WorkPlanStatus status)
{
    if (!m_pWorkingPlanDef)
        return;
    m_pWorkingPlanDef->m_nStatus = status;
    CWrkPlanCursor().SaveModifiedWorkingPlan(*m_pWorkingPlanDef);
}

// Only fills the request, with one change item per fact-plane cell; nothing changes until the
// caller passes it to RequestApply.
void CPlanContainer::CopyWorkingToSubmitted(CRequest* pRequest)
{
    const CPlane* pPlane = m_pSubcube ? m_pSubcube->GetFactPlane() : nullptr;
    if (!pRequest || !pPlane)
        return;
    struct Copy {
        WORD from;
        WORD to;
    };
    using namespace PlanMeasures;
    // Six working measures make eight copies, because the first and the third each go to a second
    // stored field as well.
    const Copy copies[] = {{Working[0], Stored[0]}, {Working[0], StoredCopy1}, {Working[1], Stored[1]},
                           {Working[2], Stored[2]}, {Working[2], StoredCopy3}, {Working[3], Stored[3]},
                           {Working[4], Stored[4]}, {Working[5], Stored[5]}};
    for (POSITION pos = pPlane->GetHeadPosition(); pos;) {
        const CCubeCell* pCell = pPlane->GetNext(pos);
        const int index = pRequest->AppendChangeItem(pCell);
        for (const Copy& copy : copies) {
            // A new value for each measure, so that one the cell lacks does not repeat the measure
            // before it.
            CDV value;
            pCell->GetValue(copy.from, &value);
            pRequest->SetNewValue(index, copy.to, &value);
        }
    }
}

// Returns 0 when there is nothing to save as well as when the write fails. SubmitPlan sets
// skipCopy because it has already copied the measures.
int CPlanContainer::Save(int skipCopy, int timeLevel, int timeMember)
{
    if (!IsModified() || !m_pWorkingPlanDef || m_pWorkingPlanDef->m_bReadOnly)
        return 0;
    if (!skipCopy) {
        CWaitCursor wait;
        CRequest request(this);
        CopyWorkingToSubmitted(&request);
        RequestApply(request);
        CWrkPlanCursor().SaveModifiedWorkingPlan(*m_pWorkingPlanDef);
    }
    CCube* pCube = GetCube(HL_LOCATION1);
    if (!pCube)
        return 0;
    // A join stands for a layout cell in memory only: it is no plan row to write.
    for (POSITION pos = m_joinMap.GetStartPosition(); pos;) {
        const CCubeCell* pLayoutCell = nullptr;
        CFactCell* pJoin = nullptr;
        m_joinMap.GetNextAssoc(pos, pLayoutCell, pJoin);
        // The data rows and the cell each carry a state of their own, so both are reset before the
        // cube is saved.
        for (POSITION at = pJoin->GetDataList().GetHeadPosition(); at;)
            pJoin->GetDataList().GetNext(at)->SetDataState(CData::dataUnchanged);
        pJoin->SetCellState(CELL_UNCHANGED);
    }

    // Of the cells at the plan's lowest time level only those of the given period are
    // written; the others stay changed for a later save.
    const CGlobalPlanDef* pGlobal = m_pWorkingPlanDef->GetGlobalPlan();
    CList<CCubeCell*, CCubeCell*> heldBack;
    // If any of these conditions fails, heldBack stays empty and the cube is saved with all its
    // cells' states as they are.
    if (CPreference::GetSetting("MERCH_LAYOUT_DDLIMIT", 0) != 0 && m_pWorkingPlanDef->IsPlanMerLayout() &&
        m_nGridViewType == MLP_GRIDVIEW_STANDALONE && timeLevel > 50 && timeMember > 0 && pGlobal) {
        const CMapDWordToPtr& lists = pCube->GetCellLists();
        for (POSITION pos = lists.GetStartPosition(); pos;) {
            DWORD entity = 0;
            void* pValue = nullptr;
            lists.GetNextAssoc(pos, entity, pValue);
            if (entity != ENTITY_PLAN)
                continue;
            const auto* pList = static_cast<const CStoredCellList*>(pValue);
            for (POSITION at = pList->GetStartPosition(); at;) {
                CCubeCell* pCell = pList->GetNext(at);
                // With a lowest level of 54 and timeMember 7, a changed cell at level 54 for
                // member 8 is held back; one for member 7, or at level 53, is left to be written.
                if (PlanRowLevel(pCell, 362) != pGlobal->m_timeRange.m_toLevel ||
                    PlanRowLong(pCell, 960) == timeMember || pCell->GetCellState() == CELL_UNCHANGED)
                    continue;
                // The state must be saved before it is cleared, or RestoreCellState would have no
                // change to bring back.
                pCell->SaveCellState();
                pCell->ClearCellState();
                heldBack.AddTail(pCell);
            }
        }
    }
    const int saved = pCube->Save(7);
    // Restored before the result is checked, so that a failed save does not lose the held-back
    // changes either.
    for (POSITION pos = heldBack.GetHeadPosition(); pos;)
        heldBack.GetNext(pos)->RestoreCellState();
    if (!saved)
        return 0;
    // The flag stays set while cells are held back; otherwise the next Save would return before
    // reaching them.
    SetModifiedFlag(heldBack.IsEmpty() ? FALSE : TRUE);
    return 1;
}

int CPlanContainer::SubmitPlan(int timeLevel, int timeMember)
{
    if (!m_pWorkingPlanDef || m_pWorkingPlanDef->m_bReadOnly)
        return 0;
    CWaitCursor wait;
    CRequest request(this);
    CopyWorkingToSubmitted(&request);
    RequestApply(request);
    // The plane is looked up only if it is not yet known, and before the exceptions are
    // calculated.
    if (!m_pTDMerchPlane)
        m_pTDMerchPlane = FindTopDownMerchPlan();

    CExceptionList items;
    CalculateMerchExceptions(items);
    CalculateLocExceptions(items);
    CExceptionCursor().SaveExceptions(&items, m_pWorkingPlanDef,
                                      m_pTDMerchPlanDef ? m_pTDMerchPlanDef : m_pTDLocPlanDef);
    // The list holds plain pointers and SaveExceptions leaves the items to its caller, so they are
    // freed here whatever it returned.
    for (POSITION pos = items.GetHeadPosition(); pos;)
        delete items.GetNext(pos);
    items.RemoveAll();

    // Submitted only once the plan rows are written.
    const int saved = Save(1, timeLevel, timeMember);
    if (saved)
        SetPlanStatus(WorkPlanSubmitted);
    return saved;
}

// Adds the other worksheet's cells to the own cells with the same merchandise level and member and
// the same time level and member. Location is not compared, so worksheets of different locations
// can be summed. A cell without a counterpart is passed over; none is created for it.
CPlanContainer& CPlanContainer::operator+=(CPlanContainer& other)
{
    const CPlane* pOthers = other.m_pSubcube ? other.m_pSubcube->GetFactPlane() : nullptr;
    const CPlane* pOwn = m_pSubcube ? m_pSubcube->GetFactPlane() : nullptr;
    if (!pOthers || !pOwn)
        return *this;
    for (POSITION pos = pOthers->GetHeadPosition(); pos;) {
        auto* pFrom = dynamic_cast<CFinPlanCell*>(pOthers->GetNext(pos));
        if (!pFrom)
            continue;
        const long merchLevel = PlanRowLevel(pFrom, 933);
        const long merchMember = PlanRowLong(pFrom, 202);
        const long timeLevel = PlanRowLevel(pFrom, 362);
        const long timeMember = PlanRowLong(pFrom, 960);
        for (POSITION at = pOwn->GetHeadPosition(); at;) {
            auto* pTo = dynamic_cast<CFinPlanCell*>(pOwn->GetNext(at));
            // A missing field reads as 0 on both sides and so counts as equal.
            if (pTo && PlanRowLevel(pTo, 933) == merchLevel && PlanRowLong(pTo, 202) == merchMember &&
                PlanRowLevel(pTo, 362) == timeLevel && PlanRowLong(pTo, 960) == timeMember) {
                *pTo += *pFrom;
                // Stopping at the first match keeps one source cell from being added to several
                // targets.
                break;
            }
        }
    }
    return *this;
}
