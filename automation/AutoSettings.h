// The in-memory records of the optimisation profiles: a profile with its objective entries
// and constraint values, as the profiles dialogs hold them until they are written.
#pragma once

#include "core/String.h"

#include <map>
#include <memory>

// Status codes of the records.
enum : int {
    AUTOSET_STORED = -1,    // a listed profile whose settings are not read into memory
    AUTOSET_MODIFIED = 0,   // a stored profile edited: updated on save
    AUTOSET_DERIVED = 1,    // settings read from the stored profile of its id when edited
    AUTOSET_NEW = 2,        // inserted on save
    AUTOSET_DELETED = 3,    // deleted on save
    AUTOSET_LOADED = 4,     // an objective entry read from the database
};

// Constraint ids of a profile's constraint rows.
enum : int {
    GA_CONSTRAINT_HORIZONTAL_SPAN = 107,
    GA_CONSTRAINT_OPTIMIZATION_RUN_TIME = 108,
    GA_CONSTRAINT_ALLOW_BROKEN_PRODUCT_SEQUENCE = 109,
    GA_CONSTRAINT_AFFINITY_MAP = 110,
    GA_CONSTRAINT_ALLOW_FLEXIBLE_AFFINITY_MAP_USAGE = 111,
    GA_CONSTRAINT_AFFINITY_MAP_OPTION = 112,
};

class CAutoSettings {
public:
    virtual ~CAutoSettings() = default;

    int m_nStatus = AUTOSET_STORED;
};

// One objective of a profile: its weight and pass score (and step and tolerance).
class CProfileEntry : public CAutoSettings {
public:
    int m_nObjectiveId = 0;
    int m_nStepNo = 0;
    int m_nWeight = 0;
    int m_nPassScore = 0;
    int m_nTolerance = 0;
};

class CProfile : public CAutoSettings {
public:
    CProfile() = default;
    // Copies the fields and the status, with copies of the entries of its own.
    CProfile(const CProfile& other);
    // Copies the fields and the status and adds copies of the other's entries to its own.
    CProfile& operator=(const CProfile& other);

    // Adds an entry under its objective id, unless the profile holds one for that id (FALSE).
    BOOL AddEntry(std::unique_ptr<CProfileEntry> entry);
    // The entry of the objective, or null.
    const CProfileEntry* Entry(int objectiveId) const;
    void RemoveEntries() { m_Entries.clear(); }

    int m_nId = 0;
    CString m_strName;
    CString m_strDesc;
    std::map<int, std::unique_ptr<CProfileEntry>> m_Entries;  // by objective id
    double m_dHorizontalSpan = 0;     // metres; 0 the preference's default
    double m_dRunTime = -1;           // seconds; -1 the preference's default
    double m_dAllowOutOfSequence = 0; // 1 or 0
    double m_dAllowFlexibleUsage = 0; // 1 or 0
    double m_dAffinityMap = 0;        // lv7loc_id of the affinity map's layout; 0 none
    double m_dAffinityMapOption = 0;  // the affinity map's companion value

private:
    void CopyFields(const CProfile& other);
};
