// PCapConverter: how the caps of a product (units laid on their side on top of its facings)
// stand: the caps turn a quarter turn further about z than the product, so their width and
// height swap, and they sit on the top row of facings.
#pragma once

class PCapConverter {
public:
    // The product's turns about z, y and x, in degrees.
    void SetTranslation(float rz, float ry, float rx);
    // The product's facings across, up and deep.
    void SetFacings(int nx, int ny, int nz);
    // The size of one unit of the product.
    void SetUnitSize(float w, float h, float d);

    // The caps' turns about z, y and x (z one quarter turn more, kept within -180 to 180); the
    // offsets from the product's position of the corner the caps turn about, across, up and
    // into the depth (the caps stand on the facings high units, and turned clockwise about that
    // corner they reach a unit's width below it); and the size of one cap unit (height, width,
    // depth of the product's unit).
    void GetCapMetrics(float& rz, float& ry, float& rx, float& xOffset, float& yOffset, float& depthOffset,
                       float& capWidth, float& capHeight, float& capDepth) const;

private:
    float m_rz = 0, m_ry = 0, m_rx = 0;
    int m_nx = 1, m_ny = 1, m_nz = 1;
    float m_w = 0, m_h = 0, m_d = 0;
};
