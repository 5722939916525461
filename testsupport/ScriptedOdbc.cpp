/*
 * Defines SQLSetConnectAttr and SQLExecDirect in the test program, so that its calls arrive here
 * first. Each looks at a global that ScriptedOdbc sets, then fails, calls the hook or passes the
 * call on. The globals belong to the whole process and the destructor clears them, so two live
 * objects would undo each other's settings.
 */
#include "ScriptedOdbc.h"

#include <sql.h>
#include <sqlext.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

bool g_failBeginTransaction = false;
std::function<void()> g_raiseOnStatement;

template <class F>
F Real(const char* name)
{
    // RTLD_NEXT looks past the object this code is in; a plain lookup could find the definitions
    // below, which would then call themselves without end.
    void* real = dlsym(RTLD_NEXT, name);
    if (real == nullptr)
        throw std::runtime_error(std::string("no ODBC function ") + name);
    return reinterpret_cast<F>(real);
}

}  // namespace

extern "C" SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC hdbc, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length)
{
    static const auto real = Real<decltype(&SQLSetConnectAttr)>("SQLSetConnectAttr");
    if (g_failBeginTransaction && attribute == SQL_ATTR_AUTOCOMMIT &&
        reinterpret_cast<SQLULEN>(value) == SQL_AUTOCOMMIT_OFF)
        return SQL_ERROR;
    return real(hdbc, attribute, value, length);
}

extern "C" SQLRETURN SQL_API SQLExecDirect(SQLHSTMT hstmt, SQLCHAR* text, SQLINTEGER length)
{
    static const auto real = Real<decltype(&SQLExecDirect)>("SQLExecDirect");
    if (g_raiseOnStatement) {
        // Emptied before the call, because a raise that throws never comes back here: the
        // statement after it runs normally.
        const std::function<void()> raise = std::exchange(g_raiseOnStatement, nullptr);
        raise();
    }
    return real(hstmt, text, length);
}

namespace testsupport {

ScriptedOdbc::ScriptedOdbc() = default;

ScriptedOdbc::~ScriptedOdbc()
{
    g_failBeginTransaction = false;
    g_raiseOnStatement = nullptr;
}

void ScriptedOdbc::FailBeginTransaction()
{
    g_failBeginTransaction = true;
}

void ScriptedOdbc::RaiseOnNextStatement(std::function<void()> raise)
{
    g_raiseOnStatement = std::move(raise);
}

}  // namespace testsupport
