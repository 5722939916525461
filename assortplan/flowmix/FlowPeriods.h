// The plan's periods as the flow and mix dialogs of one SKU show them: one read of the period
// lookup for the plan's period ids (by year, then period number), each period's parts, its
// number of days and its two texts; and the display format of a numeric cell.
#pragma once

#include "afx.h"

#include <vector>

class CAssortmentDoc;
class CLorvantiDb;

namespace flowmix {

struct FlowPeriod {
    long id = 0;
    CString year;     // whole number
    CString number;   // whole number, two digits at least
    CString name;
    CString label;
    int days = 0;
};

// The plan's periods, read once; none for a plan without periods. A cursor the database
// refuses shows the driver's text and gives none.
std::vector<FlowPeriod> ReadPlanPeriods(CAssortmentDoc* pDoc, CLorvantiDb* pDb);

// "2026 - 01 - Week 1 2026( W1 )": the sales and flow dialogs' text.
CString SpacedPeriodText(const FlowPeriod& period);
// "2026-01-Week 1 2026(W1)" cut to 29 characters: the colour mix dialog's text.
CString CompactPeriodText(const FlowPeriod& period);

// The days of a period from its start to its end: the whole days plus one, and one more when
// the rest is 12 hours or more.
int PeriodDays(const COleDateTime& start, const COleDateTime& end);

// The display format of a numeric cell: the currency symbol first for the currency format
// types (a blank after the pound sign), "%1.<d>f" for 0 to 9 decimals ("%1.3f" otherwise), a
// percent sign for the percent types.
CString GetDisplayFormat(int decimals, int formatType, const CString& currencySymbol);
CString GetDisplayFormat(int decimals, int formatType);

}  // namespace flowmix
