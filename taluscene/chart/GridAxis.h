// Helpers of the elevation grid's passes.
// The positions along one axis of an elevation grid: the explicit list where it has a value,
// else one spacing on from the position before (so i * spacing without a list).
#pragma once

#include "core/Base.h"
#include "core/List.h"

#include <vector>

class CVGridAxis {
public:
    CVGridAxis(const CList<double, double>* list, float spacing, int count) : m_spacing(spacing)
    {
        if (list) {
            for (POSITION pos = list->GetHeadPosition(); pos;)
                m_values.push_back(list->GetNext(pos));
        }
        m_positions.resize(count > 0 ? static_cast<size_t>(count) : 0);
        for (size_t i = 0; i < m_positions.size(); ++i) {
            if (i < m_values.size())
                m_positions[i] = static_cast<float>(m_values[i]);
            else
                m_positions[i] = i == 0 ? 0.0f : m_positions[i - 1] + m_spacing;
        }
    }
    float operator[](int i) const { return m_positions[static_cast<size_t>(i)]; }
    bool HasList() const { return !m_values.empty(); }

private:
    float m_spacing;
    std::vector<double> m_values;
    std::vector<float> m_positions;
};

// Corner colours count as alike when they are one colour or hold equal red, green and blue.
inline bool CVColorsAlike(const RGBColorStruct* a, const RGBColorStruct* b)
{
    if (a == b)
        return true;
    return a && b && a->red == b->red && a->green == b->green && a->blue == b->blue;
}
