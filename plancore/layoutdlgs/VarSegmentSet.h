// CVarSegmentSet: the rows of one fixture segment set (tsyapp.segmentsets), in segment order.
#pragma once

#include "BaseSet.h"

class CVarSegmentSet : public CBaseSet {
    DECLARE_DYNAMIC(CVarSegmentSet)
public:
    explicit CVarSegmentSet(CLorvantiDb* pDb);
    ~CVarSegmentSet() override;

    // The set to read; sets the filter and the sort with it.
    void SetSetId(long setId);

    int GetOrder() const;
    CString GetName() const { return m_name; }
    float GetWidth() const;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CString m_segment_set_id;
    CString m_segment_order;
    CString m_name;
    CString m_width;
    long m_lParamSetId = 0;
};
