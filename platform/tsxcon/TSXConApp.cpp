// The connection-sharing server program. "-Embedding": started for automation, it ends with
// its last document. "-RegServer" / "-UnregServer": writes or removes its registry entries.
// "-WebLaunch": the program was started from the web.
#include "TSXConDocument.h"

#include "window/WinApp.h"

#include <string>

class CTSXConApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (!AfxOleInit())
            return FALSE;
        bool embedded = false;
        for (const std::string& option : Options()) {
            if (option == "-RegServer" || option == "/RegServer")
                return Register(TRUE);
            if (option == "-UnregServer" || option == "/UnregServer")
                return Register(FALSE);
            if (option == "-Embedding" || option == "/Embedding")
                embedded = true;
            if (option == "-WebLaunch" || option == "/WebLaunch")
                CTSXConDocument::s_bWebLaunch = TRUE;
        }
        // Started by hand it serves until it is ended; started for automation, until its
        // last document goes.
        AfxOleSetUserCtrl(embedded ? FALSE : TRUE);
        return COleObjectFactory::RegisterAll();
    }
    // The server has no window: it runs until told to quit.
    int Run() override { return CWinThread::Run(); }
    int ExitInstance() override
    {
        COleObjectFactory::RevokeAll();
        return CWinApp::ExitInstance();
    }

private:
    std::vector<std::string> Options() const
    {
        std::vector<std::string> options;
        std::string line = m_lpCmdLine ? m_lpCmdLine : "";
        std::size_t start = 0;
        while (start < line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos)
                end = line.size();
            if (end > start)
                options.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        return options;
    }

    // The registry entries only; the program does not run.
    BOOL Register(BOOL bRegister)
    {
        COleObjectFactory::UpdateRegistryAll(bRegister);
        return FALSE;
    }
};

CTSXConApp theApp;

int main(int argc, char** argv) { return AfxMain(argc, argv); }
