// CTsyIntApi: the integration library's object behind the custom commands 40000 to 50000 (and
// 41001, 42002) that integrators add to the menus: each id runs the function registered for it.
#pragma once

#include "afx.h"

#include <functional>

class CTsyIntApi {
public:
    // A custom command's function: the command id and the two values of the call; its result.
    using ExternFunc = std::function<int(UINT id, WPARAM wParam, LPARAM lParam)>;

    CTsyIntApi() = default;

    // Registers (or with an empty function removes) the function of a custom command id.
    static void RegisterExternFunc(UINT id, ExternFunc function);
    // Runs the id's function; 0 when none is registered for it.
    int CallExternFunc(UINT id, WPARAM wParam, LPARAM lParam);
};
