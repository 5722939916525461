// Scripted ODBC failures for the tests: while a ScriptedOdbc lives, the calls it was told to
// fail fail, the way a lost connection or an exhausted server would make them; every other call
// goes to unixODBC unchanged. A test program that uses it answers SQLSetConnectAttr and
// SQLExecDirect itself and passes them on to the driver manager.
#pragma once

#include <functional>

namespace testsupport {

class ScriptedOdbc {
public:
    ScriptedOdbc();
    ~ScriptedOdbc();
    ScriptedOdbc(const ScriptedOdbc&) = delete;
    ScriptedOdbc& operator=(const ScriptedOdbc&) = delete;

    // Turning auto-commit off (BeginTrans) answers SQL_ERROR, every time.
    void FailBeginTransaction();
    // The next statement run with SQLExecDirect calls raise instead of running; raise throws.
    void RaiseOnNextStatement(std::function<void()> raise);
};

}  // namespace testsupport
