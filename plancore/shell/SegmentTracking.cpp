// Segment boundary tracking: when a document is saved, the changed live sections of merchandise
// layout plans are checked against their segment template, their member ratios re-divided, and
// the automation results of the members whose boundaries moved marked for re-planning. The
// marks are made once the save has succeeded.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CellStates.h"
#include "Cube.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "LocLocCell.h"
#include "Request.h"
#include "StoredCellList.h"

#include "FieldIdConv.h"
#include "LorvantiDb.h"

#include "AutoOutcome.h"
#include "SegmentTemplateMgr.h"

#include "Preference.h"
#include "TsyLogon.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

const LPARAM kBulkChangeHint = 51824;
// Starts are running sums of ratios and carry rounding: 0.1 + 0.2 differs from 0.3 by about 5e-17,
// which must not count as a moved boundary.
const double kBoundaryTolerance = 1e-9;

CDV SectionValue(const CCubeCell* pCell, WORD appField)
{
    CDV value;
    // A failed read becomes null, so callers need to test only IsNull.
    if (!pCell->GetValue(appField, &value))
        value.SetNull();
    return value;
}

long LongOf(const CDV& value)
{
    // Null and text without a leading number both give 0, so callers can't tell a missing value
    // from a stored 0.
    if (value.IsNull())
        return 0;
    if (value.IsNumeric()) {
        long number = 0;
        value.GetNum(&number);
        return number;
    }
    return std::atol(value.GetString());
}

double DoubleOf(const CDV& value)
{
    if (value.IsNull())
        return 0;
    if (value.IsNumeric()) {
        double number = 0;
        value.GetNum(&number);
        return number;
    }
    return std::atof(value.GetString());
}

long LongField(const CCubeCell* pCell, WORD appField) { return LongOf(SectionValue(pCell, appField)); }
double DoubleField(const CCubeCell* pCell, WORD appField) { return DoubleOf(SectionValue(pCell, appField)); }

// Writes a number through the cell's own value setting, so that tracked fields keep their
// previous value; nothing when the field holds it already.
void SetLongField(CCubeCell* pCell, WORD appField, long number)
{
    const CDV current = SectionValue(pCell, appField);
    // A null field is written even when the number is 0, because LongOf alone would take the two
    // as equal.
    if (!current.IsNull() && LongOf(current) == number)
        return;
    CDV value(DV_LONG);
    value.SetNum(number);
    pCell->SetValue(appField, &value);
}

// Whether the field tracks a previous value that differs, as a number, from the current one.
bool TrackedDiffers(const CLocLocCell* pCell, WORD appField)
{
    CDV* pPrevious = nullptr;
    if (!pCell->GetTrackedValue(appField, pPrevious))
        return false;
    return std::fabs(DoubleOf(*pPrevious) - DoubleField(pCell, appField)) > kBoundaryTolerance;
}

CSegmentTemplateMgr::Ratios MemberRatios(const CArray<CCubeCell*, CCubeCell*>& members)
{
    CSegmentTemplateMgr::Ratios ratios;
    // A missing ratio enters as 0, which keeps each ratio at its member's index.
    for (INT_PTR i = 0; i < members.GetSize(); ++i)
        ratios.push_back(DoubleField(members[i], 104));
    return ratios;
}

void ClearTracked(CCubeCell* pCell)
{
    if (auto* pSection = dynamic_cast<CLocLocCell*>(pCell))
        pSection->ClearTrackedValues();
}

}  // namespace

void CMainFrame::TrackSegmentBoundaryChanges(CCubeDoc* pDoc)
{
    // Marks are gathered afresh for each save, so none from an earlier pass can be applied with
    // this one.
    m_PendingMarks.clear();
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pDoc || !pApp || !pApp->IsPOGAutomationAllowed() || !pApp->GetLorvantiDb())
        return;
    CCube* pCube = pDoc->GetCube(HL_SECTION);
    CStoredCellList* pSections = pCube ? pCube->GetMasterCellList(ENTITY_LOCATION) : nullptr;
    if (!pSections)
        return;
    for (POSITION pos = pSections->GetStartPosition(); pos;) {
        auto* pSection = dynamic_cast<CLocLocCell*>(pSections->GetNext(pos));
        if (!pSection || pSection->GetCellState() == CELL_UNCHANGED)
            continue;
        if (SectionValue(pSection, 903).GetString() != "L")
            continue;
        const bool deleted = pSection->GetCellState() == CELL_DELETED;
        // A section whose field 202 is 0 is treated as the plan itself; the others are members,
        // which find their plan through the key in field 999.
        if (LongField(pSection, 202) == 0) {
            if (!deleted)
                TrackSection(pSection, pSection, false);
            continue;
        }
        // A deleted member gets no boundary check, since it no longer counts among the plan's
        // members; only its own results are marked.
        if (deleted) {
            QueueRerun(pSection);
            pSection->ClearTrackedValues();
            continue;
        }
        CString planKey = SectionValue(pSection, 999).GetString();
        planKey.Trim();
        auto* pPlan = dynamic_cast<CLocLocCell*>(pCube->FindMasterCell(ENTITY_LOCATION, planKey, KEYSEARCH_PRIMARY));
        if (pPlan)
            TrackSection(pSection, pPlan, pSection->GetCellState() == CELL_NEW);
    }
}

void CMainFrame::TrackSection(CLocLocCell* pChanged, CLocLocCell* pPlan, bool newMember)
{
    // Tracking one member clears the tracked values of the whole group at the end, so a sibling
    // reached later in the same pass stops here unless it is new.
    if (!pChanged->HasTrackedValues() && !newMember)
        return;
    // Sections at this level skip all template and ratio work. A change in field 129 queues an
    // approval mark, which has no use for the time fields and carries 0 for them.
    if (LongField(pChanged, 933) == CPreference::GetSetting("AUTO_MLP_LEVEL", 4)) {
        if (TrackedDiffers(pChanged, 129))
            m_PendingMarks.push_back({true, LongField(pChanged, 7), LongField(pChanged, 202), LongField(pChanged, 933), 0, 0});
        pChanged->ClearTrackedValues();
        return;
    }
    CSegmentTemplateMgr* pMgr = CSegmentTemplateMgr::GetSTMgr();
    const bool templatesUsed = CSegmentTemplateMgr::IsEnabled();
    const auto orientation = static_cast<AUTO_ORIENT>(LongField(pPlan, 102));
    long segmentTemplate = templatesUsed ? LongField(pPlan, 105) : 0;
    // A template made for another orientation can't serve the plan, so it is dropped before the
    // layer and matching steps use it.
    if (segmentTemplate && pMgr->GetOrientation(segmentTemplate) != orientation) {
        SetLongField(pPlan, 106, 1);
        SetLongField(pPlan, 105, 0);
        segmentTemplate = 0;
    }

    int layer = 0;
    bool layerKnown = false;
    const int single = CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0);
    CDV* pPrevious = nullptr;
    // A preference of 1 or more fixes the layer for every plan, so 2 means layer 2. Otherwise a
    // member names its own layer, while a plan needs one looked up, and only when its template
    // field has a tracked change and a template is still set.
    if (single >= 1) {
        layer = single;
        layerKnown = true;
    } else if (pPlan == pChanged) {
        if (pPlan->GetTrackedValue(105, pPrevious) && segmentTemplate)
            layerKnown = GetLayer(CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5), LongField(pPlan, 960),
                                  static_cast<int>(LongField(pPlan, 362)), layer);
    } else {
        layer = static_cast<int>(LongField(pChanged, 79));
        layerKnown = true;
    }
    if (!layerKnown) {
        pPlan->ClearTrackedValues();
        return;
    }

    CArray<CCubeCell*, CCubeCell*> members;
    // 0 means the member sequence is incomplete. Boundaries can't be worked out then, so the
    // changes are dropped without marking anything.
    if (!GetMerchMemberArray(pPlan, layer, members)) {
        pPlan->ClearTrackedValues();
        pChanged->ClearTrackedValues();
        return;
    }
    const long count = static_cast<long>(members.GetSize());
    SetLongField(pPlan, 107, count);
    if (count == 0) {
        pPlan->ClearTrackedValues();
        pChanged->ClearTrackedValues();
        return;
    }

    if (templatesUsed && count > 1) {
        const int parameter = static_cast<int>(LongField(pPlan, 100));
        const CSegmentTemplateMgr::Ratios ratios = MemberRatios(members);
        const double width = DoubleField(pPlan, 17);
        // A soft template takes its parameters from the current plan, so they must be set before
        // it is compared.
        if (pMgr->IsSoftSegmentTemplate(segmentTemplate))
            pMgr->SetCurrentParameters(parameter, ratios, width);
        const bool match = pMgr->IsMatch(segmentTemplate, parameter, ratios, orientation, width);
        // There are three outcomes: a match keeps the ratios, a valid template without a match
        // re-divides them, and an invalid one is replaced first. The match result is not taken
        // again after a replacement, so the new template's shares are applied too.
        if (!match && !pMgr->IsValid(segmentTemplate, parameter, ratios, orientation, width)) {
            segmentTemplate = pMgr->FindOptimalSegmentTemplate(parameter, ratios, orientation, width);
            SetLongField(pPlan, 105, segmentTemplate);
            if (!segmentTemplate) {
                SetLongField(pPlan, 106, 1);
                pPlan->ClearTrackedValues();
                // With no fitting template there are no boundaries to compare, so every member is
                // marked.
                ReplanMembers(members);
                return;
            }
        }
        if (!match) {
            CSegmentTemplateMgr::Ratios templateRatios;
            // A template that cannot give every member its share leaves the plan as it is.
            if (!pMgr->GetRatios(segmentTemplate, templateRatios) ||
                templateRatios.size() < static_cast<size_t>(count)) {
                pPlan->ClearTrackedValues();
                pChanged->ClearTrackedValues();
                return;
            }
            AdjustMerchRatios(pPlan, members, segmentTemplate);
        }
    } else {
        // A single member, or a setup without templates, has nothing to divide, so the plan holds
        // no template.
        SetLongField(pPlan, 105, 0);
        segmentTemplate = 0;
    }
    SetLongField(pPlan, 106, 0);

    if (count > 1) {
        bool structureChanged = false;
        // Tracked values still hold the state before the change: in block orientation, a template
        // going from 12 to 15 moves the structure as a whole, and every member is re-planned
        // without comparing starts. A changed orientation does the same whatever the new one is.
        if (pPlan->GetTrackedValue(105, pPrevious) && orientation == AUTO_ORIENT_BLOCK)
            structureChanged = LongOf(*pPrevious) != segmentTemplate;
        if (!structureChanged && pPlan->GetTrackedValue(102, pPrevious))
            structureChanged = LongOf(*pPrevious) != orientation;
        if (structureChanged) {
            pPlan->ClearTrackedValues();
            ReplanMembers(members);
            return;
        }
    }

    // Members are laid end to end, so each start is the sum of the ratios before it, kept once for
    // the old ratios and once for the new. If 0.3, 0.3, 0.4 become 0.5, 0.1, 0.4, the first two
    // are marked, while the third starts at 0.6 both times and is left alone unless its sequence
    // or plan changed. Ratios changed by AdjustMerchRatios above are compared as well.
    if (orientation == AUTO_ORIENT_HORIZONTAL || orientation == AUTO_ORIENT_VERTICAL || count == 1) {
        double currentStart = 0;
        double previousStart = 0;
        for (INT_PTR i = 0; i < members.GetSize(); ++i) {
            auto* pMember = dynamic_cast<CLocLocCell*>(members[i]);
            const double ratio = DoubleField(members[i], 104);
            double previousRatio = ratio;
            if (pMember && pMember->GetTrackedValue(104, pPrevious))
                previousRatio = DoubleOf(*pPrevious);
            // A member can hold the same place and ratio and still need marking, when its sequence
            // (103) or its plan (999) differs from the tracked one.
            const bool moved = std::fabs(previousStart - currentStart) > kBoundaryTolerance ||
                               (pMember && (TrackedDiffers(pMember, 104) || TrackedDiffers(pMember, 103) ||
                                            TrackedDiffers(pMember, 999)));
            if (moved) {
                SetLongField(members[i], 106, 1);
                QueueRerun(members[i]);
            }
            currentStart += ratio;
            previousStart += previousRatio;
        }
    }
    // Clearing waits until the walk is over, because the walk reads the previous ratios from these
    // values.
    pPlan->ClearTrackedValues();
    for (INT_PTR i = 0; i < members.GetSize(); ++i)
        ClearTracked(members[i]);
}

void CMainFrame::ReplanMembers(const CArray<CCubeCell*, CCubeCell*>& members)
{
    for (INT_PTR i = 0; i < members.GetSize(); ++i) {
        QueueRerun(members[i]);
        SetLongField(members[i], 106, 1);
        // Cleared after the write to field 106, so that nothing this pass sets is left behind as a
        // tracked change.
        ClearTracked(members[i]);
    }
}

void CMainFrame::QueueRerun(const CCubeCell* pSection)
{
    // The mark copies the key values instead of holding the cell, so it can still be applied after
    // the save, also for a deleted section.
    m_PendingMarks.push_back({false, LongField(pSection, 7), LongField(pSection, 202), LongField(pSection, 933),
                              LongField(pSection, 960), LongField(pSection, 362)});
}

void CMainFrame::SegmentChangesSaved(BOOL saved)
{
    std::vector<CResultsMark> marks;
    // The swap empties the member list before any test, so a failed save discards its marks.
    marks.swap(m_PendingMarks);
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!saved || marks.empty() || !pDb)
        return;
    CAutoOutcome approvals(pDb, PLAN_TYPE_LAYOUT, false);
    const int userId = std::atoi(CTsyLogon::GetUserId());
    for (const CResultsMark& mark : marks) {
        if (mark.approve)
            approvals.SetApproval(static_cast<int>(mark.store), static_cast<int>(mark.merch),
                                  static_cast<int>(mark.merchLevel), true, userId, true, 0);
        else
            RerunMerch(mark.store, mark.merch, mark.merchLevel, mark.timeKey, mark.timeLevel);
    }
}

// Collects the plan's members on one layer, ordered by sequence, from the children of the plan's
// parent. It returns 1 with an empty array when there are none, and 0 when the numbering can't be
// used.
BOOL CMainFrame::GetMerchMemberArray(CLocLocCell* pPlan, int layer, CArray<CCubeCell*, CCubeCell*>& members)
{
    members.RemoveAll();
    const long planId = LongField(pPlan, 1);
    CRelative* pParent = pPlan->GetParent();
    if (!pParent)
        return 1;
    std::map<long, CCubeCell*> bySequence;
    POSITION pos = nullptr;
    for (CRelative* pChild = pParent->GetFirstChild(pos); pChild; pChild = pParent->GetNextChild(pos)) {
        auto* pCell = dynamic_cast<CCubeCell*>(pChild);
        // A deleted section belongs to no plan any more.
        if (!pCell || pCell->GetCellState() == CELL_DELETED)
            continue;
        if (LongField(pCell, 999) != planId || LongField(pCell, 79) != layer)
            continue;
        const long sequence = LongField(pCell, 103);
        if (sequence == 0)
            return 0;
        bySequence[sequence] = pCell;
    }
    // Numbers must run from 1 without gaps. Sequences 1 and 3 give a size of 2, the search for 2
    // fails, and the result is 0.
    for (long sequence = 1; sequence <= static_cast<long>(bySequence.size()); ++sequence) {
        auto found = bySequence.find(sequence);
        if (found == bySequence.end())
            return 0;
        members.Add(found->second);
    }
    return 1;
}

void CMainFrame::AdjustMerchRatios(CLocLocCell* pPlan, const CArray<CCubeCell*, CCubeCell*>& members, long segmentTemplate)
{
    if (!CSegmentTemplateMgr::IsEnabled())
        return;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pDoc)
        return;
    CSegmentTemplateMgr* pMgr = CSegmentTemplateMgr::GetSTMgr();
    const double width = DoubleField(pPlan, 17);
    if (pMgr->IsSoftSegmentTemplate(segmentTemplate)) {
        CSegmentTemplateMgr::Ratios ratios;
        // Missing ratios are left out here, unlike in MemberRatios, where they count as 0.
        for (INT_PTR i = 0; i < members.GetSize(); ++i)
            if (const CDV ratio = SectionValue(members[i], 104); !ratio.IsNull())
                ratios.push_back(DoubleOf(ratio));
        pMgr->SetCurrentParameters(static_cast<int>(LongField(pPlan, 100)), ratios, width);
    }
    CSegmentTemplateMgr::Ratios templateRatios;
    pMgr->GetRatios(segmentTemplate, templateRatios);

    // Both flags stay up while the request is applied; the grid's is lowered only after the views
    // have handled the hint below.
    pApp->m_bBulkChange = 1;
    pApp->m_bBulkChangeGrid = 1;
    CRequest request(pDoc);
    request.SetRootContainer(dynamic_cast<const CCubeCell*>(pPlan->GetParent()));
    const WORD ratioField = CFieldIdConv::AppField2MapField(104, HL_SECTION, 0);
    const WORD widthField = CFieldIdConv::AppField2MapField(17, HL_SECTION, 0);
    // Shares go to members by position, and surplus shares are ignored. A member without a ratio
    // is skipped but still uses up its place.
    for (INT_PTR j = 0; j < members.GetSize() && j < static_cast<INT_PTR>(templateRatios.size()); ++j) {
        const CDV ratio = SectionValue(members[j], 104);
        if (ratio.IsNull())
            continue;
        const int item = request.AppendChangeItem(members[j]);
        const double share = templateRatios[static_cast<size_t>(j)];
        if (std::fabs(DoubleOf(ratio) - share) > kBoundaryTolerance) {
            CDV value(DV_DOUBLE);
            value.SetNum(share);
            request.SetNewValue(item, ratioField, &value);
        }
        // The width follows from the share: a plan width of 240 and a share of 0.25 give 60. It is
        // tested apart from the ratio, since either can be off alone.
        if (std::fabs(DoubleField(members[j], 17) - width * share) > kBoundaryTolerance) {
            CDV value(DV_DOUBLE);
            value.SetNum(width * share);
            request.SetNewValue(item, widthField, &value);
        }
    }
    if (request.GetCount() > 0)
        pDoc->RequestApply(request);
    pApp->m_bBulkChange = 0;
    pDoc->UpdateAllViews(nullptr, kBulkChangeHint, nullptr);
    pApp->m_bBulkChangeGrid = 0;
}

// Marks at once with the section's present values, without waiting for a save as QueueRerun does.
int CMainFrame::RerunMerch(const CCubeCell* pSection)
{
    return RerunMerch(LongField(pSection, 7), LongField(pSection, 202), LongField(pSection, 933),
                      LongField(pSection, 960), LongField(pSection, 362));
}

int CMainFrame::RerunMerch(long store, long merch, long merchLevel, long timePeriodKey, long timeLevel)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    // Without a database nothing is marked and 0 is returned; otherwise the result is that of
    // SetDirty.
    if (!pDb)
        return 0;
    CAutoOutcome results(pDb, PLAN_TYPE_PLANOGRAM, false);
    return results.SetDirty(static_cast<int>(store), static_cast<int>(merch), static_cast<int>(merchLevel),
                            static_cast<int>(timePeriodKey), static_cast<int>(timeLevel));
}

void CRivletApp::TrackSegmentBoundaryChanges(CCubeDoc* pDoc)
{
    // When the main window is missing or is not a CMainFrame, the cast gives null and the save
    // goes on without tracking.
    if (auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        pFrame->TrackSegmentBoundaryChanges(pDoc);
}

// The document is not needed, because the pending marks are held by the frame and not per
// document.
void CRivletApp::SegmentChangesSaved(CCubeDoc*, BOOL saved)
{
    if (auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        pFrame->SegmentChangesSaved(saved);
}
