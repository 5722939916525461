/*
 * Holds one quadrant configuration per level in a map and stores them as rows of
 * tsyapp.cfg_quad_cfgs. Asking for a level creates its configuration when none is held, so
 * editing, copying and saving all work on objects the set owns. A save passes through SaveContents
 * to WriteLevel, which replaces a level's row by a delete and an insert within the base class's
 * transaction.
 */
#include "QuadSet.h"

#include "SqlLiteral.h"

#include "afxdb.h"

namespace {
// Quadrant 1 (upper right) green, 2 (upper left) yellow, 3 (lower left) red, 4 (lower right)
// blue.
constexpr COLORREF kDefaultQuadColours[4] = {RGB(0, 255, 0), RGB(255, 255, 0), RGB(255, 0, 0), RGB(0, 128, 255)};
}  // namespace

CQuadCfg::CQuadCfg()
{
    for (int i = 0; i < 4; ++i)
        m_colours[i] = kDefaultQuadColours[i];
}

COLORREF CQuadCfg::GetQuadColor(int index) const { return index >= 0 && index < 4 ? m_colours[index] : RGB(0, 0, 0); }

void CQuadCfg::SetQuadColor(int index, COLORREF colour)
{
    if (index >= 0 && index < 4)
        m_colours[index] = colour;
}

IMPLEMENT_DYNAMIC(CQuadSet, CCfgSet)

CQuadSet::CQuadSet(long id, const CString& name, CFGMGR_TYPES type) : CCfgSet(id, name, type) {}

CQuadSet::CQuadSet(const CQuadSet& other) : CCfgSet(other)
{
    // The map owns its configurations through unique_ptr, so each one is cloned; editing the copy
    // does not touch the original.
    for (const auto& [level, pCfg] : other.m_cfgs)
        m_cfgs[level] = std::make_unique<CQuadCfg>(*pCfg);
}

CQuadSet::~CQuadSet() = default;

BOOL CQuadSet::GetQuadCfg(HL_TYPE level, CQuadCfg*& pCfg)
{
    // operator[] adds an empty entry for an unknown level, so held must be read before it is
    // filled. From then on the level appears in GetLevels and is written by a full save;
    // HasQuadCfg asks without adding.
    std::unique_ptr<CQuadCfg>& pHeld = m_cfgs[level];
    const BOOL held = pHeld != nullptr;
    if (!pHeld)
        pHeld = std::make_unique<CQuadCfg>();
    pCfg = pHeld.get();
    return held;
}

void CQuadSet::GetLevels(CDWordArray& levels) const
{
    levels.RemoveAll();
    for (const auto& entry : m_cfgs)
        levels.Add(static_cast<DWORD>(entry.first));
}

void CQuadSet::CopyQuadCfgsFrom(const CQuadSet& other)
{
    // Without this test the clear below would destroy the very configurations to be copied.
    if (&other == this)
        return;
    // Pointers handed out earlier by GetQuadCfg end here.
    m_cfgs.clear();
    for (const auto& [level, pCfg] : other.m_cfgs)
        m_cfgs[level] = std::make_unique<CQuadCfg>(*pCfg);
}

void CQuadSet::SetQuadCfg(int level, std::unique_ptr<CQuadCfg> pCfg) { m_cfgs[level] = std::move(pCfg); }

void CQuadSet::WriteLevel(int level)
{
    CDatabase* pDb = GetDatabase();
    CQuadCfg* pCfg = nullptr;
    GetQuadCfg(static_cast<HL_TYPE>(level), pCfg);
    auto number = [](long value) { return CSqlLiteral::Number(value); };
    pDb->ExecuteSQL("DELETE FROM tsyapp.cfg_quad_cfgs WHERE cfg_set_id = " + number(GetId()) +
                    " AND level_id = " + number(level));
    // Colours are stored as the COLORREF's number: the default green RGB(0, 255, 0) becomes 65280,
    // the default red 255.
    pDb->ExecuteSQL(
        "INSERT INTO tsyapp.cfg_quad_cfgs (cfg_set_id, level_id, horz_field_id, horz_custom_id, vert_field_id, "
        "vert_custom_id, diam_field_id, diam_custom_id, sales_field_id, quad1_color, quad2_color, quad3_color, "
        "quad4_color, graph_title, horz_title, vert_title) VALUES (" +
        number(GetId()) + ", " + number(level) + ", " + number(pCfg->GetHorizFieldId()) + ", " +
        number(pCfg->GetHorizCustomId()) + ", " + number(pCfg->GetVertFieldId()) + ", " +
        number(pCfg->GetVertCustomId()) + ", " + number(pCfg->GetDiamFieldId()) + ", " +
        number(pCfg->GetDiamCustomId()) + ", " + number(pCfg->GetSalesFieldId()) + ", " +
        number(static_cast<long>(pCfg->GetQuadColor(0))) + ", " + number(static_cast<long>(pCfg->GetQuadColor(1))) +
        ", " + number(static_cast<long>(pCfg->GetQuadColor(2))) + ", " +
        number(static_cast<long>(pCfg->GetQuadColor(3))) + ", " + CSqlLiteral::Text(pCfg->GetGraphTitle()) + ", " +
        CSqlLiteral::Text(pCfg->GetHorizAxisTitle()) + ", " + CSqlLiteral::Text(pCfg->GetVertAxisTitle()) + ")");
}

void CQuadSet::SaveContents(int level)
{
    if (level != 0) {
        WriteLevel(level);
        return;
    }
    for (const auto& entry : m_cfgs)
        WriteLevel(entry.first);
}
