// CPlaneCfg: a view configuration that also marks the fields whose total, minimum, maximum or
// average the summary rows of a plane view show.
#pragma once

#include "ViewCfg.h"

class CPlaneCfg : public CViewCfg {
    DECLARE_SERIAL(CPlaneCfg)
public:
    CPlaneCfg();
    // The view configuration part only; the summary marks start empty.
    CPlaneCfg(const CPlaneCfg& other);
    // Left as it is: nothing assigns plane configurations.
    CPlaneCfg& operator=(const CPlaneCfg&) { return *this; }
    // Never equal: nothing compares plane configurations.
    bool operator==(const CPlaneCfg&) const { return false; }

    // The view configuration part, then the totals, minimums, maximums and averages, each as
    // a count and (field id, flag) pairs.
    void Serialize(CArchive& ar) override;
    BOOL ClearFields() override;

    // Each adds the field to the field set too; the number is not used; always 1.
    BOOL SetTotal(WORD fieldId, int unused);
    BOOL SetMin(WORD fieldId, int unused);
    BOOL SetMax(WORD fieldId, int unused);
    BOOL SetAvg(WORD fieldId, int unused);
    BOOL HasTotal(WORD fieldId) const { return Has(m_totals, fieldId); }
    BOOL HasMin(WORD fieldId) const { return Has(m_minimums, fieldId); }
    BOOL HasMax(WORD fieldId) const { return Has(m_maximums, fieldId); }
    BOOL HasAvg(WORD fieldId) const { return Has(m_averages, fieldId); }

private:
    BOOL Mark(CMapWordToPtr& map, WORD fieldId);
    static BOOL Has(const CMapWordToPtr& map, WORD fieldId);

    CMapWordToPtr m_totals;
    CMapWordToPtr m_minimums;
    CMapWordToPtr m_maximums;
    CMapWordToPtr m_averages;
};
