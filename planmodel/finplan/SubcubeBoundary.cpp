#include "finplan/SubcubeBoundary.h"

#include "finplan/WorkingPlanDef.h"

#include "CubeDoc.h"
#include "ModelServices.h"

namespace {

const DWORD kLocationEntity = 0x2;
const DWORD kMerchMemberEntity = 0x100;
const DWORD kMerchTreeEntity = 0x80;
const DWORD kTimeEntity = 0x400000;

const CCubeCell* CellOf(CCubeDoc* pDoc, HL_TYPE level, DWORD entity, long member, int load)
{
    if (!pDoc)
        return nullptr;
    CString key;
    key.Format("%d", static_cast<int>(member));
    return pDoc->GetCell(level, entity, key, load);
}

}  // namespace

CSubcubeBoundary::CSubcubeBoundary(const CWorkingPlanDef& plan)
    : m_merchFromLevel(plan.m_merchRange.m_fromLevel),
      m_merchFromMember(plan.m_merchRange.m_fromMember),
      m_merchToLevel(plan.m_merchRange.m_toLevel),
      m_locFromLevel(plan.m_locRange.m_fromLevel),
      m_locFromMember(plan.m_locRange.m_fromMember),
      m_locToLevel(plan.m_locRange.m_toLevel),
      m_histLevel(plan.m_histLevel),
      m_histMember(plan.m_lHistMember),
      m_lWorkingPlanId(plan.m_lWorkingPlanId),
      m_lGlobalPlanId(plan.m_lGlobalPlanId)
{
    if (const CGlobalPlanDef* pGlobal = plan.GetGlobalPlan()) {
        m_timeFromLevel = pGlobal->m_timeRange.m_fromLevel;
        m_timeFromMember = pGlobal->m_timeRange.m_fromMember;
        m_timeToLevel = pGlobal->m_timeRange.m_toLevel;
    }
}

CCubeDoc* CSubcubeBoundary::Document() const
{
    return m_pDoc ? m_pDoc : CModelServices::GlobalDocument();
}

const CCubeCell* CSubcubeBoundary::GetFromLocationCell() const
{
    return CellOf(Document(), m_locFromLevel, kLocationEntity, m_locFromMember, 1);
}

const CCubeCell* CSubcubeBoundary::GetFromMemLocationCell() const
{
    return CellOf(CModelServices::GlobalDocument(), m_locFromLevel, kLocationEntity, m_locFromMember, 1);
}

const CCubeCell* CSubcubeBoundary::GetFromMerchCell() const
{
    const bool member = m_merchFromLevel == HL_MERCH_ROOT || m_merchFromLevel == HL_MERCH1;
    return CellOf(Document(), m_merchFromLevel, member ? kMerchMemberEntity : kMerchTreeEntity, m_merchFromMember,
                  m_merchFromLevel != HL_MERCH_ROOT);
}

const CCubeCell* CSubcubeBoundary::GetFromTimeCell() const
{
    return CellOf(Document(), m_timeFromLevel, kTimeEntity, m_timeFromMember, 1);
}

const CCubeCell* CSubcubeBoundary::GetFromHistoryCell() const
{
    return CellOf(Document(), m_timeFromLevel, kTimeEntity, m_histMember, 1);
}

CSubcubeCoordinateSet::CSubcubeCoordinateSet(long locMember, HL_TYPE locLevel, long merchMember, HL_TYPE merchLevel,
                                             long timeMember, HL_TYPE timeLevel)
{
    SetCoordinates(locMember, locLevel, merchMember, merchLevel, timeMember, timeLevel);
}

void CSubcubeCoordinateSet::SetCoordinates(long locMember, HL_TYPE locLevel, long merchMember, HL_TYPE merchLevel,
                                           long timeMember, HL_TYPE timeLevel)
{
    m_locMember = locMember;
    m_locLevel = locLevel;
    m_merchMember = merchMember;
    m_merchLevel = merchLevel;
    m_timeMember = timeMember;
    m_timeLevel = timeLevel;
}
