// The store layout's section commands: Assign Segment Template (33176) on a merchandise member
// block, which gives the block's section a template and its members the template's shares, and
// Copy/Assign Fixture Type (52050), which has the database copy a fixture-type planogram into
// the selected sections.
#include "Layout.h"

#include "AssignFixTypeDlg.h"
#include "AssignSegmentTemplateDlg.h"
#include "PlanningLink.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "ModelServices.h"
#include "Request.h"

#include "DV.h"
#include "Preference.h"
#include "SegmentTemplateMgr.h"
#include "TableMessageBox.h"

#include "VObject.h"

#include "afxwin.h"

#include <cstdarg>
#include <cstdlib>

namespace {

constexpr DWORD kMemberNotAssociated = 0x4EF20009;  // "You must associate the Merchandise Member with a %1 ..."
constexpr DWORD kNoSequenceNumbers = 0x4EF2000A;    // "The system did not assign sequence numbers, ..."
constexpr DWORD kNoMembers = 0x4EF2000B;            // "This %1 contains no Merchandise Members. ..."
constexpr UINT kOneMember = 55111;                  // "This %s contains only one Merchandise Member. ..."
constexpr UINT kTooManySections = 52051;            // "Your selection of <%d> sections exceeds ... <%d> sections."

void TableMessage(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    TableMessageBoxV(GetModuleHandle("planlayout.DLL"), id, &arguments);
    va_end(arguments);
}

CString SectionLevelName()
{
    CString name;
    CLocationHierarchy().GetName(HL_SECTION, name);
    return name;
}

WORD SectionField(const CCubeCell& cell, int app)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), cell.GetHierarchyLevel(), ENTITY_LOCATION);
}

void SetNumber(CRequest& request, int item, const CCubeCell& cell, int app, long value)
{
    if (const WORD field = SectionField(cell, app)) {
        CDV dv(DV_LONG);
        dv.SetNum(value);
        request.SetNewValue(item, field, &dv);
    }
}

}  // namespace

void CLayout::OnAssignSegmentTemplate()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CPlanningLink* pLink = CPlanningLink::Get();
    // The right is asked again where the data changes: a read-only view assigns nothing.
    if (!pDoc || !pLink || IsReadOnly() || m_SelectObjectList.IsEmpty() ||
        m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pMember = pObject ? pObject->Cell() : nullptr;
    if (!pMember)
        return;
    const long layer = pMember->GetLongValue(79);
    CDV timeId, timeLevel;
    pMember->GetValue(960, &timeId);
    pMember->GetValue(362, &timeLevel);
    CString key = pMember->GetStringValue(999);
    key.Trim();
    const CCubeCell* pFound =
        key.IsEmpty() ? nullptr : pDoc->GetCell(pMember->GetHierarchyLevel(), pMember->GetPrimaryEntity(), key, 1);
    auto* pSection = const_cast<CCubeCell*>(pFound);
    if (!pSection) {
        TableMessage(kMemberNotAssociated, static_cast<LPCTSTR>(SectionLevelName()));
        return;
    }
    CArray<CCubeCell*, CCubeCell*> members;
    if (!pLink->GetMerchMemberArray(pSection, static_cast<int>(layer), members)) {
        TableMessage(kNoSequenceNumbers);
        return;
    }
    if (members.GetSize() == 0) {
        TableMessage(kNoMembers, static_cast<LPCTSTR>(SectionLevelName()));
        return;
    }
    if (members.GetSize() == 1) {
        CString pattern, text;
        pattern.LoadString(kOneMember);
        text.Format(pattern, static_cast<LPCTSTR>(SectionLevelName()));
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAssignSegmentTemplateDlg dialog(pSection, members);
    if (dialog.DoModal() != IDOK)
        return;
    const long newId = dialog.GetSelectedSegmentTemplateID();
    if (newId == pSection->GetLongValue(105))
        return;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    const int item = request.AppendChangeItem(pSection);
    if (item < 0)
        return;
    SetNumber(request, item, *pSection, 105, newId);
    if (newId != 0) {
        if (const WORD field = SectionField(*pSection, 960))
            request.SetNewValue(item, field, &timeId);
        if (const WORD field = SectionField(*pSection, 362))
            request.SetNewValue(item, field, &timeLevel);
        const long orientation = CSegmentTemplateMgr::GetSTMgr()->GetOrientation(newId);
        if (orientation != pSection->GetLongValue(102))
            SetNumber(request, item, *pSection, 102, orientation);
        SetNumber(request, item, *pSection, 106, 0);
    }
    if (pDoc->RequestApply(request) && newId != 0)
        pLink->AdjustMerchRatios(pSection, members, newId);
}

void CLayout::OnCopyAssignFixtureType()
{
    // The fixtures are the database's to copy; a read-only view asks for none.
    if (IsReadOnly() || m_SelectObjectList.IsEmpty())
        return;
    const int count = static_cast<int>(m_SelectObjectList.GetCount());
    const int limit = std::atoi(CPreference::GetSetting("ASSIGN_FIXTURETYPE_MULTISELECT_LIMIT", "0"));
    if (count > limit) {
        CString pattern, text;
        pattern.LoadString(kTooManySections);
        text.Format(pattern, count, limit);
        AfxMessageBox(text, MB_OK);
        return;
    }
    CAssignFixTypeDlg dialog(this);
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;)
        if (const VObject* pObject = m_SelectObjectList.GetNextObject(pos))
            dialog.AddSection(const_cast<CCubeCell*>(pObject->Cell()));
    dialog.DoModal();
}
