// The grid layouts of the configuration library: CFieldDef, one column (or row) of a grid,
// and CGridCfg, the field definitions of one hierarchy level in column order with the grid's
// font and its sort keys. Definition 0 is the header and never describes a field.
#pragma once

#include "afx.h"
#include "gdi/GdiTypes.h"

#include "DV.h"

#include <map>
#include <memory>
#include <vector>

class CFieldDef : public CObject {
public:
    CFieldDef() = default;
    CFieldDef(const CFieldDef& other);
    CFieldDef& operator=(const CFieldDef& other);
    ~CFieldDef() override = default;

    WORD GetFieldId() const { return m_wFieldId; }
    void SetFieldId(WORD id) { m_wFieldId = id; }
    const CString& GetFieldName() const { return m_strName; }
    void SetFieldName(const CString& name) { m_strName = name; }
    const CString& GetFieldTitle() const { return m_strTitle; }
    void SetFieldTitle(const CString& title) { m_strTitle = title; }
    // Width in characters.
    int GetFieldWidth() const { return m_nWidth; }
    void SetFieldWidth(int width) { m_nWidth = width; }
    DV_TYPE GetFieldDataType() const { return m_DataType; }
    void SetFieldDataType(DV_TYPE type) { m_DataType = type; }
    FMT_TYPE GetFieldFormat() const { return m_Format; }
    void SetFieldFormat(FMT_TYPE format) { m_Format = format; }
    int GetFieldShow() const { return m_bShow; }
    void SetFieldShow(int bShow) { m_bShow = bShow; }
    // 1: the grid freezes its columns up to this one.
    int GetFreezeField() const { return m_bFreeze; }
    void SetFreezeField(int bFreeze) { m_bFreeze = bFreeze; }
    // 0 none, 1 total, 2 average.
    int GetFieldShowSummary() const { return m_nSummary; }
    void SetFieldShowSummary(int kind) { m_nSummary = kind; }
    // A lookup field's display texts by key, filled by the grids that show it.
    std::map<long, CString>& GetLookupMap() { return m_lookup; }
    const std::map<long, CString>& GetLookupMap() const { return m_lookup; }
    // 1: the grid shows the field's cells read-only.
    int GetReadOnlyField() const { return m_bReadOnly; }
    void SetReadOnlyField(int bReadOnly) { m_bReadOnly = bReadOnly; }

private:
    WORD m_wFieldId = 0;
    CString m_strName;
    CString m_strTitle;
    int m_nWidth = 10;
    DV_TYPE m_DataType = DV_TEXT;
    FMT_TYPE m_Format = FMT_GENERAL;
    int m_bShow = 1;
    int m_bFreeze = 0;
    int m_nSummary = 0;
    std::map<long, CString> m_lookup;
    int m_bReadOnly = 0;
};

class CGridCfg : public CObject {
public:
    // A layout of the level holding only the header definition, in the default grid font.
    CGridCfg(int level, UINT cfgMgrType);
    CGridCfg(const CGridCfg& other);
    CGridCfg& operator=(const CGridCfg&) = delete;
    ~CGridCfg() override;

    int GetLevel() const { return m_nLevel; }
    UINT GetCfgMgrType() const { return m_nCfgMgrType; }
    void SetCfgMgrType(UINT cfgMgrType) { m_nCfgMgrType = cfgMgrType; }

    // Definitions, the header (0) included.
    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    // Definition i, or null past the end.
    CFieldDef* GetFieldDef(int i) const;
    // The definition shown at the position (1 the first shown one after the header); 0 when
    // fewer are shown.
    int GetShownFieldIndex(int position) const;
    // Appends a definition; the layout owns it.
    void AddFieldDef(std::unique_ptr<CFieldDef> pDef);
    // Definitions nFrom..nTo move so that the first lands at nDest (as a grid moves rows);
    // FALSE, nothing moved, for the header or a range outside the definitions.
    BOOL MoveFieldDefs(int nFrom, int nTo, int nDest);

    const LOGFONT& GetFont() const { return m_font; }
    void SetFont(const LOGFONT& font) { m_font = font; }

    // The sort keys (CSortDef, SortDef.h) in priority order, the first key first; the layout
    // owns them: a definition appended to the array belongs to the layout.
    CObArray& GetSortDefs() { return m_sortDefs; }
    const CObArray& GetSortDefs() const { return m_sortDefs; }
    int GetSortCount() const { return static_cast<int>(m_sortDefs.GetSize()); }
    // Deletes every sort key and empties the array.
    void RemoveAllSortDefs();

    // Drops the characters before the first letter (lookup texts carry sort prefixes).
    static void TrimLeftNonAlpha(CString& text);

    // Definition i (not the header) replaced by another; the old one is deleted. FALSE, nothing
    // changed, for the header, an index past the end or no definition.
    BOOL ReplaceFieldDef(int i, std::unique_ptr<CFieldDef> pDef);
    // Replaces the definitions after the header (definition 0 stays first) by these.
    void SetFieldDefs(std::vector<std::unique_ptr<CFieldDef>> defs);

private:
    int m_nLevel;
    UINT m_nCfgMgrType;
    std::vector<std::unique_ptr<CFieldDef>> m_fields;
    LOGFONT m_font;
    CObArray m_sortDefs;  // CSortDef, owned
};
