// CTrackCell: the tracking copy of a cell that a change request keeps of its new and of its
// old values. It answers only from rows of its own (blank copies of the source's rows, rows
// for the entities of the source's linked cells, rows made on demand for further fields) and
// from its physical object; it never asks the source, its links or its ancestors, and takes no
// part in their links, parents or saving. It owns its rows.
#pragma once

#include "LocationCell.h"

class CTrackCell : public CLocationCell {
    DECLARE_DYNCREATE(CTrackCell)
public:
    CTrackCell();
    explicit CTrackCell(const CCubeCell* pSource);
    ~CTrackCell() override;
    CTrackCell(const CTrackCell&) = delete;
    CTrackCell& operator=(const CTrackCell&) = delete;

    // 1 when one of its rows holds the field (a stored, calculated or other column), or its
    // physical object gave the value.
    BOOL GetValue(WORD appField, CDV* pValue, int lookup = 0, HL_TYPE level = HL_NONE,
                  CSectionContext* pEditor = nullptr, CSectionContext* pGrid = nullptr,
                  CSectionContext* pLayout = nullptr) const override;
    BOOL GetNumberValue(WORD appField, double& number) const override { return NumberThroughGetValue(appField, number); }
    DWORD GetPrimaryEntity() const override { return m_dwPrimaryEntity; }
    // Writes the value into the row holding the field, or a row made for it; 0 for a field
    // the schema map does not know.
    BOOL SetValue(WORD appField, CDV* pValue) override;
    // Takes copies of the other's rows and track rows and of its physical object (and, when
    // made by the default constructor, its entities).
    void CopyData(const CTrackCell& other);
    using CLocationCell::CopyData;
    // The copy of a cell without a shape makes no physical object when it is refreshed.
    void Refresh() override;
    bool IsShaped() const { return m_bShaped; }

protected:
    int TGetValue(WORD fieldId, WORD appField, CDV* pValue, const CMapField*& pField) const;
    int TSetValue(WORD fieldId, CDV* pValue, CDV* pOld, const CMapField*& pField);
    // The first track row whose definition has the field.
    CData* GetData(WORD fieldId) const;

private:
    void DeleteRows();

    CObList m_trackRows;  // CData*, owned with their definitions
    DWORD m_dwPrimaryEntity = 0;
    bool m_bShaped = true;
};
