// modelserver: the modeling server stand-in, a local automation server. With a journal it
// also notes "Started <process id>" when it starts.
//   modelserver -RegServer      writes its registry entries (the program as local server)
//   modelserver [switches] -Embedding   serves until its last object goes
// Switches (see ModelServer.h): --journal=FILE, --fail=METHOD:TEXT (an underscore in TEXT
// stands for a blank), --hang=METHOD:MS, --exit=METHOD.
#include "ModelServer.h"

#include "window/WinApp.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <sstream>
#include <string>

namespace {

// The value after "name=" of a switch, "" when the word is not that switch.
bool SwitchValue(const std::string& word, const char* name, std::string& value)
{
    const std::string prefix = std::string(name) + "=";
    if (word.compare(0, prefix.size(), prefix) != 0)
        return false;
    value = word.substr(prefix.size());
    return true;
}

void SplitAt(const std::string& value, std::string& first, std::string& second)
{
    const size_t colon = value.find(':');
    first = value.substr(0, colon);
    second = colon == std::string::npos ? std::string() : value.substr(colon + 1);
}

}  // namespace

class CModelServerApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (!AfxOleInit())
            return FALSE;
        std::istringstream words(m_lpCmdLine ? m_lpCmdLine : "");
        std::string word, value;
        bool embedding = false;
        ModelServerOptions& options = ServerOptions();
        while (words >> word) {
            if (word == "-RegServer" || word == "/RegServer")
                return COleObjectFactory::UpdateRegistryAll(TRUE), FALSE;
            if (word == "-Embedding" || word == "/Embedding")
                embedding = true;
            else if (SwitchValue(word, "--journal", value))
                options.journal = value;
            else if (SwitchValue(word, "--fail", value)) {
                SplitAt(value, options.failMethod, options.failText);
                for (char& c : options.failText)
                    c = c == '_' ? ' ' : c;
            }
            else if (SwitchValue(word, "--hang", value)) {
                std::string ms;
                SplitAt(value, options.hangMethod, ms);
                options.hangMs = std::atoi(ms.c_str());
            } else if (SwitchValue(word, "--exit", value))
                options.exitMethod = value;
        }
        if (!embedding)
            return FALSE;
        if (!options.journal.empty())
            std::ofstream(options.journal, std::ios::app) << "Started " << getpid() << "\n";
        AfxOleSetUserCtrl(FALSE);
        return COleObjectFactory::RegisterAll();
    }
    // A server has no main window: it runs until its last object goes.
    int Run() override { return CWinThread::Run(); }
};

CModelServerApp theApp;

int main(int argc, char** argv) { return AfxMain(argc, argv); }
