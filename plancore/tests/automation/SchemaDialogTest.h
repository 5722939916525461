// The fixture of the library's dialog tests: the program's templates and strings joined, an
// application on a database of the schema prepared by the test, fresh preferences and
// inches; everything undone and the tables emptied after.
#pragma once

#include "AppOptions.h"
#include "Preference.h"

#include "AppLogon.h"
#include "SchemaDatabase.h"

#include "afxwin.h"
#include "win32/Module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SchemaDialogTest : public ::testing::Test {
protected:
    void Open(const std::string& prepare)
    {
        m_programResources = GetModuleHandle("oxel.DLL");
        ASSERT_NE(m_programResources, nullptr);
        AfxAddResourceModule(m_programResources, m_programResources);
        m_app = testsupport::OpenSchemaApp<testsupport::TestApp>(prepare, m_map);
        CPreference::Cleanup();
        CPreference::Initialize();
        CAppOptions::SetMeasureToMetric(FALSE);
    }
    void TearDown() override
    {
        CAppOptions::SetMeasureToMetric(FALSE);
        CPreference::Cleanup();
        m_app.reset();
        testsupport::LogOff();
        testsupport::EmptySchemaTables();
        if (m_programResources)
            AfxRemoveResourceModule(m_programResources, m_programResources);
    }

    static std::string Query(const std::string& sql) { return testsupport::SchemaDatabase().QueryValue(sql); }
    static void Execute(const std::string& sql) { testsupport::SchemaDatabase().Execute(sql); }
    // The text of a dialog's control.
    static std::string ItemText(CWnd& dlg, int id)
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return static_cast<LPCTSTR>(text);
    }

    HINSTANCE m_programResources = nullptr;
    std::unique_ptr<testsupport::TestApp> m_app;
    CSchemaMapping m_map;
};
