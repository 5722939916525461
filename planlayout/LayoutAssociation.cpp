// The association of merchandise members with sections at the section level: a member takes
// its section's id, rotation and height and is packed along the section after the members
// already there, each taking its share of the section's width; a group of members is sorted
// along its sections and detached to be packed again in order. Also the read-only rule of a
// planogram opened from a store assignment.
#include "Layout.h"

#include "LayoutEditGuards.h"
#include "LayoutShell.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"
#include "ViewHints.h"

#include "AppOptions.h"
#include "DV.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "Preference.h"

#include "VObject.h"
#include "VViewport.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kSectionFull = 22223;      // "All space in this section has been allocated ..."
constexpr UINT kUseRemainder = 22224;     // "Other merchandise members already occupy %.2f%% ..."
constexpr UINT kReduceWidth = 55191;      // "Recommended Linear Feet exceeds available footage ..."
constexpr UINT kMemberOnSection = 117;    // "The section already contains this merchandise member."

// Gives the field id of a section-level location cell, which a request needs for writing. Number
// and AssociatedSection read from cells by the application number itself.
WORD SectionLevelField(int app) { return CFieldIdConv::AppField2MapField(app, HL_SECTION, ENTITY_LOCATION); }

void SetAssociationNumber(CRequest& request, int item, int app, double value)
{
    const WORD field = SectionLevelField(app);
    if (!field)
        return;
    CDV dv(DV_DOUBLE);
    dv.SetNum(value);
    request.SetNewValue(item, field, &dv);
}

// The section a member stands on (field 999, a text field): its id as text.
void SetAssociatedSection(CRequest& request, int item, long sectionId)
{
    // A section id of 42 is stored as the text 42, and AssociatedSection turns it back with atol.
    // The writing and the reading side have to change together.
    const WORD field = SectionLevelField(999);
    if (!field)
        return;
    CDV dv(DV_TEXT);
    CString text;
    text.Format("%ld", sectionId);
    dv.SetString(text);
    request.SetNewValue(item, field, &dv);
}

// Called with field 999 to detach a member from its section, so that the loops that look for the
// section's members pass over it.
void SetAssociationNull(CRequest& request, int item, int app)
{
    const WORD field = SectionLevelField(app);
    if (!field)
        return;
    CDV dv(DV_TEXT);
    dv.SetNull();
    request.SetNewValue(item, field, &dv);
}

double Number(const CCubeCell& cell, WORD app)
{
    double value = 0;
    cell.GetDoubleValue(app, &value);
    return value;
}

// The id of the section a member stands on; 0 when it stands on none.
long AssociatedSection(const CCubeCell& cell)
{
    return std::atol(cell.GetStringValue(999));
}

// Null when there are no model services or the level has no such field. The callers carry on
// without it: WidthText falls back to metres with 2 decimals, and DoAssociation leaves its message
// text as loaded.
const CMapField* SectionFieldDef(int app, HL_TYPE level, DWORD entity)
{
    CModelServices* pServices = CModelServices::FromApp();
    const WORD field = CFieldIdConv::AppField2MapField(app, level, entity);
    return pServices && field ? pServices->GetMapField(field) : nullptr;
}

// The width as the section level's width field shows it: its decimals in its display unit,
// between double quotes.
CString WidthText(double metres, FMT_TYPE& format)
{
    const CMapField* pField = SectionFieldDef(17, HL_SECTION, ENTITY_LOCATION);
    format = pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : FMT_M;
    const int decimals = pField ? pField->GetDecimals() : 2;
    CString pattern;
    // The doubled percent sign survives this first Format. With 2 decimals the pattern becomes
    // %.2f between double quotes, and a width of 1.5 reads 1.50 there.
    pattern.Format("\"%%.%df\"", decimals);
    CString text;
    text.Format(pattern, CDV::ConvertFromMeters(metres, format));
    return text;
}

// Whether p lies further along a section of the rotation (whole degrees) than q.
bool FurtherAlong(double rotation, double px, double pz, double qx, double qz)
{
    // A section of rotation r runs in the direction (cos r, -sin r) in x and z, which gives the
    // signs of each case: at 30 degrees x grows and z falls. At a slant both coordinates must
    // agree, and equal points are never further along. An angle outside -180 to 180 matches no
    // case and gives false.
    if (rotation == 0)
        return px > qx;
    if (rotation > 0 && rotation < 90)
        return px > qx && pz < qz;
    if (rotation == 90)
        return pz < qz;
    if (rotation > 90 && rotation < 180)
        return px < qx && pz < qz;
    if (rotation == 180 || rotation == -180)
        return px < qx;
    if (rotation > -90 && rotation < 0)
        return px > qx && pz > qz;
    if (rotation == -90)
        return pz > qz;
    if (rotation > -180 && rotation < -90)
        return px < qx && pz > qz;
    return false;
}

}  // namespace

// Picks the unit by the format and the metric option: FMT_MM gives mm. or in., while another
// format gives m. or ft.
void CLayout::GetSuffix(int format, CString& suffix)
{
    if (CAppOptions::Metric())
        suffix = format == FMT_MM ? "mm." : "m.";
    else
        suffix = format == FMT_MM ? "in." : "ft.";
}

// Puts the member at the end of the row already standing on the section in the same layer. Returns
// -101 when there is no room or the user declines, before this method has changed anything; 0 when
// something needed is missing or an apply failed; otherwise the result of the first apply. Callers
// test for -101 to take a command back.
int CLayout::DoAssociation(const CCubeCell* pMember, const CCubeCell* pSection, CUserCommand* pCommand)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pMember || !pSection || !m_pViewport)
        return 0;
    const long sectionId = pSection->GetLongValue(1);
    const double x = Number(*pSection, 14), z = Number(*pSection, 16), W = Number(*pSection, 17);
    const long rotation = pSection->GetLongValue(21);
    // A section without width has no room for anyone.
    if (W <= 0)
        return -101;
    double w = Number(*pMember, 17);
    const long layer = pMember->GetLongValue(79);
    // With the rounded pi, the cosine of 90 degrees comes out near 0 but not at it. FurtherAlong
    // therefore has to compare z alone at that angle.
    const float r = static_cast<float>(2 * 3.14159 * rotation / 360);

    // The room taken by the others, and where the last of them ends: all known before
    // anything changes.
    double ex = x, ez = z, S = 0;
    // Starts at 1 for the member itself, so with two others on the section its place number
    // becomes 3.
    long count = 1;
    const auto& objects = m_pViewport->VObjects();
    for (int i = 0; i < objects.GetSize(); ++i) {
        const CCubeCell* pOther = objects[i]->Cell();
        if (!pOther || pOther == pMember || AssociatedSection(*pOther) != sectionId || pOther->GetLongValue(79) != layer)
            continue;
        ++count;
        const double wk = Number(*pOther, 17);
        S += wk;
        // Checked after each width is added, whatever the new member's own width is. On a section
        // 4 wide, others of 1.5 and 2.5 fill it and the association is refused; the tolerance
        // catches sums that miss 4 by rounding.
        if (S == W || W < S + 0.00001) {
            AfxMessageBox(kSectionFull, MB_OK);
            return -101;
        }
        // The end of a member is its start moved by its width along the section: at rotation 0 a
        // start of x = 2 and a width of 1.5 end at 3.5, and at 90 degrees z falls by the width
        // instead.
        const double endX = Number(*pOther, 14) + std::cos(r) * wk;
        const double endZ = Number(*pOther, 16) - std::sin(r) * wk;
        // The end starts out as the section's own position, so the first member on an empty
        // section goes there. The furthest end counts, not that of the last cell in the list.
        if (FurtherAlong(rotation, endX, endZ, ex, ez)) {
            ex = endX;
            ez = endZ;
        }
    }
    bool widthChanged = false;
    // A member wider than the whole section is offered what is left. With W = 4, S = 1 and w = 5
    // the new width is 3, and the next test, 4 < 1 + 3 - 0.00001, is false, so no second question
    // follows.
    if (W < w) {
        w = W - S;
        FMT_TYPE format = FMT_M;
        const CString width = WidthText(w, format);
        CString unit, levelName;
        GetSuffix(format, unit);
        CProductHierarchy().GetName(static_cast<HL_TYPE>(pMember->GetLongValue(933) + 10), levelName);
        CString pattern, text;
        pattern.LoadString(kReduceWidth);
        text.Format(pattern, static_cast<LPCTSTR>(width), static_cast<LPCTSTR>(unit), static_cast<LPCTSTR>(levelName),
                    static_cast<LPCTSTR>(width), static_cast<LPCTSTR>(unit));
        if (AfxMessageBox(text, MB_OKCANCEL) != IDOK)
            return -101;
        widthChanged = true;
    }
    // The member would fit an empty section but not the remaining room. With W = 4, S = 3 and w =
    // 2 the width becomes 1 and the message shows 75 and 25 percent. The tolerance lets a member
    // that fits exactly pass without a question.
    if (W < S + w - 0.00001) {
        w = W - S;
        const double p = S / W * 100;
        CString pattern, text;
        pattern.LoadString(kUseRemainder);
        // Turns the %.2f of the message into the decimals of the share field, so 1 decimal gives
        // %.1f. Replace changes each 2 in the text, so the message must hold no other.
        if (const CMapField* pShare = SectionFieldDef(104, HL_SECTION, 0))
            pattern.Replace("2", CString(std::to_string(pShare->GetDecimals()).c_str()));
        text.Format(pattern, p, 100 - p);
        if (AfxMessageBox(text, MB_YESNO) != IDYES)
            return -101;
        widthChanged = true;
    }

    const CCubeCell* pContainer = dynamic_cast<const CCubeCell*>(pSection->GetParent());
    CRequest request(pDoc);
    request.ClearItems();
    request.SetRootContainer(pContainer);
    int item = request.AppendChangeItem(pMember);
    SetAssociatedSection(request, item, sectionId);
    if (pMember->GetLongValue(21) != rotation)
        SetAssociationNumber(request, item, 21, rotation);
    SetAssociationNumber(request, item, 18, Number(*pSection, 18));
    // Captures the request by reference, so both calls apply whatever it holds at that moment.
    // With a command, each call adds a unit of its own to it, and both are undone with that
    // command.
    const auto apply = [&]() {
        CWaitCursor wait;
        return pCommand ? pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand))
                        : pDoc->RequestApply(request);
    };
    // The first request carries the section, the rotation and the height. Width, position, place
    // number and share follow in a second one, which is applied even if the first failed; the
    // method reports success only if both went through.
    const int first = apply();

    request.ClearItems();
    request.SetRootContainer(pContainer);
    item = request.AppendChangeItem(pMember);
    if (widthChanged)
        SetAssociationNumber(request, item, 17, w);
    SetAssociationNumber(request, item, 14, ex);
    SetAssociationNumber(request, item, 16, ez);
    SetAssociationNumber(request, item, 103, count);
    // The share is stored as a fraction: a width of 1 on a section of 4 gives 0.25, whereas the
    // question above shows percent.
    SetAssociationNumber(request, item, 104, w / W);
    const int second = apply();
    return first && second ? first : 0;
}

// Sorts the list in place along the section, then adds an item to pRequest for each member that
// clears its section. The request is not applied here; that is left to the caller. The list holds
// plain pointers, so moving an entry does not touch the cell.
void CLayout::UnAssociateObjectsFromMaster(CObList* pMembers, CRequest* pRequest, CUserCommand*, int sortOnly)
{
    if (!pMembers)
        return;
    // Each member is moved before the first later one that it lies further along than; the
    // list's length bounds the moves of every place, so the sort ends.
    POSITION current = pMembers->GetHeadPosition();
    int moves = 0;
    // Three members allow at most 10 moves. The bound matters because members of different
    // rotations may share the list, and their comparisons need not agree on one order.
    const int limit = static_cast<int>(pMembers->GetCount() * pMembers->GetCount()) + 1;
    while (current && moves < limit) {
        const auto* pCurrent = static_cast<const CCubeCell*>(pMembers->GetAt(current));
        const double rotation = pCurrent->GetLongValue(21);
        const double cx = Number(*pCurrent, 14), cz = Number(*pCurrent, 16);
        POSITION scan = current;
        pMembers->GetNext(scan);
        POSITION earlier = nullptr;
        while (scan) {
            POSITION at = scan;
            const auto* pLater = static_cast<const CCubeCell*>(pMembers->GetNext(scan));
            if (FurtherAlong(rotation, cx, cz, Number(*pLater, 14), Number(*pLater, 16))) {
                earlier = at;
                break;
            }
        }
        if (!earlier) {
            pMembers->GetNext(current);
            continue;
        }
        CObject* pMoved = pMembers->GetAt(earlier);
        pMembers->RemoveAt(earlier);
        // Goes on from the moved member, which is now checked against the rest in its turn. At
        // rotation 0, x values 3, 1, 2 become 1, 3, 2 and then 1, 2, 3.
        current = pMembers->InsertBefore(current, pMoved);
        ++moves;
    }
    if (sortOnly || !pRequest)
        return;
    for (POSITION pos = pMembers->GetHeadPosition(); pos;) {
        const auto* pMember = static_cast<const CCubeCell*>(pMembers->GetNext(pos));
        SetAssociationNull(*pRequest, pRequest->AppendChangeItem(pMember), 999);
    }
}

// Refuses a member that the section already holds in the same layer, matching on both field 202
// and field 933. It shows the message itself, so callers need not report a 0. When a cell or the
// viewport is missing there is nothing to compare, and the answer is 1.
int CLayout::IsValidMerchMember(const CCubeCell* pBlock, const CCubeCell* pSection)
{
    if (!pBlock || !pSection || !m_pViewport)
        return 1;
    const long member = pBlock->GetLongValue(202), level = pBlock->GetLongValue(933);
    const long layer = pBlock->GetLongValue(79), sectionId = pSection->GetLongValue(1);
    const auto& objects = m_pViewport->VObjects();
    for (int i = 0; i < objects.GetSize(); ++i) {
        const CCubeCell* pOther = objects[i]->Cell();
        if (!pOther || pOther == pBlock || AssociatedSection(*pOther) != sectionId || pOther->GetLongValue(79) != layer)
            continue;
        if (pOther->GetLongValue(202) == member && pOther->GetLongValue(933) == level) {
            AfxMessageBox(kMemberOnSection, MB_OK | MB_ICONINFORMATION);
            return 0;
        }
    }
    return 1;
}

// Undoes what a refused association left behind, such as the free move that MoveMerchMember
// applies before it looks for a section. With a null command it does nothing.
void CLayout::TakeBackCommand(CUserCommand* pCommand)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CCommandHistory* pHistory = pDoc ? pDoc->GetHistory() : nullptr;
    // Only a command of this operation, and only while nothing came after it.
    if (!pCommand || !pHistory || pHistory->GetUndoCommand() != pCommand)
        return;
    OnEditUndo();
}

void CLayout::SetToBeReadOnlyPlanogram()
{
    m_bPlanogramView = 1;
    // Without its root yet, nothing says it may be edited.
    if (!m_pRootCell) {
        m_bReadOnlyPlanogram = 1;
        return;
    }
    // For a root above the section level the read-only flag is left as it was; just the view flag
    // is raised.
    if (m_pRootCell->GetHierarchyLevel() < HL_SECTION)
        return;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // Editing needs both the preference, which counts as off when missing, and the shell's consent
    // for this planogram. The assignment goes in as a local variable and is stored back after the
    // call, so m_nPogMasterId holds what the call left in it.
    if (CPreference::GetSetting("POGASSIGN_ALLOWEDIT", 0) && pShell) {
        long assignment = m_nPogMasterId;
        m_bReadOnlyPlanogram = pShell->CanEditPog(m_pRootCell->GetLongValue(1), assignment) ? 0 : 1;
        m_nPogMasterId = assignment;
        return;
    }
    m_bReadOnlyPlanogram = 1;
    m_nPogMasterId = 0;
}

namespace {

using layoutedit::CRaisedFlag;

constexpr UINT kWidthAdjusted = 55180;  // "This operation tried to increase the Linear footage ..."

// The root's children of the section and layer, each put at the head.
void GatherMembers(const CCubeCell* pRoot, long sectionId, long layer, const CCubeCell* pLeftOut, CObList& members)
{
    // Adding at the head reverses the order of the children, so callers that need the order along
    // the section have to sort the list. The list does not own the cells.
    POSITION pos = nullptr;
    for (CRelative* p = pRoot ? pRoot->GetFirstChild(pos) : nullptr; p; p = pRoot->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        if (pChild && pChild != pLeftOut && AssociatedSection(*pChild) == sectionId && pChild->GetLongValue(79) == layer)
            members.AddHead(pChild);
    }
}

}  // namespace

// Searches the hits from the tail and returns the first cell whose field 79 is 1, passing over
// cells on other layers. pLeftOut keeps a member under the point from being taken for its own
// section.
const CCubeCell* CLayout::SectionAtPoint(CPoint point, const CCubeCell* pLeftOut)
{
    if (!m_pViewport)
        return nullptr;
    CObList hits;
    m_pViewport->GetCellsAtPoint(point, hits);
    for (POSITION pos = hits.GetTailPosition(); pos;) {
        const auto* pCell = dynamic_cast<const CCubeCell*>(hits.GetPrev(pos));
        long layer = 0;
        if (pCell && pCell != pLeftOut && ReadCellNumber(*pCell, 79, layer) && layer == 1)
            return pCell;
    }
    return nullptr;
}

CPoint CLayout::WindowCentreOf(const CCubeCell& cell)
{
    CRect rect;
    if (m_pViewport)
        WorldToWindow(m_pViewport->GetBoundingRect(cell), rect, 0);
    rect.NormalizeRect();
    return rect.CenterPoint();
}

// Packs a group of members anew: it sorts and detaches them all, then associates them one by one.
// The result is that of the last association alone. A member with no section under its centre goes
// to pFallback; without one it stays detached.
int CLayout::RepackMembers(CObList& members, CUserCommand* pCommand, const CCubeCell* pFallback)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || members.IsEmpty())
        return 0;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    // The detaching must be applied before the loop. DoAssociation counts the cells still tied to
    // the section, so members not yet packed again would take up room. With widths 1, 2 and 1 from
    // x = 0 at rotation 0 they land at 0, 1 and 3.
    UnAssociateObjectsFromMaster(&members, &request, pCommand, 0);
    {
        CWaitCursor wait;
        if (pCommand)
            pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand));
        else
            pDoc->RequestApply(request);
    }
    int result = 0;
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        const auto* pMember = static_cast<const CCubeCell*>(members.GetNext(pos));
        const CCubeCell* pSection = SectionAtPoint(WindowCentreOf(*pMember), nullptr);
        if (!pSection)
            pSection = pFallback;
        if (pSection)
            result = DoAssociation(pMember, pSection, pCommand);
    }
    return result;
}

// Meant for a cell whose layer has already changed: it is packed into its section's row on the new
// layer, and the row it left on oldLayer is packed again. Nothing happens unless the section under
// its centre is the one it is associated with.
int CLayout::ReassociateAfterLayerMove(const CCubeCell* pCell, long oldLayer, CUserCommand* pCommand)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pCell || !m_pViewport || !m_pRootCell)
        return 0;
    const CCubeCell* pSection = SectionAtPoint(WindowCentreOf(*pCell), pCell);
    if (!pSection)
        return 0;
    int result = 0;
    {
        m_bDeferUpdate = 1;
        // While this flag is up AssociateChangedWidth returns at once, so the width changes made
        // by the packing do not start another association.
        CRaisedFlag moving(CRaisedFlag::MoveInProgress);
        const long sectionId = AssociatedSection(*pCell);
        if (sectionId && sectionId == pSection->GetLongValue(1)) {
            result = DoAssociation(pCell, pSection, pCommand);
            CObList partners;
            // The old layer has to come from the caller, since the cell itself already reads as
            // being on the new one.
            GatherMembers(m_pRootCell, sectionId, oldLayer, pCell, partners);
            if (!partners.IsEmpty())
                RepackMembers(partners, pCommand, pSection);
            partners.RemoveAll();
            if (result == -101)
                TakeBackCommand(pCommand);
        }
        // Lowered before UpdateWindow so that the repaint comes after the cells have reached their
        // final places.
        m_bDeferUpdate = 0;
        UpdateWindow();
        // The move flag stays up while the views re-attach their labels.
        pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
    }
    return result;
}

// Applies the free move first and then settles the association by what lies under the drop point:
// the member's own section, another section, or none. pCommand collects each step, so one undo
// takes back the whole move, and a refusal uses just that.
int CLayout::MoveMerchMember(const CCubeCell* pCell, CPoint start, CPoint drop, CUserCommand* pCommand)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pCell || !m_pViewport)
        return 0;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    const MVector3D from = GetLocation(pCell);
    const MVector3D move = m_pViewport->InterpolateMove(*pCell, start, drop);
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    request.SetMoveFlag(1);
    const int item = request.AppendChangeItem(pCell);
    for (int axis = 0; axis < 3; ++axis) {
        const WORD field = CFieldIdConv::AppField2MapField(14 + axis, level, ENTITY_LOCATION);
        const double value = axis == 0 ? from.x + move.x : axis == 1 ? from.y + move.y : from.z + move.z;
        CDV dv(DV_FLOAT);
        dv.SetNum(static_cast<float>(value));
        if (field)
            request.SetNewValue(item, field, &dv);
    }
    int result = 0;
    {
        CWaitCursor wait;
        result = pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand));
    }
    // The drop point decides, not the centre of the moved member, so a wide member goes to the
    // section under the mouse.
    const CCubeCell* pTarget = SectionAtPoint(drop, pCell);
    m_bDeferUpdate = 1;
    CRaisedFlag moving(CRaisedFlag::MoveInProgress);
    const long old = AssociatedSection(*pCell);
    const long layer = pCell->GetLongValue(79);
    CObList members;
    // Dropped on its own section, the member is gathered along with the others. The move is
    // already applied, so the sort reads its new position and the drop changes its place in the
    // row.
    if (pTarget && old && old == pTarget->GetLongValue(1)) {
        GatherMembers(m_pRootCell, old, layer, nullptr, members);
        if (!members.IsEmpty())
            result = RepackMembers(members, pCommand, pTarget);
    } else if (pTarget) {
        // The member has already been moved at this point, so a duplicate on the target has to be
        // answered by taking the command back, not just by returning.
        if (IsValidMerchMember(pCell, pTarget)) {
            const int associated = DoAssociation(pCell, pTarget, pCommand);
            result = associated;
            if (associated == -101) {
                TakeBackCommand(pCommand);
            } else if (old) {
                // The section left behind is closed up only after the association has succeeded.
                // There is no fallback section here, so each remaining member finds its section
                // under its own centre.
                GatherMembers(m_pRootCell, old, layer, pCell, members);
                RepackMembers(members, pCommand, nullptr);
            }
        } else {
            TakeBackCommand(pCommand);
            result = 0;
        }
    } else if (old) {
        // The request still holds the position change from above and is emptied first, or the move
        // would be applied a second time.
        request.ClearItems();
        request.SetRootContainer(m_pRootCell);
        SetAssociationNull(request, request.AppendChangeItem(pCell), 999);
        {
            CWaitCursor wait;
            result = pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand));
        }
        GatherMembers(m_pRootCell, old, layer, pCell, members);
        RepackMembers(members, pCommand, nullptr);
    }
    members.RemoveAll();
    m_bDeferUpdate = 0;
    UpdateWindow();
    return result;
}

// Packs a section again after one of its members changed width, and cuts that member back if the
// row no longer fits. It stays out while an undo is replayed, while a move is under way and while
// it is already running, because its own requests change widths too.
void CLayout::AssociateChangedWidth(const CCubeCell* pCell)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pCell || m_bUndoReplay || m_bInWidthAssociation || CRaisedFlag::Flag(CRaisedFlag::MoveInProgress))
        return;
    const long member = pCell->GetLongValue(202), merchLevel = pCell->GetLongValue(933);
    // A cell without a merchandise member or level takes no part in the association.
    if (!member || !merchLevel)
        return;
    const CCubeCell* pSection = SectionAtPoint(WindowCentreOf(*pCell), pCell);
    if (!pSection)
        return;
    m_bInWidthAssociation = 1;
    m_bDeferUpdate = 1;
    CRaisedFlag moving(CRaisedFlag::MoveInProgress);
    const long D = AssociatedSection(*pCell), E = pCell->GetLongValue(79);
    if (D && D == pSection->GetLongValue(1)) {
        CObList members;
        GatherMembers(m_pRootCell, D, E, nullptr, members);
        if (!members.IsEmpty()) {
            CRequest scratch(pDoc);
            // With sortOnly at 1 the list is merely put in order and nothing is queued in the
            // scratch request.
            UnAssociateObjectsFromMaster(&members, &scratch, nullptr, 1);
            const double w = Number(*pSection, 17);
            double s = 0;
            for (POSITION pos = members.GetHeadPosition(); pos;)
                s += Number(*static_cast<const CCubeCell*>(members.GetNext(pos)), 17);
            // Takes the whole excess off the changed member. On a section of 4 with widths 1.5, 1
            // and 2, the last one just widened, the sum is 4.5 and the member goes back to 2 - 0.5
            // = 1.5. The others keep their widths.
            const double width = Number(*pCell, 17) - (s - w);
            // A width of 0 or less is no width: the member keeps its own then.
            if (w < s && width > 0) {
                CString levelName, pattern, text;
                CProductHierarchy().GetName(static_cast<HL_TYPE>(merchLevel + 10), levelName);
                pattern.LoadString(kWidthAdjusted);
                text.Format(pattern, static_cast<LPCTSTR>(levelName), static_cast<LPCTSTR>(levelName));
                AfxMessageBox(text, MB_OK);
                CRequest request(pDoc);
                request.SetRootContainer(m_pRootCell);
                SetAssociationNumber(request, request.AppendChangeItem(pCell), 17, width);
                CWaitCursor wait;
                pDoc->RequestApply(request);
            }
            // Re-packed without a command: a refusal leaves what the association could not
            // change as it was, nothing to take back.
            RepackMembers(members, nullptr, pSection);
        }
    }
    // The code after the flags were raised runs through to here without a return. An exit added in
    // between would leave updates deferred and this method blocked for later calls.
    m_bDeferUpdate = 0;
    UpdateWindow();
    pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
    // Lowered last, so that updating the views cannot start the method again.
    m_bInWidthAssociation = 0;
}
