// What the money-plan library's entry points received: the test program exports them
// ("OnMessage", "OnMLPLayoutMessage"), so the application finds them in the process.
#pragma once

#include "afxwin.h"

#include <vector>

class CCubeCell;

namespace moneyplantest {

struct MoneyPlanCall {
    UINT command;
    int flag;
    const CCubeCell* pCell;
    CView* pLayoutView;
};
inline std::vector<MoneyPlanCall> g_moneyPlanCalls;

}  // namespace moneyplantest
