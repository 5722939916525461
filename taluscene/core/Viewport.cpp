/*
 * Keeps an integer rectangle with its width-to-height ratio and tests points against it.
 */
#include "Viewport.h"

void CVViewport::Set(int left, int bottom, int width, int height)
{
    m_left = left;
    m_bottom = bottom;
    m_width = width;
    m_height = height;
    m_aspectRatio = height == 0 ? 1.0f : static_cast<float>(width) / static_cast<float>(height);
}

void CVViewport::Get(int& left, int& bottom, int& width, int& height) const
{
    left = m_left;
    bottom = m_bottom;
    width = m_width;
    height = m_height;
}

int CVViewport::PointInViewport(int x, int y) const
{
    // Both ends count: left 0 and width 10 take x from 0 to 10.
    return x >= m_left && x <= m_left + m_width && y >= m_bottom && y <= m_bottom + m_height;
}
