// PValueSource: what a physical object takes its values from (the cell it stands for).
// PReadFrame: a stretch of reading (one drawing of a view) during which values read are kept.
#pragma once

#include "core/Types.h"

class PValueSource {
public:
    // The value of an application field (lengths in metres, angles in degrees); FALSE when
    // the source has none.
    virtual BOOL GetPhysicalValue(WORD appField, double& value) const = 0;

protected:
    ~PValueSource() = default;
};

// While a frame is open, physical objects (and the cells behind them) keep what they read, so
// that drawing asks each value once. What is kept belongs to the current generation: it
// changes when the outermost frame opens and closes and at every Invalidate, which writers
// call, so nothing kept outlives a frame or a write. Frames nest, and belong to the thread
// that opens them (the user interface's, which reads and writes the model).
class PReadFrame {
public:
    PReadFrame();
    ~PReadFrame();
    PReadFrame(const PReadFrame&) = delete;
    PReadFrame& operator=(const PReadFrame&) = delete;

    static bool IsOpen();
    static unsigned long Generation();
    // Drops everything kept (cheap when no frame is open). Every call, in a frame or not,
    // also counts one change of the model.
    static void Invalidate();
    // How many changes writers have reported in this process, on any thread; it only grows.
    // What is kept across frames stays good while it is unchanged.
    static unsigned long ChangeCount();
};
