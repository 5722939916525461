// Steps chosen by the input bytes run on rows and on the reference rows they replaced
// (tests/RowDifferential.h), on a schema map kept in memory: fields of every data type,
// twins, keys, calculated fields and defaults. Any difference aborts.
#include "RowDifferential.h"

#include "LorvantiDb.h"

#include "MapField.h"
#include "SchemaMapping.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const HL_TYPE kLevel = static_cast<HL_TYPE>(7);
const DWORD kEntity = 0x2;

struct Setting {
    CSchemaMapping map;
    CLorvantiDb db;
    std::vector<WORD> fields;  // the definitions'
    std::vector<WORD> pool;    // and a field of another level, and one the map lacks
    // A definition of the fields, which each input's definitions copy: adding the fields one
    // by one works out the keys and twins again for each, which took a fifth of every input.
    std::unique_ptr<CDataDef> definition;

    Setting()
    {
        auto add = [&](WORD id, int dataType, const char* column, int keyFlags = 0, int columnType = 1,
                       const char* defaultValue = "", DWORD linkEntity = 0, int level = 7) {
            CMapField::Row row;
            row.id = id;
            row.appId = id;
            row.level = level;
            row.entity = kEntity;
            row.table = 70;
            row.column = column;
            row.name = column;
            row.dataType = dataType;
            row.formatType = dataType == DV_TEXT ? FMT_TEXT : dataType == DV_DATE ? FMT_DATE : FMT_GENERAL;
            row.keyFlags = keyFlags;
            row.columnType = columnType;
            row.defaultValue = defaultValue;
            row.linkEntity = linkEntity;
            map.AddField(std::make_unique<CMapField>(row));
            if (level == 7)
                fields.push_back(id);
            pool.push_back(id);
        };
        add(101, DV_LONG, "section_id", 1);
        add(102, DV_TEXT, "section_code", 2);
        add(103, DV_TEXT, "section_name", 0, 1, "'Aisle'");
        add(104, DV_TEXT, "section_name");  // a twin of 103
        add(105, DV_DOUBLE, "width", 0, 1, "1.5");
        add(106, DV_DECIMAL, "price");
        add(107, DV_DATE, "opened");
        add(108, DV_SHORT, "shelves", 0, 1, "4");
        add(109, DV_FLOAT, "depth");
        add(110, DV_DOUBLE, "", 0, 2);  // calculated
        add(111, DV_LONG, "store_id", 4, 1, "", 0x1);
        add(112, DV_LONG, "store_no", 4, 1, "", 0x1);
        add(113, DV_TEXT, "note", 0, 3);
        add(114, DV_LONG, "shelves");  // a twin of 108 of another type
        add(201, DV_TEXT, "other", 0, 1, "", 0, 8);
        pool.push_back(9999);
        db.SetMap(&map);
        definition = std::make_unique<CDataDef>(nullptr, kLevel, kEntity);
        definition->SetDb(&db);
        for (WORD id : fields)
            definition->AddField(id);
    }
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Setting& s = TheSetting();
    auto def = [&] { return std::make_unique<CDataDef>(*s.definition); };
    rowdiff::Differential differential({def(), def()}, {def(), def()}, s.pool, {0x1, 0x2});
    std::size_t at = 0;
    rowdiff::Choose choose = [&](unsigned n) { return at < size ? static_cast<unsigned>(data[at++]) % n : 0u; };
    while (at < size) {
        const std::string found = differential.Step(choose);
        if (!found.empty()) {
            std::fprintf(stderr, "%s", found.c_str());
            std::abort();
        }
    }
    return 0;
}
