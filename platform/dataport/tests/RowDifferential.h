// Runs the same steps on rows (CData) and on reference rows (ReferenceRow.h) and compares
// everything a caller can see of them after each step. The steps come from a source of
// choices: a seeded generator in the test, the input bytes in the fuzz target. Header only.
#pragma once

#include "Data.h"
#include "DataDef.h"
#include "ReferenceRow.h"

#include "MapField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace rowdiff {

// A choice among n (n > 0): 0 to n - 1.
using Choose = std::function<unsigned(unsigned n)>;

// The pointer may be null, as the rows answer for a field without a value. The number is added
// only if GetNum gives one.
inline std::string Describe(const CDV* value)
{
    if (!value)
        return "(none)";
    std::ostringstream out;
    double number = 0;
    out << "type " << value->GetType() << " format " << value->GetFormatType() << (value->IsNull() ? " null" : "")
        << (value->IsBadValue() ? " bad" : "") << " '" << static_cast<LPCTSTR>(value->GetString()) << "'";
    if (value->GetNum(&number)) {
        // Seventeen significant digits tell any two doubles apart: 0.1 shows as
        // 0.10000000000000001. Sign, digits and exponent fit well within the 40 characters.
        char text[40];
        std::snprintf(text, sizeof text, " %.17g", number);
        out << text;
    }
    return out.str();
}

// Whether two values (or their absence) read alike: what Describe shows of them, compared
// without making its text. A step compares thousands of values, and nearly all agree.
inline bool SameValue(const CDV* a, const CDV* b)
{
    // Two absent values agree; one absent and one present do not. The negations here and below
    // bring BOOL answers to plain true or false, so two different non-zero answers count as equal.
    if (!a || !b)
        return !a == !b;
    if (a->GetType() != b->GetType() || a->GetFormatType() != b->GetFormatType() || !a->IsNull() != !b->IsNull() ||
        !a->IsBadValue() != !b->IsBadValue())
        return false;
    double x = 0, y = 0;
    const bool numberA = a->GetNum(&x), numberB = b->GetNum(&y);
    if (numberA != numberB)
        return false;
    // As "%.17g" writes them: the same number, of the same sign (0 and -0, nan and -nan differ).
    if (numberA && (std::signbit(x) != std::signbit(y) || (x != y && !(std::isnan(x) && std::isnan(y)))))
        return false;
    return a->GetString() == b->GetString();
}

// The text of a difference, made only when there is one: a step compares thousands of values.
template <class What>
std::string Text(const What& what)
{
    // A callable is run only now, when the text is needed; anything else is taken as ready text.
    if constexpr (std::is_invocable_v<const What&>)
        return what();
    else
        return std::string(what);
}

inline CDV RandomValue(const Choose& choose)
{
    // The counts given to choose below are the sizes of these tables, so an added entry needs its
    // count raised too. Among the texts are an empty one, one with the separator of the key parts
    // and a number beyond the range of a double.
    static const DV_TYPE types[] = {DV_NONE, DV_TEXT, DV_SHORT, DV_LONG, DV_FLOAT, DV_DOUBLE, DV_DATE, DV_DECIMAL};
    static const char* const texts[] = {"", "7", "12.5", "abc", "2024-03-01", "x|y", "-3", "1e400", "2023-12-31 10:20:30"};
    static const double numbers[] = {0, 1, -2, 3.25, 1e9, 7, 0.1};
    CDV value(types[choose(8)]);
    switch (choose(4)) {
    case 0:
        value.SetNull();
        break;
    case 1:
        // The answer is not looked at: a text the type refuses leaves the value in some state, and
        // that state is a valid input for both sides.
        value.SetString(texts[choose(9)]);
        break;
    case 2:
        if (value.IsNumeric())
            value.SetNum(numbers[choose(7)]);
        else
            value.SetString(texts[choose(9)]);
        break;
    default:
        if (value.IsDate())
            value.SetDate(COleDateTime(2020 + static_cast<int>(choose(5)), 1 + static_cast<int>(choose(12)), 1, 0, 0, 0));
        else
            value.SetString(texts[choose(9)]);
        break;
    }
    return value;
}

// Drives two rows of each kind through one sequence of steps. Each side has definitions of its
// own, because the rows mark changes in them and steps add and delete their fields; shared ones
// would take every such change twice. Map fields are compared by address, so the definitions of
// both sides have to come from the same map.
class Differential {
public:
    // Two definitions of the same fields for each side (rows move between them) and the
    // field ids the steps use: the definitions' own, others of the map, unknown ones.
    Differential(std::array<std::unique_ptr<CDataDef>, 2> mine, std::array<std::unique_ptr<CDataDef>, 2> theirs,
                 std::vector<WORD> pool, std::vector<DWORD> entities)
        : m_mine(std::move(mine)), m_theirs(std::move(theirs)), m_pool(std::move(pool)), m_entities(std::move(entities))
    {
        // Both pairs start on the first definition; step 9 moves a row to the other one.
        for (auto& pair : m_pairs) {
            pair.row = std::make_unique<CData>(m_mine[0].get());
            pair.reference = std::make_unique<ReferenceRow>(m_theirs[0].get());
        }
    }
    ~Differential()
    {
        // The rows go before their definitions.
        for (auto& pair : m_pairs) {
            pair.row.reset();
            pair.reference.reset();
        }
    }

    // One step; the differences found after it (empty when the two agree).
    std::string Step(const Choose& choose)
    {
        // Every choice comes from the one source, in a fixed order, so the same source repeats the
        // same run. An additional call to choose shifts the meaning of all the choices after it.
        Pair& pair = m_pairs[choose(2)];
        Pair& other = &pair == &m_pairs[0] ? m_pairs[1] : m_pairs[0];
        CData& row = *pair.row;
        ReferenceRow& reference = *pair.reference;
        // With an empty pool the field id is 0 and no choice is used up, as choose needs n above
        // 0.
        const WORD id = m_pool.empty() ? 0 : m_pool[choose(static_cast<unsigned>(m_pool.size()))];
        // Both counters are read before the step, to see at the end whether it moved them.
        const unsigned long count = CData::ChangeCount();
        const unsigned long changes = reference.Changes();
        const unsigned step = choose(15);
        const int number = m_steps++;
        // Where a difference was found, written only for one.
        const auto where = [&] {
            return "step " + std::to_string(number) + " kind " + std::to_string(step) + " field " +
                   std::to_string(id) + ": ";
        };
        auto expect = [&](bool same, const auto& what) {
            // A difference is noted and the step goes on, so one step can report several.
            if (!same)
                m_differences += where() + Text(what) + "\n";
        };
        switch (step) {
        case 0:
        case 1:
        case 2:
        case 3: {
            // Tracked and untracked sets, loads, and loads that hand back the value before.
            const CDV value = RandomValue(choose);
            // Steps 0 and 1 set with flag 0, steps 2 and 3 load with 1 or 2; the reference treats
            // every non-zero flag alike.
            const int flag = step >= 2 ? 1 + static_cast<int>(choose(2)) : 0;
            const bool givePrevious = step == 3 || (step < 2 && choose(2));
            // Step 1 alone turns tracking off, and it stays off for this pair until its next step
            // 0, 2 or 3.
            row.TrackChanges(step != 1);
            reference.TrackChanges(step != 1);
            // Both start alike, so if just one side writes the previous value, or neither does,
            // the comparison tells which.
            CDV previousMine(DV_TEXT), previousTheirs(DV_TEXT);
            const CMapField* fieldMine = nullptr;
            const CMapField* fieldTheirs = nullptr;
            const BOOL a = row.SetValue(id, &value, givePrevious ? &previousMine : nullptr, fieldMine, flag);
            const BOOL b = reference.SetValue(id, &value, givePrevious ? &previousTheirs : nullptr, fieldTheirs, flag);
            expect(!a == !b, "SetValue answers differ");
            expect(fieldMine == fieldTheirs, "SetValue's map fields differ");
            expect(SameValue(&previousMine, &previousTheirs), [&] {
                return "previous values handed back differ: " + Describe(&previousMine) + " / " +
                       Describe(&previousTheirs);
            });
            break;
        }
        case 4: {
            // A write through the value handed out; held pointers keep their address.
            CDV* a = row.Field(id);
            CDV* b = reference.Field(id);
            expect(!a == !b, "Field() differs in having a value");
            if (a && b) {
                // The first address given for a field is remembered per pair and checked at each
                // later step 4 on it. Entries are not dropped, so loads, merges and a change of
                // definition in between must not move the value either.
                auto& held = pair.held[id];
                expect(!held || held == a, "a value handed out earlier moved");
                held = a;
                const CDV value = RandomValue(choose);
                switch (choose(3)) {
                case 0:
                    a->SetNull();
                    b->SetNull();
                    break;
                case 1:
                    *a = value;
                    *b = value;
                    break;
                default:
                    // Unlike the assignment above, this writes text into the value as it stands,
                    // so its present type decides what becomes of it.
                    a->SetString(value.GetString());
                    b->SetString(value.GetString());
                    break;
                }
            }
            break;
        }
        case 5:
            // other is the pair not chosen, so a row is never added to itself here. The two may
            // stand on different definitions by now.
            row += *other.row;
            reference += *other.reference;
            break;
        case 6:
            row.AddDefaultValues();
            reference.AddDefaultValues();
            break;
        case 7:
            expect(!row.AddField(id) == !reference.AddField(id), "AddField answers differ");
            break;
        case 8: {
            // Either definition may lose the field, whether or not the chosen row uses it. The
            // rows keep their values, which can show again after a later AddField.
            const int at = choose(2);
            expect(!m_mine[at]->DelField(id) == !m_theirs[at]->DelField(id), "DelField answers differ");
            break;
        }
        case 9: {
            // The index is found on the CData side and used for both, which keeps the two rows of
            // a pair on matching definitions.
            const int at = row.GetDataDef() == m_mine[0].get() ? 1 : 0;
            row.SetDataDef(m_mine[at].get());
            reference.SetDataDef(m_theirs[at].get());
            break;
        }
        case 10:
            row.MarkSaved();
            reference.MarkSaved();
            break;
        case 11:
            row.ClearDataState();
            reference.ClearDataState();
            break;
        case 12: {
            // Gives -1 to 5, one beyond each end of the valid states 0 to 4, to check that such a
            // state is ignored alike.
            const int state = static_cast<int>(choose(7)) - 1;
            row.SetDataState(state);
            reference.SetDataState(state);
            break;
        }
        case 13:
            // Only the first definition is cleared; marks in the second last for the whole run.
            m_mine[0]->ClearChangedFields();
            m_theirs[0]->ClearChangedFields();
            break;
        default: {
            // Previous values handed out keep their address while the field stays changed.
            CDV* a = nullptr;
            CDV* b = nullptr;
            expect(!row.GetPreviousValue(id, a) == !reference.GetPreviousValue(id, b),
                   "GetPreviousValue answers differ");
            expect(!a == !b, "GetPreviousValue differs in having a value");
            break;
        }
        }
        // Only whether the counters moved is compared, not by how much: in the reference a plain
        // load adds two, one in SetValue and one in Load.
        const bool movedMine = CData::ChangeCount() != count;
        const bool movedTheirs = reference.Changes() != changes;
        expect(movedMine == movedTheirs, movedMine ? "ChangeCount moved, the reference's did not"
                                                   : "ChangeCount did not move, the reference's did");
        // Both pairs are compared, not just the one stepped: a change to a definition shows in
        // every row that uses it.
        for (const Pair& each : m_pairs)
            Compare(*each.row, *each.reference, where);
        for (size_t i = 0; i < m_mine.size(); ++i) {
            expect(m_mine[i]->GetFieldIds() == m_theirs[i]->GetFieldIds(), "the definitions' fields differ");
            for (WORD field : m_pool)
                expect(!m_mine[i]->FieldChanged(field) == !m_theirs[i]->FieldChanged(field),
                       [&] { return "the definitions' changed marks differ for " + std::to_string(field); });
        }
        std::string found;
        // The swap hands the text over and leaves the member empty for the next step.
        found.swap(m_differences);
        return found;
    }

    int Steps() const { return m_steps; }

private:
    // A row and its reference, which get the same calls. held has the addresses that Field() of
    // the CData row gave out, by field id.
    struct Pair {
        std::unique_ptr<CData> row;
        std::unique_ptr<ReferenceRow> reference;
        std::map<WORD, CDV*> held;
    };

    template <class Where>
    void Compare(CData& row, ReferenceRow& reference, const Where& where)
    {
        auto expect = [&](bool same, const auto& what) {
            if (!same)
                m_differences += where() + Text(what) + "\n";
        };
        // Reads go through const references to pick the const Field(). The other overload marks
        // the field unstored and counts a write, so the comparison itself would alter the rows.
        const CData& mine = row;
        const ReferenceRow& theirs = reference;
        expect(mine.GetDataState() == theirs.GetDataState(), "data states differ");
        expect(!mine.HasChanges() == !theirs.HasChanges(), "HasChanges differs");
        expect(mine.GetChangedFieldIds() == theirs.GetChangedFieldIds(), "changed fields (in order) differ");
        expect(!mine.IsTrackingChanges() == !theirs.IsTrackingChanges(), "tracking differs");
        // Each field once: the pool holds the definitions' own.
        std::vector<WORD> fields = m_pool;
        for (WORD id : mine.GetDataDef()->GetFieldIds())
            if (std::find(m_pool.begin(), m_pool.end(), id) == m_pool.end())
                fields.push_back(id);
        for (WORD id : fields) {
            const auto name = [id] { return "field " + std::to_string(id) + ": "; };
            CDV a(DV_LONG), b(DV_LONG);
            // The same odd value on both sides shows who wrote: if GetValue finds nothing it
            // leaves -77 standing, and a side that writes where the other does not is caught.
            a.SetNum(-77);
            b.SetNum(-77);
            const CMapField* fieldMine = nullptr;
            const CMapField* fieldTheirs = nullptr;
            const TSX_COLUMN_TYPE typeMine = mine.GetValue(id, &a, fieldMine);
            const TSX_COLUMN_TYPE typeTheirs = theirs.GetValue(id, &b, fieldTheirs);
            expect(typeMine == typeTheirs, [&] { return name() + "GetValue answers differ"; });
            expect(fieldMine == fieldTheirs, [&] { return name() + "GetValue's map fields differ"; });
            expect(SameValue(&a, &b), [&] { return name() + "values differ: " + Describe(&a) + " / " + Describe(&b); });
            expect(SameValue(mine.Field(id), theirs.Field(id)), [&] { return name() + "Field() differs"; });
            // The read without a copy answers as GetValue does, with the value itself.
            const CDV* pPeeked = nullptr;
            const CMapField* fieldPeeked = nullptr;
            const TSX_COLUMN_TYPE typePeeked = mine.PeekValue(id, pPeeked, fieldPeeked);
            expect(typePeeked == typeMine && fieldPeeked == fieldMine,
                   [&] { return name() + "PeekValue answers otherwise than GetValue"; });
            // The addresses must match, not just the contents. So for a field the map knows but
            // the definition lacks, where Field() gives null, PeekValue has to give null too,
            // although GetValue may copy a value out.
            expect(pPeeked == mine.Field(id), [&] { return name() + "PeekValue gives another value than Field()"; });
            if (pPeeked)
                expect(SameValue(pPeeked, &a), [&] { return name() + "PeekValue's value differs from GetValue's"; });
            // -1 is neither of the two answers, so it shows that IsNull left the variable alone.
            int nullMine = -1, nullTheirs = -1;
            expect(!mine.IsNull(id, nullMine) == !theirs.IsNull(id, nullTheirs) && nullMine == nullTheirs,
                   [&] { return name() + "IsNull differs"; });
            expect(!mine.FieldChanged(id) == !theirs.FieldChanged(id), [&] { return name() + "FieldChanged differs"; });
            const CDV* storedMine = mine.GetStoredValue(id);
            const CDV* storedTheirs = theirs.GetStoredValue(id);
            expect(SameValue(storedMine, storedTheirs), [&] {
                return name() + "stored values differ: " + Describe(storedMine) + " / " + Describe(storedTheirs);
            });
            // This call needs the rows themselves, since GetPreviousValue is not const.
            CDV* previousMine = nullptr;
            CDV* previousTheirs = nullptr;
            expect(!row.GetPreviousValue(id, previousMine) == !reference.GetPreviousValue(id, previousTheirs),
                   [&] { return name() + "GetPreviousValue answers differ"; });
            expect(SameValue(previousMine, previousTheirs), [&] {
                return name() + "previous values differ: " + Describe(previousMine) + " / " + Describe(previousTheirs);
            });
            expect(!mine.HasField(id) == !theirs.HasField(id), [&] { return name() + "HasField differs"; });
        }
        // The keys are not reset between the calls below. A call that fails on both sides leaves
        // both texts as they were, and they still agree; one that writes a key although it fails
        // shows up.
        CString keyMine = "-", keyTheirs = "-";
        expect(!mine.CreatePrimaryKey(keyMine) == !theirs.CreatePrimaryKey(keyTheirs) && keyMine == keyTheirs,
               "primary keys differ");
        expect(!mine.CreateSecondaryKey(keyMine) == !theirs.CreateSecondaryKey(keyTheirs) && keyMine == keyTheirs,
               "secondary keys differ");
        for (DWORD entity : m_entities)
            expect(!mine.CreateForeignKey(entity, keyMine) == !theirs.CreateForeignKey(entity, keyTheirs) &&
                       keyMine == keyTheirs,
                   [&] { return "foreign keys differ for entity " + std::to_string(entity); });
        HL_TYPE levelMine = HL_NONE, levelTheirs = HL_NONE;
        expect(!mine.GetParentValue(levelMine, keyMine) == !theirs.GetParentValue(levelTheirs, keyTheirs) &&
                   levelMine == levelTheirs && keyMine == keyTheirs,
               "parent values differ");
    }

    // The definitions are owned here, while the rows only point to them.
    std::array<std::unique_ptr<CDataDef>, 2> m_mine, m_theirs;
    std::vector<WORD> m_pool;
    std::vector<DWORD> m_entities;
    std::array<Pair, 2> m_pairs;
    // Filled by the checks in Step and in Compare, and emptied at the end of each step.
    std::string m_differences;
    // Never reset: the first step is reported as number 0, and Steps() gives how many have begun.
    int m_steps = 0;
};

}  // namespace rowdiff
