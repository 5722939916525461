/*
 * Keeps a grid's column definitions, font and sort keys per level, and lets them be copied, moved
 * and replaced. A CGridSet maps each level to one CGridCfg, which owns its CFieldDef and CSortDef
 * objects. The constructor puts a header at index 0; moving and replacing refuse that index and
 * new definitions are appended, so fields count from 1.
 */
#include "GridCfg.h"

#include "CfgSet.h"
#include "SortDef.h"

#include <cctype>
#include <cstring>

CFieldDef::CFieldDef(const CFieldDef& other) : CObject()
{
    *this = other;
}

// Copying a layout relies on this list through the copy constructor, so a member added to
// CFieldDef must be added here or copies lose it.
CFieldDef& CFieldDef::operator=(const CFieldDef& other)
{
    m_wFieldId = other.m_wFieldId;
    m_strName = other.m_strName;
    m_strTitle = other.m_strTitle;
    m_nWidth = other.m_nWidth;
    m_DataType = other.m_DataType;
    m_Format = other.m_Format;
    m_bShow = other.m_bShow;
    m_bFreeze = other.m_bFreeze;
    m_nSummary = other.m_nSummary;
    m_lookup = other.m_lookup;
    m_bReadOnly = other.m_bReadOnly;
    return *this;
}

CGridCfg::CGridCfg(int level, UINT cfgMgrType) : m_nLevel(level), m_nCfgMgrType(cfgMgrType), m_font{}
{
    m_fields.push_back(std::make_unique<CFieldDef>());
    m_font.lfHeight = -11;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(m_font.lfFaceName, "Sans Serif", LF_FACESIZE - 1);
}

CGridCfg::CGridCfg(const CGridCfg& other)
    : CObject(), m_nLevel(other.m_nLevel), m_nCfgMgrType(other.m_nCfgMgrType), m_font(other.m_font)
{
    for (const auto& pDef : other.m_fields)
        m_fields.push_back(std::make_unique<CFieldDef>(*pDef));
    // Each key is cloned because the destructor deletes them; shared pointers to the same key
    // would be deleted twice.
    for (INT_PTR i = 0; i < other.m_sortDefs.GetSize(); ++i)
        m_sortDefs.Add(new CSortDef(*static_cast<const CSortDef*>(other.m_sortDefs.GetAt(i))));
}

CGridCfg::~CGridCfg()
{
    RemoveAllSortDefs();
}

void CGridCfg::RemoveAllSortDefs()
{
    for (INT_PTR i = 0; i < m_sortDefs.GetSize(); ++i)
        delete m_sortDefs.GetAt(i);
    m_sortDefs.RemoveAll();
}

CFieldDef* CGridCfg::GetFieldDef(int i) const
{
    if (i < 0 || i >= GetFieldCount())
        return nullptr;
    return m_fields[static_cast<size_t>(i)].get();
}

int CGridCfg::GetShownFieldIndex(int position) const
{
    int shown = 0;
    // Hidden fields are not counted: with only field 2 hidden, position 2 gives index 3.
    for (int i = 1; i < GetFieldCount(); ++i)
        if (GetFieldDef(i)->GetFieldShow() && ++shown == position)
            return i;
    return 0;
}

void CGridCfg::AddFieldDef(std::unique_ptr<CFieldDef> pDef)
{
    m_fields.push_back(std::move(pDef));
}

BOOL CGridCfg::MoveFieldDefs(int nFrom, int nTo, int nDest)
{
    const int count = GetFieldCount();
    // The last test keeps the moved block inside the vector. With 6 definitions, moving 1..2 to 3
    // turns H A B C D E into H C D A B E; nDest counts after the removal and may be at most 4.
    if (nFrom < 1 || nTo < nFrom || nTo >= count || nDest < 1 || nDest + (nTo - nFrom) >= count)
        return FALSE;
    std::vector<std::unique_ptr<CFieldDef>> moved;
    for (int i = nFrom; i <= nTo; ++i)
        moved.push_back(std::move(m_fields[static_cast<size_t>(i)]));
    m_fields.erase(m_fields.begin() + nFrom, m_fields.begin() + nTo + 1);
    m_fields.insert(m_fields.begin() + nDest, std::make_move_iterator(moved.begin()),
                    std::make_move_iterator(moved.end()));
    return TRUE;
}

BOOL CGridCfg::ReplaceFieldDef(int i, std::unique_ptr<CFieldDef> pDef)
{
    if (!pDef || i < 1 || i >= GetFieldCount())
        return FALSE;
    m_fields[static_cast<size_t>(i)] = std::move(pDef);
    return TRUE;
}

void CGridCfg::TrimLeftNonAlpha(CString& text)
{
    int i = 0;
    // The text "012 Bond" becomes "Bond", and one with no letter becomes empty. The cast is needed
    // because isalpha is undefined for negative char values.
    while (i < text.GetLength() && !std::isalpha(static_cast<unsigned char>(text[i])))
        ++i;
    if (i > 0)
        text = text.Mid(i);
}

CGridSet::CGridSet(long id, const CString& name, CFGMGR_TYPES type) : CCfgSet(id, name, type) {}

CGridSet::~CGridSet() = default;

BOOL CGridSet::GetGridCfg(int level, CGridCfg*& pCfg) const
{
    auto it = m_layouts.find(level);
    pCfg = it == m_layouts.end() ? nullptr : it->second.get();
    return pCfg != nullptr;
}

void CGridSet::SetGridCfg(std::unique_ptr<CGridCfg> pCfg)
{
    const int level = pCfg->GetLevel();
    // Replaces a layout already held for the level, so pointers GetGridCfg gave out for it must no
    // longer be used.
    m_layouts[level] = std::move(pCfg);
}
