// CForecastItem: one forecast line of the forecast dialog: the field to forecast, the field
// it is based on and the percentage up or down. The dialog makes the lines, the plan document
// keeps them and the master assortment grid applies and deletes them.
#pragma once

#include "afx.h"

class CForecastItem {
public:
    void SetFieldId(WORD fieldId) { m_nFieldId = fieldId; }
    void SetBaseFieldId(WORD fieldId) { m_nBaseFieldId = fieldId; }
    // The entered percentage / 100, never negative.
    void SetPercent(double fraction) { m_dPercent = fraction; }
    // 1 an increase, 0 a decrease.
    void SetIncrease(int increase) { m_bIncrease = increase; }

    // The forecast of a base value: base x (1 + percent) up, base - base x percent down.
    double Apply(double base) const { return m_bIncrease ? base * (1 + m_dPercent) : base - base * m_dPercent; }

    WORD m_nFieldId = 0;
    WORD m_nBaseFieldId = 0;
    double m_dPercent = 0.0;
    int m_bIncrease = 1;
};
