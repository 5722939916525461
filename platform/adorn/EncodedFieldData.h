// EncodedFieldData: one encoded field run of a header/footer or pane text: "$#" + field name
// + "#$", filled with the printed object's value when the text is printed.
#pragma once

#include "afx.h"

class EncodedFieldData : public CObject {
public:
    EncodedFieldData() = default;
    EncodedFieldData(const EncodedFieldData& other) : CObject() { Copy(&other); }
    ~EncodedFieldData() override = default;

    // Takes all five members of the other record.
    void Copy(const EncodedFieldData* pOther);
    EncodedFieldData& operator=(const EncodedFieldData& other);

    CString m_strEncoded;   // the whole run, "$#" + field name + "#$"
    int m_nFieldId = -999;  // the field the run stands for; -999 none
    int m_nStart = -1;      // index of the run's first "$" in the text
    int m_nEnd = -1;        // index of the run's last "$"
    int m_bFound = 0;       // 1 when the last recalculation found the run
};
