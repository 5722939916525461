// CLocLocCell: the location cell of the location levels 1 to 7. A section (level 7) keeps the
// value each of its tracked fields had before its first change.
#pragma once

#include "LocationCell.h"

#include <map>

class CLocLocCell : public CLocationCell {
    DECLARE_DYNCREATE(CLocLocCell)
public:
    CLocLocCell();
    ~CLocLocCell() override;

    CCubeCell* NewCell() const override { return new CLocLocCell; }
    // A section resets its BPT record (a BPT section's edit) and tracks its fields 100 to 105,
    // 129 and 999 before writing them.
    BOOL SetValue(WORD appField, CDV* pValue) override;
    // Keeps the field's current value, unless it is kept already.
    void TrackChange(WORD field) override;

    // TRUE and the value from before the field's first change, when it has been tracked.
    virtual BOOL GetTrackedValue(WORD appField, CDV*& pValue) const;
    virtual BOOL HasTrackedValues() const;
    virtual void ClearTrackedValues();

private:
    std::map<WORD, CDV*>* m_pTrackedValues;  // by field id; null until the first tracked change
};
