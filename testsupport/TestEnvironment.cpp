#include "TestEnvironment.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

struct ProcessFolder {
    fs::path path;
    ProcessFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "oxel-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~ProcessFolder()
    {
        std::error_code ec;
        if (!std::getenv("OXEL_KEEP_TEST_FILES"))
            fs::remove_all(path, ec);
    }
};

ProcessFolder& folder()
{
    static ProcessFolder f;
    return f;
}

}  // namespace

const fs::path& ProcessDir() { return folder().path; }

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    m_path = ProcessDir() / ("t" + std::to_string(++counter));
    fs::create_directories(m_path);
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void SetUpProcessEnvironment()
{
    const fs::path& dir = ProcessDir();
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "data");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("OXEL_REGISTRY_DIR", (dir / "config" / "registry").c_str(), 1);
    // A test suite that needs the database writes its own data source here.
    setenv("ODBCINI", (dir / "odbc.ini").c_str(), 1);
    UseQuietOdbcDrivers(dir / "odbcsys");
}

void UseQuietOdbcDrivers(const fs::path& dir)
{
    // The system's driver list with the drivers' own logs off: Debian registers psqlODBC
    // with CommLog=1, which leaves a log file in /tmp for every test process.
    const char* sysIni = std::getenv("ODBCSYSINI");
    fs::path source = fs::path(sysIni && *sysIni ? sysIni : "/etc") / "odbcinst.ini";
    std::ifstream in(source);
    if (!in)
        return;
    fs::create_directories(dir);
    std::ofstream out(dir / "odbcinst.ini");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("CommLog", 0) == 0 || line.rfind("Debug", 0) == 0)
            line = line.substr(0, line.find('=')) + "=0";
        out << line << "\n";
    }
    out.close();
    if (out)
        setenv("ODBCSYSINI", dir.c_str(), 1);
}

void DrawOnCallingThread()
{
    // Mesa's software rasteriser keeps a thread per core alive to the end otherwise: tests run
    // many processes side by side, and the leak check at exit, which stops and scans every
    // thread, has crashed while walking that many.
    setenv("LP_NUM_THREADS", "0", 0);
}

}  // namespace testsupport
