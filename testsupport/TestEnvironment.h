// Shared set-up of every test executable: a private, per-process world for each run.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The folder private to this test process (removed when the process ends).
const std::filesystem::path& ProcessDir();

// A fresh, empty folder for one test; removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Sets QT_QPA_PLATFORM=offscreen, points the per-user configuration, data and registry
// stores and ODBCINI at ProcessDir(); called by the shared test main before any test.
void SetUpProcessEnvironment();

// The test programs' GL drawing runs on the drawing thread itself (benchmarks keep Mesa's own
// threads, whose time they count).
void DrawOnCallingThread();

// Points ODBCSYSINI at a copy of the system's ODBC driver list in dir with the drivers' own
// communication and debug logs off (nothing changes when there is no list to copy).
void UseQuietOdbcDrivers(const std::filesystem::path& dir);

}  // namespace testsupport
