/*
 * Copies optimisation profiles in depth and finds their entries by objective id, each profile
 * owning its entries alone.
 */
#include "AutoSettings.h"

CProfile::CProfile(const CProfile& other) : CAutoSettings(other) { *this = other; }

CProfile& CProfile::operator=(const CProfile& other)
{
    if (this == &other)
        return *this;
    CopyFields(other);
    // Entries already held stay unless the other has the same id: assigning ids 2 and 3 to a
    // profile holding 1 and 2 leaves 1, 2 and 3, with 2 replaced.
    for (const auto& [objectiveId, entry] : other.m_Entries)
        m_Entries[objectiveId] = std::make_unique<CProfileEntry>(*entry);
    return *this;
}

void CProfile::CopyFields(const CProfile& other)
{
    m_nStatus = other.m_nStatus;
    m_nId = other.m_nId;
    m_strName = other.m_strName;
    m_strDesc = other.m_strDesc;
    m_dHorizontalSpan = other.m_dHorizontalSpan;
    m_dRunTime = other.m_dRunTime;
    m_dAllowOutOfSequence = other.m_dAllowOutOfSequence;
    m_dAllowFlexibleUsage = other.m_dAllowFlexibleUsage;
    m_dAffinityMap = other.m_dAffinityMap;
    m_dAffinityMapOption = other.m_dAffinityMapOption;
}

BOOL CProfile::AddEntry(std::unique_ptr<CProfileEntry> entry)
{
    const int objectiveId = entry->m_nObjectiveId;
    // A duplicate id keeps the first entry, and the rejected one is freed on return.
    return m_Entries.try_emplace(objectiveId, std::move(entry)).second ? TRUE : FALSE;
}

const CProfileEntry* CProfile::Entry(int objectiveId) const
{
    auto found = m_Entries.find(objectiveId);
    return found == m_Entries.end() ? nullptr : found->second.get();
}
