// VCameraAngle: the camera of a viewport as pitch, yaw and roll in degrees and the turn they
// make (MMatrix::Rotate of the three, in that order).
#pragma once

#include "MMatrix.h"

class VCameraAngle {
public:
    void SetPitch(float pitch) { m_pitch = pitch; Recalc(); }
    void SetYaw(float yaw) { m_yaw = yaw; Recalc(); }
    void SetRoll(float roll) { m_roll = roll; Recalc(); }
    float GetPitch() const { return m_pitch; }
    float GetYaw() const { return m_yaw; }
    float GetRoll() const { return m_roll; }
    const MMatrix& GetMatrix() const { return m_matrix; }

private:
    void Recalc() { m_matrix.Identity(); m_matrix.Rotate(m_pitch, m_yaw, m_roll); }

    float m_pitch = 0.0f;
    float m_yaw = 0.0f;
    float m_roll = 0.0f;
    MMatrix m_matrix;
};
