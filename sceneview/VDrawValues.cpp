#include "VDrawValues.h"

#include "VObject.h"

#include "CubeCell.h"
#include "SectionContext.h"
#include "ViewContext.h"

#include "CalculationChanges.h"

#include "PValueSource.h"

namespace {

// What kept values are good for: the model unchanged, and what a cell answers without a
// write unchanged too: no calculated field took a new expression, and the main frame's
// section context (through which location rolls and the fixtures of model sections answer)
// stayed. The three counts only grow, so their sum moves whenever one does. Asked once a read
// frame: the main frame is looked for at most once a paint.
unsigned long DrawValuesKey()
{
    static const CCubeCell* s_context = nullptr;
    static unsigned long s_contextSwitches = 0;
    static unsigned long s_frameGeneration = 0;
    static unsigned long s_frameKey = 0;
    const bool inFrame = PReadFrame::IsOpen();
    if (inFrame && s_frameGeneration == PReadFrame::Generation() && s_frameKey != 0)
        return s_frameKey;
    const CSectionContext* pMain = MainFrameContext();
    const CCubeCell* context = pMain ? pMain->GetContextCell() : nullptr;
    if (context != s_context) {
        s_context = context;
        ++s_contextSwitches;
    }
    const unsigned long key = CCubeCell::ModelChangeCount() + MapCalculationChanges() + s_contextSwitches + 1;
    if (inFrame) {
        s_frameGeneration = PReadFrame::Generation();
        s_frameKey = key;
    }
    return key;
}

}  // namespace

VDrawValues& VDrawValues::Of(const VObject& object)
{
    VDrawValues& values = object.DrawValues();
    values.Sync(DrawValuesKey());
    return values;
}

void VDrawValues::Sync(unsigned long count)
{
    if (m_bSynced && count == m_count)
        return;
    m_count = count;
    m_bSynced = true;
    m_numbersRead = 0;
    m_namesRead = 0;
}

bool VDrawValues::Keep()
{
    const unsigned long now = DrawValuesKey();
    if (now == m_count)
        return true;
    Sync(now);
    return false;
}
