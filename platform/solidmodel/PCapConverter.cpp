#include "PCapConverter.h"

#include <cmath>

void PCapConverter::SetTranslation(float rz, float ry, float rx)
{
    m_rz = rz;
    m_ry = ry;
    m_rx = rx;
}

void PCapConverter::SetFacings(int nx, int ny, int nz)
{
    m_nx = nx < 1 ? 1 : nx;
    m_ny = ny < 1 ? 1 : ny;
    m_nz = nz < 1 ? 1 : nz;
}

void PCapConverter::SetUnitSize(float w, float h, float d)
{
    m_w = w;
    m_h = h;
    m_d = d;
}

void PCapConverter::GetCapMetrics(float& rz, float& ry, float& rx, float& xOffset, float& yOffset,
                                  float& depthOffset, float& capWidth, float& capHeight, float& capDepth) const
{
    float turned = std::fmod(m_rz + 90.0f, 360.0f);
    if (turned > 180.0f)
        turned -= 360.0f;
    else if (turned <= -180.0f)
        turned += 360.0f;
    rz = turned;
    ry = m_ry;
    rx = m_rx;
    xOffset = 0.0f;
    // The turned caps hang a unit's width below the corner they turn about (clockwise, seen
    // from the front): that corner stands so high above the top row of facings.
    yOffset = static_cast<float>(m_ny) * m_h + m_w;
    depthOffset = 0.0f;
    capWidth = m_h;
    capHeight = m_w;
    capDepth = m_d;
}
