// CVViewport: the integer rectangle of render areas and render actions, with its aspect ratio.
#pragma once

class CVViewport {
public:
    CVViewport() = default;

    // The aspect ratio is width / height, or 1.0 for a height of 0.
    void Set(int left, int bottom, int width, int height);
    void Get(int& left, int& bottom, int& width, int& height) const;
    int GetLeft() const { return m_left; }
    int GetBottom() const { return m_bottom; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    float GetAspectRatio() const { return m_aspectRatio; }
    // 1 when the point lies inside or on an edge.
    int PointInViewport(int x, int y) const;

private:
    int m_left = 0;
    int m_bottom = 0;
    int m_width = 1;
    int m_height = 1;
    float m_aspectRatio = 1.0f;
};
