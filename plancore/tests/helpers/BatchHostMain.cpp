// A batch host for the tests, as an outside scheduler runs maintenance jobs: the application
// with its templates and a main frame on a data source, which finds RunBatchMaintenance by its
// plain name and runs the job of each request id it is given. Its message boxes are answered
// at once and written out as "box: <text>".
//   batchhost DSN USER PASSWORD "LOGON" REQUEST...
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "PlanmodelModule.h"

#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "SchemaMapping.h"

#include "afxdisp.h"

#include "window/MessageBox.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

class CBatchHostApp : public CRivletApp {
public:
    CBatchHostApp()
    {
        __InitPlanmodelDll();
        CreateTemplates();
    }
};

using RunBatch = void (*)(std::int32_t);

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: batchhost DSN USER PASSWORD LOGON REQUEST...\n");
        return 2;
    }
    QApplication qt(argc, argv);
    AfxSetMessageBoxHook([](const AFX_MSGBOX_REQUEST& box) {
        std::printf("box: %s\n", box.text.GetString());
        std::fflush(stdout);
        return IDOK;
    });
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    AfxAddResourceModule(strings, strings);
    CoInitialize(nullptr);
    CTsyLogon::InitUserInfo(argv[4]);
    CLorvantiDb::SetLogon(argv[1], argv[2], argv[3]);
    auto run = reinterpret_cast<RunBatch>(dlsym(RTLD_DEFAULT, "RunBatchMaintenance"));
    if (!run) {
        std::fprintf(stderr, "RunBatchMaintenance is not exported\n");
        return 3;
    }
    int status = 0;
    {
        CBatchHostApp app;
        CSchemaMapping map;
        CLorvantiDb* pDb = app.GetLorvantiDb();
        if (!pDb || !pDb->IsOpen())
            return 4;
        map.Load(pDb);
        pDb->SetMap(&map);
        auto* pMain = new CMainFrame;
        if (!pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)))
            return 5;
        app.m_pMainWnd = pMain;
        for (int i = 5; i < argc; ++i) {
            run(static_cast<std::int32_t>(std::atol(argv[i])));
            std::printf("ran %s\n", argv[i]);
            std::fflush(stdout);
        }
        pMain->DestroyWindow();
        app.m_pMainWnd = nullptr;
        pDb->SetMap(nullptr);
    }
    return status;
}
