#include "PlanmodelModule.h"

#include "core/String.h"
#include "resources/ResourceTables.h"
#include "window/MessageBox.h"
#include "window/WinApp.h"

namespace {

struct ModuleState {
    HINSTANCE messages = GetModuleHandle("planmodel.DLL");  // whose message table the boxes read
    CString caption;                                        // fixed by the first box of the process
};

ModuleState& State()
{
    static ModuleState state;
    return state;
}

UINT SeverityIcon(DWORD id)
{
    switch (id >> 30) {
    case 1: return MB_ICONINFORMATION;
    case 2: return MB_ICONWARNING;
    case 3: return MB_ICONERROR;
    default: return 0;
    }
}

}  // namespace

int ShowTableMessage(DWORD id)
{
    ModuleState& state = State();
    CString text;
    afxres::MessageTable table;
    if (state.messages != nullptr && afxres::Load(state.messages, MAKEINTRESOURCE(1), table)) {
        if (const std::string* message = table.Find(id))
            text = *message;
    }
    if (state.caption.IsEmpty())
        state.caption = AfxGetAppName();
    return MessageBox(nullptr, text, state.caption, MB_OK | SeverityIcon(id) | MB_TASKMODAL);
}
