// VDrawValues: what drawing reads of a view object's cell, its physical object and its parent
// (the display flag, the turn, the facings and caps, the nesting, the colour, the picture and
// line-shape names of each side), kept from one paint to the next while the model's change count
// (CCubeCell::ModelChangeCount) stays as it was. Each value is read on first use, so drawing
// reads no field it did not read before.
#pragma once

#include "core/String.h"

#include <array>
#include <cstdint>

class VObject;

class VDrawValues {
public:
    enum Item {
        display,      // the product's display flag
        turnX,        // the physical object's turn about x, y, z
        turnY,
        turnZ,
        facingsDeep,  // the physical object's facings and caps
        facingsWide,
        facingsHigh,
        capsDeep,
        capsWide,
        capsHigh,
        parentTurnX,  // the turn about x of the parent's physical object
        nest,         // the nesting direction
        nestStep,     // the nesting step as the data gives it
        gappedShelf,  // on a gapped shelf and tiled across (1) or not (0)
        fixtureType,  // the physical object's fixture type
        ownColour,    // the cell's own colour
        itemCount
    };

    // The values of the object, up to date with the model.
    static VDrawValues& Of(const VObject& object);

    // The item, read by `read` (a double) unless it is kept.
    template <class Read>
    double Number(Item item, Read read)
    {
        const uint32_t bit = uint32_t(1) << item;
        if (m_numbersRead & bit)
            return m_numbers[item];
        const double value = read();
        if (Keep())
            m_numbers[item] = value, m_numbersRead |= bit;
        return value;
    }
    // The name of a side (a PSide, 0 to 6) of the object's pictures or line shapes, read by
    // `read` (a CString) unless it is kept.
    template <class Read>
    const CString& Name(bool lineShape, int side, Read read)
    {
        const int slot = side + (lineShape ? kSides : 0);
        const uint32_t bit = uint32_t(1) << slot;
        CString& name = m_names[size_t(slot)];
        if (m_namesRead & bit)
            return name;
        name = read();
        if (Keep())
            m_namesRead |= bit;
        return name;
    }

    // Drops what is kept unless it was read at the count given.
    void Sync(unsigned long count);
    // Drops what is kept (the object shows another cell).
    void Forget()
    {
        m_bSynced = false;
        m_bAnswered = false;
    }

    // An answer about the object that holds for one read frame (a paint, which writes
    // nothing), given its generation (PReadFrame::Generation); -1 when none was given in it.
    int FrameAnswer(unsigned long generation) const
    {
        return m_bAnswered && m_answerGeneration == generation ? m_nAnswer : -1;
    }
    void SetFrameAnswer(unsigned long generation, int answer)
    {
        m_answerGeneration = generation;
        m_nAnswer = answer;
        m_bAnswered = true;
    }

private:
    // Whether a value just read may be kept: false when reading changed the model (what was
    // kept is dropped then).
    bool Keep();

    unsigned long m_count = 0;
    bool m_bSynced = false;
    bool m_bAnswered = false;
    int m_nAnswer = 0;
    unsigned long m_answerGeneration = 0;
    uint32_t m_numbersRead = 0;
    uint32_t m_namesRead = 0;
    std::array<double, itemCount> m_numbers{};
    static constexpr int kSides = 7;
    std::array<CString, 2 * kSides> m_names;
};
