// CQuadCfg: the quadrant configuration of one product level of a comparative analysis: the
// horizontal, vertical and diameter measures (a field id, or 0 and a custom measure), the
// sales field, the colours of the four quadrants and the graph and axis titles. CQuadSet: a
// quadrant set (configuration-manager type 16), one configuration per level, stored in
// tsyapp.cfg_quad_cfgs; CCfgMgr::GetQuadSet reads one.
#pragma once

#include "CfgSet.h"

#include "HierarchyLevel.h"

#include <map>
#include <memory>

// The measures that are no database field (a field id of 0 names one of these).
enum QUADCFG_CUSTOM_ID { QUADCFG_NONE = 0, QUADCFG_PERCENT_OF_SALES = 1, QUADCFG_MIDPOINT_SALES = 2 };

class CQuadCfg {
public:
    CQuadCfg();

    WORD GetHorizFieldId() const { return m_horizFieldId; }
    WORD GetVertFieldId() const { return m_vertFieldId; }
    WORD GetDiamFieldId() const { return m_diamFieldId; }
    WORD GetSalesFieldId() const { return m_salesFieldId; }
    void SetHorizFieldId(WORD id) { m_horizFieldId = id; }
    void SetVertFieldId(WORD id) { m_vertFieldId = id; }
    void SetDiamFieldId(WORD id) { m_diamFieldId = id; }
    void SetSalesFieldId(WORD id) { m_salesFieldId = id; }

    QUADCFG_CUSTOM_ID GetHorizCustomId() const { return m_horizCustomId; }
    QUADCFG_CUSTOM_ID GetVertCustomId() const { return m_vertCustomId; }
    QUADCFG_CUSTOM_ID GetDiamCustomId() const { return m_diamCustomId; }
    void SetHorizCustomId(QUADCFG_CUSTOM_ID id) { m_horizCustomId = id; }
    void SetVertCustomId(QUADCFG_CUSTOM_ID id) { m_vertCustomId = id; }
    void SetDiamCustomId(QUADCFG_CUSTOM_ID id) { m_diamCustomId = id; }

    // Quadrants 1 to 4 as indexes 0 to 3; black for any other index.
    COLORREF GetQuadColor(int index) const;
    void SetQuadColor(int index, COLORREF colour);

    const CString& GetGraphTitle() const { return m_graphTitle; }
    const CString& GetHorizAxisTitle() const { return m_horizTitle; }
    const CString& GetVertAxisTitle() const { return m_vertTitle; }
    void SetGraphTitle(const CString& title) { m_graphTitle = title; }
    void SetHorizAxisTitle(const CString& title) { m_horizTitle = title; }
    void SetVertAxisTitle(const CString& title) { m_vertTitle = title; }

    // The location level the graph shows the configuration at.
    HL_TYPE GetLocLevel() const { return m_locLevel; }
    void SetLocLevel(HL_TYPE level) { m_locLevel = level; }

private:
    WORD m_horizFieldId = 0;
    WORD m_vertFieldId = 0;
    WORD m_diamFieldId = 0;
    WORD m_salesFieldId = 0;
    QUADCFG_CUSTOM_ID m_horizCustomId = QUADCFG_NONE;
    QUADCFG_CUSTOM_ID m_vertCustomId = QUADCFG_NONE;
    QUADCFG_CUSTOM_ID m_diamCustomId = QUADCFG_NONE;
    COLORREF m_colours[4];
    CString m_graphTitle;
    CString m_horizTitle;
    CString m_vertTitle;
    HL_TYPE m_locLevel = HL_NONE;
};

class CQuadSet : public CCfgSet {
    DECLARE_DYNAMIC(CQuadSet)
public:
    CQuadSet(long id, const CString& name, CFGMGR_TYPES type);
    // A copy of the set (as CCfgSet copies it) and of its configurations.
    CQuadSet(const CQuadSet& other);
    CQuadSet& operator=(const CQuadSet&) = delete;
    ~CQuadSet() override;

    // The configuration of the level, owned by the set; a level without one gets a new one
    // (no measures, the default colours) that is kept from then on. TRUE when the set held it.
    BOOL GetQuadCfg(HL_TYPE level, CQuadCfg*& pCfg);
    BOOL HasQuadCfg(int level) const { return m_cfgs.count(level) != 0; }
    // The levels the set holds configurations for, in ascending order.
    void GetLevels(CDWordArray& levels) const;
    // The configurations become copies of the other set's (an editor's Cancel).
    void CopyQuadCfgsFrom(const CQuadSet& other);
    // Takes a configuration read from the database for its level.
    void SetQuadCfg(int level, std::unique_ptr<CQuadCfg> pCfg);

    using CCfgSet::MarkLevelAsDirty;
    // Writes the set's row and the level's configuration in place of the one stored, in one
    // transaction; TRUE when written. Save (CCfgSet) writes the row and every level.
    using CCfgSet::SaveLevel;

protected:
    // Rewrites the rows of the level (0: of every level the set holds).
    void SaveContents(int level) override;

private:
    void WriteLevel(int level);

    std::map<int, std::unique_ptr<CQuadCfg>> m_cfgs;
};
