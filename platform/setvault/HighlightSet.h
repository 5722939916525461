// CHighlightSet: a highlight set of the configuration library: one highlight (FHighlight of
// the decorations library) per hierarchy level and whether its legend is shown. Stored in
// tsyapp.cfg_highlight_sets, tsyapp.cfg_highlights and tsyapp.cfg_highlight_zones under the
// set's row of tsyapp.cfg_sets.
#pragma once

#include "CfgSet.h"

#include "HierarchyLevel.h"

#include <map>
#include <memory>

class FHighlight;

class CHighlightSet : public CCfgSet {
    DECLARE_DYNAMIC(CHighlightSet)
public:
    CHighlightSet(long id, const CString& name, CFGMGR_TYPES type);
    // A copy with copies of every highlight (the editors work on copies).
    CHighlightSet(const CHighlightSet& other);
    CHighlightSet& operator=(const CHighlightSet&) = delete;
    ~CHighlightSet() override;

    // Non-zero with the set's own highlight of the level; 0 and null when it has none.
    int GetHighlight(HL_TYPE level, FHighlight*& pHighlight) const;
    // The set takes the highlight over (null removes the level's), replacing one held.
    void SetHighlight(HL_TYPE level, FHighlight* pHighlight);
    // Whether the legend is shown with the highlights (0 or 1).
    void GetShowLegend(int& show) const { show = m_bShowLegend; }
    void SetShowLegend(int show) { m_bShowLegend = show ? 1 : 0; }
    // The type the set was stored with; the configuration-manager type may be changed by a
    // view that borrows it.
    CFGMGR_TYPES GetNativeType() const { return m_NativeType; }
    // Marks the set as changed (a level of it; level 0 the whole set).
    void MarkLevelAsDirty(int level, int dirty);
    // The levels the set has highlights for, in ascending order.
    int GetLevelCount() const { return static_cast<int>(m_highlights.size()); }

    // Writes the set's highlights and legend switch over the stored ones, in one
    // transaction. A set not stored yet (id 0) is stored first: with bPrompt under a name the
    // user gives (an unnamed set without prompting is not saved). TRUE when written.
    BOOL Save(int bPrompt, int bReportErrors) override;

    // A new set of the type: no highlight at any level, the legend off.
    void InitAsDefaultHighlightSet(CFGMGR_TYPES type);

    // Reads the set's highlights from the connection (CCfgMgr); raises the database exception.
    void Load(CDatabase* pDb);

private:
    BOOL WriteRows(CDatabase* pDb);

    CFGMGR_TYPES m_NativeType;
    int m_bShowLegend = 0;
    std::map<int, std::unique_ptr<FHighlight>> m_highlights;
};
