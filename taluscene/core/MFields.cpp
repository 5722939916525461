/*
 * Parses text into one element per Add call. The locals start at zero, so a component the scan
 * does not write is stored as 0.
 */
#include "MFields.h"

#include "FieldText.h"

using namespace taluscene::detail;

int CVMFFloat::Add(LPCTSTR text)
{
    float value = 0;
    ScanFloats(text, &value, 1, false);
    return Add(value);
}

int CVMFInt32::Add(LPCTSTR text)
{
    int value = 0;
    ScanInt(text, value);
    return Add(value);
}

int CVMFColor::Add(LPCTSTR text)
{
    float v[4] = {0, 0, 0, 0};
    ScanFloats(text, v, 4, true);
    // Alpha comes first in the text but last in the struct: "0.5 1 0 0" is stored as red 1, alpha
    // 0.5.
    return Add(RGBAColorStruct{v[1], v[2], v[3], v[0]});
}

int CVMFRotation::Add(LPCTSTR text)
{
    float v[4] = {0, 0, 0, 0};
    ScanFloats(text, v, 4, true);
    return Add(v[0], v[1], v[2], v[3]);
}

int CVMFVec2f::Add(LPCTSTR text)
{
    float v[2] = {0, 0};
    ScanFloats(text, v, 2, true);
    return Add(v[0], v[1]);
}

int CVMFVec3f::Add(LPCTSTR text)
{
    float v[3] = {0, 0, 0};
    ScanFloats(text, v, 3, true);
    return Add(v[0], v[1], v[2]);
}
