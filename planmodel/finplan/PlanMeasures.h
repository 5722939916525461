// The six measures of a plan's fact cells in each of their versions, as field ids, and the
// version's percentage and ratio fields where it has them.
#pragma once

#include "core/Types.h"

class CCubeCell;

namespace PlanMeasures {

constexpr int kCount = 6;

constexpr WORD Working[kCount] = {25226, 25227, 25229, 25235, 25238, 25262};
constexpr WORD Stored[kCount] = {15204, 15205, 15206, 25272, 25273, 25274};
constexpr WORD TopDownMerch[kCount] = {15185, 15186, 15187, 25236, 25239, 25263};
constexpr WORD TopDownLocation[kCount] = {25304, 25305, 25306, 25314, 25316, 25329};
constexpr WORD BottomUpMerch[kCount] = {15207, 15208, 15209, 25237, 25240, 25264};
constexpr WORD BottomUpLocation[kCount] = {25308, 25309, 25310, 25315, 25317, 25330};
constexpr WORD History[kCount] = {19133, 29177, 19171, 19200, 19201, 19127};

// Working space and the history space it is seeded from.
constexpr WORD WorkingSpace = 25252;
constexpr WORD HistorySpace = 19202;
// Copies of stored measures 1 and 3.
constexpr WORD StoredCopy1 = 15133;
constexpr WORD StoredCopy3 = 15171;

constexpr WORD TopDownMerchPercent = 25233, TopDownMerchRatio = 25253;
constexpr WORD TopDownLocationPercent = 25312, TopDownLocationRatio = 25324;
constexpr WORD BottomUpMerchPercent = 25234, BottomUpMerchRatio = 25254, BottomUpMerchExtra = 25231;
constexpr WORD BottomUpLocationPercent = 25313, BottomUpLocationRatio = 25325;

// Days of a row's period.
constexpr WORD DaysInPeriod = 15111;

// The cell's value of the field as a number; missing when it has none (or no cell).
double Number(const CCubeCell* pCell, WORD field, double missing = 0);

}  // namespace PlanMeasures
