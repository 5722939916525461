// The layout tools' fixture for suites that change the schema map of their database for a
// test: each suite logs on under its own application name, and what a test changed in the
// map is put back at its tear-down.
#pragma once

#include "LayoutTools.h"

#include "managers/IEGridWnd.h"

#include "CommandHistory.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace layouttools {

class MapChangingTools : public LayoutTools {
protected:
    // The suite's own application name: the logon kept under it is that suite's database.
    virtual const char* AppName() const = 0;
    void SetUp() override
    {
        CIEGridWnd::RegisterClass();
        OpenApp(*s_sample, AppName(), "ADMIN pw 1 1 dsn u p");
    }
    void TearDown() override
    {
        LayoutTools::TearDown();
        for (const std::string& statement : m_restore)
            s_sample->Execute(statement);
    }
    // Sets columns of the map fields, the statement putting them back at tear-down, and logs
    // on again so that the application reads the changed map.
    void ChangeMap(const std::string& set, const std::string& restore, const std::string& fields)
    {
        m_restore.push_back("UPDATE tsyapp.map_fields SET " + restore + " WHERE field_id IN (" + fields + ")");
        s_sample->Execute("UPDATE tsyapp.map_fields SET " + set + " WHERE field_id IN (" + fields + ")");
        CloseApp();
        OpenApp(*s_sample, AppName(), "ADMIN pw 1 1 dsn u p");
    }
    // A statement run now and its undoing at tear-down.
    void ChangeData(const std::string& statement, const std::string& restore)
    {
        m_restore.push_back(restore);
        s_sample->Execute(statement);
    }
    std::vector<std::string> m_restore;

    // The commands to undo, newest first, each with its units' names.
    std::vector<std::string> UndoNames()
    {
        std::vector<std::string> names;
        CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
        for (POSITION at = pHistory->FindIndex(pHistory->GetUndoPosition()); at;) {
            auto* pCommand = static_cast<CUserCommand*>(pHistory->GetNext(at));
            std::string text = pCommand->GetName().GetString();
            for (POSITION pos = pCommand->GetHeadPosition(); pos;)
                text += std::string("/") + static_cast<CUnitCommandItem*>(pCommand->GetNext(pos))->GetName().GetString();
            names.push_back(text);
        }
        return names;
    }
    // Opens the cereal planogram with its products given a field of application number 90
    // and the second product marked as coming from the drawing (field 90 is 3); the first
    // and the second products selected. The view, or null; the products in order.
    CLayout* OpenWithADrawingProductSelected(std::vector<const VObject*>& products)
    {
        ChangeMap("app_id = 90", "app_id = 0",
                  "SELECT field_id FROM tsyapp.map_fields WHERE table_no = 20 AND column_name = 'asst_match'");
        CLayout* pView = OpenGdi(layouttest::kCereal);
        if (!pView)
            return nullptr;
        products = ObjectsAt(*pView, HL_PRODUCT);
        if (products.size() < 2)
            return nullptr;
        SetNumber(products[1]->Cell(), 90, 3);
        Click(*pView, PointOf(*pView, products[0]));
        Click(*pView, PointOf(*pView, products[1]), MK_CONTROL);
        return Selection(*pView).size() == 2 ? pView : nullptr;
    }
    // A number of the cell's own (not written to the database).
    static void SetNumber(const CCubeCell* pCell, int app, long value)
    {
        CDV dv(DV_LONG);
        dv.SetNum(value);
        // SetValue refuses a value the cell holds already.
        if (!const_cast<CCubeCell*>(pCell)->SetValue(
                CFieldIdConv::AppField2MapField(static_cast<WORD>(app), pCell->GetHierarchyLevel(), ENTITY_LOCATION), &dv))
            ASSERT_EQ(Number(pCell, app), value) << "field " << app;
    }
    // A row of the level's table of the entity on the cell, holding the numbers of the field
    // ids; the test keeps it, as a cube keeps its cells' rows.
    void AddRow(const CCubeCell* pCell, HL_TYPE level, DWORD entity,
                std::initializer_list<std::pair<WORD, long>> numbers)
    {
        m_definitions.push_back(std::make_unique<CDataDef>(m_app->GetLorvantiDb(), level, entity));
        m_rows.emplace_back(m_definitions.back()->NewData());
        CData* pRow = m_rows.back().get();
        for (const auto& [field, number] : numbers) {
            CDV value(DV_LONG);
            value.SetNum(number);
            pRow->SetValue(field, &value, nullptr, 1);
        }
        auto* pTarget = const_cast<CCubeCell*>(pCell);
        pTarget->AddEntity(entity);
        pTarget->AddData(pRow);
    }
    static long Number(const CCubeCell* pCell, int app)
    {
        return pCell->GetLongValue(CFieldIdConv::AppField2MapField(static_cast<WORD>(app), pCell->GetHierarchyLevel(),
                                                                   ENTITY_LOCATION));
    }
    // Destroyed after the application closed (members outlive TearDown): the definitions
    // after their rows.
    std::vector<std::unique_ptr<CDataDef>> m_definitions;
    std::vector<std::unique_ptr<CData>> m_rows;
};

}  // namespace layouttools
