// Cells over rows read from a database of their own that holds the system's schema: row
// definitions by level and entity, and rows read from the real tables as a cursor fills them.
#pragma once

#include "CubeCell.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "SchemaFixture.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A cell of one primary entity linking to cells of the link entities, as every cell class
// declares its entities.
class EntityCell : public CCubeCell {
public:
    EntityCell(DWORD primary, DWORD links, DWORD entities = 0) : m_dwPrimary(primary)
    {
        AddEntity(primary | entities);
        AddLinkEntity(links);
    }
    DWORD GetPrimaryEntity() const override { return m_dwPrimary; }
    CCubeCell* NewCell() const override { return new EntityCell(m_dwPrimary, GetLinkEntities(), GetEntities()); }

private:
    DWORD m_dwPrimary;
};

class CellFixture : public SchemaFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(); }
    static void TearDownTestSuite() { CloseDatabase(); }
    // The definitions go first: they hold the connection.
    static void CloseDatabase()
    {
        s_definitions.clear();
        SchemaFixture::CloseDatabase();
    }

    void TearDown() override
    {
        for (CData* pData : m_rows)
            delete pData;
        m_rows.clear();
    }

    // The field id of a table's column.
    static WORD Column(int level, DWORD entity, const char* column)
    {
        CDataDef* pDef = Definition(level, entity);
        for (WORD id : pDef->GetFieldIds()) {
            if (pDef->GetMapField(id)->GetField().CompareNoCase(column) == 0)
                return id;
        }
        ADD_FAILURE() << "no column " << column << " at level " << level;
        return 0;
    }
    // The field id of a column of a table given by its number.
    static WORD TableColumn(int tableNo, const char* column)
    {
        CDataDef def(s_db.get(), tableNo);
        for (WORD id : def.GetFieldIds()) {
            if (def.GetMapField(id)->GetField().CompareNoCase(column) == 0)
                return id;
        }
        ADD_FAILURE() << "no column " << column << " in table " << tableNo;
        return 0;
    }
    // The row definition of a level and entity (one per suite).
    static CDataDef* Definition(int level, DWORD entity)
    {
        auto& def = s_definitions[{level, entity}];
        if (!def)
            def = std::make_unique<CDataDef>(s_db.get(), static_cast<HL_TYPE>(level), entity);
        return def.get();
    }

    // A row of the level and entity read from its table where the condition holds, as loading
    // reads it (unchanged, every value as stored); owned by the test.
    CData* Read(int level, DWORD entity, const std::string& where)
    {
        CDataDef* pDef = Definition(level, entity);
        CMapTable* pTable = nullptr;
        EXPECT_TRUE(s_map->GetTable(pDef->GetMapField(pDef->GetFieldIds().front())->GetTable(), pTable));
        CString sql;
        sql.Format("SELECT * FROM %s WHERE %s", static_cast<LPCTSTR>(pTable->GetStoredName()), where.c_str());
        CRecordset set(s_db.get());
        set.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        EXPECT_FALSE(set.IsEOF()) << sql;
        CData* pData = pDef->NewData();
        pData->TrackChanges(FALSE);
        for (WORD id : pDef->GetFieldIds()) {
            const CMapField* pField = pDef->GetMapField(id);
            if (pField->GetColumnType() == TSX_CALCULATED || pField->GetField().IsEmpty())
                continue;
            CDBVariant variant;
            CString text;
            set.GetFieldValue(pField->GetField(), text);
            CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
            value.SetString(text);
            pData->SetValue(id, &value, nullptr, 1);
        }
        pData->TrackChanges(TRUE);
        set.Close();
        m_rows.push_back(pData);
        return pData;
    }
    // A new blank row of the level and entity with default values, marked new; owned by the test.
    CData* NewRow(int level, DWORD entity)
    {
        CData* pData = Definition(level, entity)->NewData();
        pData->AddDefaultValues();
        pData->MarkAdded();
        m_rows.push_back(pData);
        return pData;
    }
    // Hands a row over to a cell that owns it (a copy).
    void Release(CData* pData) { std::erase(m_rows, pData); }

    // Cells compute in doubles.
    static CDV Number(double value)
    {
        CDV v(DV_DOUBLE);
        v.SetNum(value);
        return v;
    }
    static std::string Text(const CCubeCell& cell, WORD field, HL_TYPE level = HL_NONE)
    {
        return std::string(static_cast<LPCTSTR>(cell.GetStringValue(field, 0, level)));
    }
    static inline std::map<std::pair<int, DWORD>, std::unique_ptr<CDataDef>> s_definitions;

    std::vector<CData*> m_rows;
};

// Whether the call raises the framework's exception E (which is then deleted).
template <class E, class Call>
bool Raises(Call call)
{
    try {
        call();
    } catch (E* e) {
        e->Delete();
        return true;
    }
    return false;
}
