// An instance of the application for the single-instance tests: it runs the guard, says
// "running" on its standard output and ends when its standard input closes. Its message
// boxes are answered at once and written out as "box: <text>".
#include "shell/RivletApp.h"

#include "afxdisp.h"

#include "window/MessageBox.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

class CInstanceApp : public CRivletApp {
public:
    using CRivletApp::CreateInterfaceObj;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    AfxSetMessageBoxHook([](const AFX_MSGBOX_REQUEST& box) {
        std::printf("box: %s\n", box.text.GetString());
        std::fflush(stdout);
        return IDOK;
    });
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    AfxAddResourceModule(strings, strings);
    CoInitialize(nullptr);
    CInstanceApp app;
    app.CreateInterfaceObj();
    std::printf("running %s\n", app.m_dwRotSingleInstance ? "registered" : "unregistered");
    std::fflush(stdout);
    // Serves the bus until its input closes.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            qt.quit();
    });
    qt.exec();
    if (app.m_dwRotSingleInstance)
        RevokeActiveObject(app.m_dwRotSingleInstance, nullptr);
    return 0;
}
