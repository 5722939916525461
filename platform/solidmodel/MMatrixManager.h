// MMatrixManager: the turn of an object by its pitch, yaw and roll (degrees) as one matrix for
// row vectors, in the order MMatrix::Rotate appends them.
#pragma once

#include "MMatrix.h"

class MMatrixManager {
public:
    void SetPitch(double pitch) { m_pitch = pitch; }
    void SetYaw(double yaw) { m_yaw = yaw; }
    void SetRoll(double roll) { m_roll = roll; }
    double GetPitch() const { return m_pitch; }
    double GetYaw() const { return m_yaw; }
    double GetRoll() const { return m_roll; }
    MMatrix GetMatrix() const
    {
        MMatrix matrix;
        matrix.Rotate(m_pitch, m_yaw, m_roll);
        return matrix;
    }

private:
    double m_pitch = 0.0;
    double m_yaw = 0.0;
    double m_roll = 0.0;
};
