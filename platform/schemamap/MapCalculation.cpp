/*
 * Holds the text of a calculation and extracts the field ids written in it. A changed text marks
 * the object dirty and raises a counter shared by the whole process, which tells holders of
 * calculated values that theirs are out of date.
 */
#include "MapCalculation.h"
#include "CalculationChanges.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace {
// Relaxed order is enough because the counter orders no other memory between threads.
std::atomic<unsigned long> g_calculationChanges{0};
}  // namespace

unsigned long MapCalculationChanges() { return g_calculationChanges.load(std::memory_order_relaxed); }

void CMapCalculation::SetCalculation(LPCTSTR text)
{
    CString next = text ? text : "";
    // Setting the same text again must neither dirty the object nor raise the counter; null counts
    // as the empty text.
    if (next == m_strCalculation)
        return;
    m_strCalculation = next;
    m_bDirty = TRUE;
    g_calculationChanges.fetch_add(1, std::memory_order_relaxed);
}

std::vector<WORD> CMapCalculation::FieldIds() const
{
    std::vector<WORD> ids;
    const std::string text = static_cast<LPCTSTR>(m_strCalculation);
    for (size_t i = 0; i < text.size(); ++i) {
        // Quoted texts hold no references; '' is a quote inside one.
        if (text[i] == '\'') {
            for (++i; i < text.size(); ++i) {
                if (text[i] != '\'')
                    continue;
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                break;
            }
            continue;
        }
        if (text[i] != '{')
            continue;
        // From "{1200}+'{7}'+{1200}" only 1200 results: the 7 is quoted and the repeat is dropped.
        size_t end = text.find('}', i);
        if (end == std::string::npos)
            break;
        const std::string digits = text.substr(i + 1, end - i - 1);
        // Five digits at most keep stoul in range; 99999 still passes here and fails the 0xFFFF
        // test.
        if (!digits.empty() && digits.size() <= 5 && std::all_of(digits.begin(), digits.end(), ::isdigit)) {
            const unsigned long id = std::stoul(digits);
            if (id > 0 && id <= 0xFFFF && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(static_cast<WORD>(id));
        }
        i = end;
    }
    return ids;
}

WORD CMapCalculation::GetFirstFieldId() const
{
    // The walk state lives in the object, so a second walk on it restarts the first.
    m_walk = FieldIds();
    m_next = 0;
    return GetNextFieldId();
}

WORD CMapCalculation::GetNextFieldId() const
{
    return m_next < m_walk.size() ? m_walk[m_next++] : 0;
}
