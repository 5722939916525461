// The cubes of the location levels a planogram opens in, as a document makes them, for the
// benchmarks that open a planogram.
#pragma once

#include "Cube.h"
#include "CubeCell.h"
#include "FixtureCube.h"
#include "LocationCube.h"
#include "ProductCube.h"
#include "StoredCellList.h"

#include "Data.h"
#include "DataDef.h"
#include "EntityBits.h"
#include "LorvantiDb.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

struct Cubes {
    std::vector<std::unique_ptr<CCube>> cubes;
    CMapDWordToOb map;
    explicit Cubes(CLorvantiDb* pDb)
    {
        for (HL_TYPE level : {HL_STORE, HL_LOCATION5, HL_LOCATION6, HL_SECTION})
            Add(level, std::make_unique<CLocationCube>(pDb, level, "Location"));
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE})
            Add(level, std::make_unique<CFixtureCube>(pDb, level, "Fixture"));
        Add(HL_PRODUCT, std::make_unique<CProductCube>(pDb, HL_PRODUCT, "Product"));
        for (auto& cube : cubes)
            cube->SetCubeList(map);
    }
    ~Cubes()
    {
        while (!cubes.empty())
            cubes.pop_back();
    }
    void Add(HL_TYPE level, std::unique_ptr<CCube> cube)
    {
        map.SetAt(level, cube.get());
        cubes.push_back(std::move(cube));
    }
    CCube* Of(HL_TYPE level) const
    {
        CObject* pCube = nullptr;
        map.Lookup(level, pCube);
        return static_cast<CCube*>(pCube);
    }
    // The values the rows of the cubes' cells hold (a row shared by cells once).
    long Values() const
    {
        std::set<const CData*> rows;
        for (const auto& cube : cubes)
            for (DWORD entity = 1; entity; entity <<= 1) {
                const CStoredCellList* pList = cube->GetMasterCellList(entity);
                for (POSITION pos = pList ? pList->GetStartPosition() : nullptr; pos;) {
                    const CCubeCell* pCell = pList->GetNext(pos);
                    for (POSITION at = pCell->GetDataList().GetHeadPosition(); at;)
                        rows.insert(pCell->GetDataList().GetNext(at));
                }
            }
        long values = 0;
        for (const CData* pRow : rows)
            for (WORD id : pRow->GetDataDef()->GetFieldIds())
                values += pRow->Field(id) != nullptr;
        return values;
    }
};

// What a plain program reads of a planogram, in three statements: its section, its fixtures
// and its product positions, each with its master rows (and the positions' merchandise rows).
inline std::vector<std::string> PlanogramStatements(const std::string& section)
{
    const std::string where = " WHERE l.lv7loc_id = " + section;
    return {"SELECT l.*, m.* FROM tsydata.lv7loc l JOIN tsydata.lv7mast m ON m.lv7mast_id = l.lv7mast_id" + where,
            "SELECT l.*, m.* FROM tsydata.lv8loc l JOIN tsydata.lv8mast m ON m.lv8mast_id = l.lv8mast_id" + where,
            "SELECT l.*, m.*, g.* FROM tsydata.lv10loc l JOIN tsydata.lv10mast m ON m.lv10mast_id = l.lv10mast_id "
            "LEFT JOIN tsydata.lv10merch g ON g.lv10merch_id = l.lv10merch_id" + where};
}
