// The header/footer sets: COverlaySet, a set of texts printed at six places of a page, per
// hierarchy level, and CSavedOverlayItemInfo, one such text with its font, place and encoded
// field runs. Stored in tsyapp.cfg_overlay_items and tsyapp.cfg_overlay_fields under the set's
// tsyapp.cfg_sets row; CCfgMgr::GetOverlaySet reads a set with its texts.
#pragma once

#include "CfgSet.h"
#include "EncodedFieldData.h"

#include "core/TypedArrays.h"
#include "gdi/GdiTypes.h"

class CCubeCell;
class CData;
class CDataDef;

class CSavedOverlayItemInfo : public CObject {
public:
    // The runs one text can hold.
    enum { kMaxEncodedFields = 25 };
    // The longest text, in characters.
    enum { kMaxTextLength = 250 };

    CSavedOverlayItemInfo() = default;
    CSavedOverlayItemInfo(const CSavedOverlayItemInfo& other);
    CSavedOverlayItemInfo& operator=(const CSavedOverlayItemInfo& other);

    // The runs in use: the first m_nEncodedFields of m_aEncodedFields.
    int GetEncodedFieldCount() const { return m_nEncodedFields; }
    // The text with each field run replaced by the record's value of its field, or, when the
    // record has none, the master record's (a planogram master row read through its data
    // definition); a run neither answers becomes empty. The id is the master record's.
    void FillFieldValues(CString& text, const CCubeCell* pRecord, long id, const CData* pMasterRec,
                         const CDataDef* pDataDef) const;

    // Font: its face, pitch and family, height, italic and underline flags and weight.
    void SetFont(const LOGFONT& font)
    {
        m_strFaceName = font.lfFaceName;
        m_nPitchAndFamily = font.lfPitchAndFamily;
        m_lHeight = font.lfHeight;
        m_bItalic = font.lfItalic;
        m_bUnderline = font.lfUnderline;
        m_lWeight = font.lfWeight;
    }
    CString m_strFaceName;        // at most 31 characters
    BYTE m_nPitchAndFamily = 0;
    LONG m_lHeight = -16;
    BYTE m_bItalic = 0;
    BYTE m_bUnderline = 0;
    LONG m_lWeight = 400;
    // Place on the page: 0 left, 1 centre, 2 right; 0 top, 1 middle, 2 bottom.
    int m_nHorzPlacement = 0;
    int m_nVertPlacement = 0;
    int m_nLevel = 0;             // the hierarchy level the text belongs to
    CString m_strText;
    long m_lLevelRecordId = 0;    // the set's level record of the text; 0 none
    int m_bTextItem = 1;
    // A saved overlay's item: 0 a text placed on the page, 1 a text between two points, 2 an
    // arrow; the arrow's head and thickness; the points as fractions of the root rectangle.
    int m_nKind = 0;
    int m_nArrowhead = 0;
    int m_nLineThickness = 3;
    float m_fX1 = 0, m_fY1 = 0, m_fX2 = 0, m_fY2 = 0;
    COLORREF m_lColor = 0;
    // Justification: 0 left, 1 centre, 2 right across; the layout's code up and down.
    int m_nHorzJust = 0;
    int m_nVertJust = 0;
    int m_bScaleToFit = 0;
    int m_bPrintOnly = 0;
    int m_nEncodedFields = 0;
    EncodedFieldData m_aEncodedFields[kMaxEncodedFields];
};

class COverlaySet : public CCfgSet {
    DECLARE_DYNAMIC(COverlaySet)
public:
    COverlaySet(long id, const CString& name, CFGMGR_TYPES type) : CCfgSet(id, name, type) {}
    // A copy with copies of every text, with its own first reference.
    COverlaySet(const COverlaySet& other);
    COverlaySet& operator=(const COverlaySet&) = delete;
    // Deletes the texts the set's array holds.
    ~COverlaySet() override;

    // The texts of every level (CSavedOverlayItemInfo pointers), owned by the set. An editor
    // may put its own items in; what the array holds when the set goes is deleted.
    CPtrArray m_aItems;

    // The texts of the level, in the set's order (borrowed); their number.
    int GetOverlayCfg(int level, CPtrArray& items) const;
    // Takes a text read from the database (the set owns it).
    // A new set of the type: no texts yet.
    void InitAsDefaultOverlaySet(CFGMGR_TYPES type);
    void AddItem(CSavedOverlayItemInfo* pItem) { m_aItems.Add(pItem); }

protected:
    // Writes the texts of the level (0: of all levels) in place of those stored.
    void SaveContents(int level) override;

private:
    void DeleteItems();
};
