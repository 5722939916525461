// Rows against the map-node rows they replaced (ReferenceRow.h), on fields of the real schema
// map: seeded random sequences of every kind of write, compared after each step.
#include "RowDifferential.h"

#include "MapField.h"

#include "SchemaFixture.h"

#include <algorithm>
#include <random>

namespace {

using RowDifferentialTest = SchemaFixture;

// Fields of one level of the map for the rows: twins, keys, calculated fields, fields with a
// default, and a few more of each data type.
struct Chosen {
    HL_TYPE level = HL_NONE;
    DWORD entity = 0;
    std::vector<WORD> fields;  // the definitions'
    std::vector<WORD> extra;   // of the map, not the definitions'
};

Chosen ChooseFields(CLorvantiDb* db, HL_TYPE level)
{
    Chosen chosen;
    chosen.level = level;
    CDataDef all(db, level, 0xFFFFFFFFu);
    auto take = [&](WORD id) {
        if (std::find(chosen.fields.begin(), chosen.fields.end(), id) == chosen.fields.end())
            chosen.fields.push_back(id);
    };
    std::map<int, int> perType;
    int calculated = 0, defaults = 0;
    for (size_t i = 0; i < all.GetFieldIds().size(); ++i) {
        const WORD id = all.GetFieldIds()[i];
        const CMapField* field = all.GetMapFieldAt(i);
        if (!chosen.entity)
            chosen.entity = field->GetEntity();
        if (field->GetEntity() != chosen.entity)
            continue;
        const bool twin = !all.GetTwins(id).empty();
        const bool key = field->IsPrimaryKey() || field->IsSecondaryKey() || (field->GetKeyFlags() & 4);
        const bool calc = field->GetColumnType() == TSX_CALCULATED && calculated < 3;
        const bool withDefault = !field->GetDefaultValue().IsEmpty() && defaults < 3;
        const bool newType = perType[field->GetDataType()] < 2;
        if (twin || key || calc || withDefault || newType) {
            take(id);
            calculated += calc;
            defaults += withDefault;
            ++perType[field->GetDataType()];
            for (WORD other : all.GetTwins(id))
                take(other);
        }
        if (chosen.fields.size() >= 24)
            break;
    }
    return chosen;
}

rowdiff::Differential MakeDifferential(CLorvantiDb* db, const Chosen& chosen)
{
    auto def = [&] {
        auto made = std::make_unique<CDataDef>(nullptr, chosen.level, chosen.entity);
        made->SetDb(db);
        for (WORD id : chosen.fields)
            made->AddField(id);
        return made;
    };
    std::vector<WORD> pool = chosen.fields;
    pool.insert(pool.end(), chosen.extra.begin(), chosen.extra.end());
    pool.push_back(65000);  // unknown to the map
    return rowdiff::Differential({def(), def()}, {def(), def()}, pool, {0x1, 0x2, 0x1000, 0xFFFFFFFFu});
}

TEST_F(RowDifferentialTest, RowsAgreeWithTheMapRowsAfterEveryStep)
{
    // Levels whose fields include twins (one column under two ids), keys and defaults.
    int withTwins = 0;
    for (HL_TYPE level : {HL_SECTION, HL_POGMASTER, static_cast<HL_TYPE>(10)}) {
        Chosen chosen = ChooseFields(s_db.get(), level);
        ASSERT_GE(chosen.fields.size(), 6u) << "level " << level;
        chosen.extra = ChooseFields(s_db.get(), level == HL_SECTION ? HL_POGMASTER : HL_SECTION).fields;
        chosen.extra.resize(std::min<size_t>(chosen.extra.size(), 3));
        {
            CDataDef probe(nullptr, chosen.level, chosen.entity);
            probe.SetDb(s_db.get());
            for (WORD id : chosen.fields)
                probe.AddField(id);
            for (WORD id : chosen.fields)
                withTwins += !probe.GetTwins(id).empty();
        }
        for (unsigned seed = 1; seed <= 40; ++seed) {
            rowdiff::Differential differential = MakeDifferential(s_db.get(), chosen);
            std::mt19937 random(seed * 7919u + level);
            rowdiff::Choose choose = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
            for (int step = 0; step < 150; ++step) {
                const std::string found = differential.Step(choose);
                ASSERT_TRUE(found.empty()) << "level " << level << " seed " << seed << "\n" << found;
            }
        }
    }
    EXPECT_GT(withTwins, 0) << "no twins among the fields: the sequences missed them";
}

}  // namespace
