/*
 * Each constructor registers the new node as the container of its own key and keyValue fields.
 */
#include "Interpolators.h"

CV_IMPLEMENT_DYNAMIC(CVColorInterpolator, CVChild)
CV_IMPLEMENT_DYNAMIC(CVCoordinateInterpolator, CVChild)

CVColorInterpolator::CVColorInterpolator()
{
    key.SetContainer(this);
    keyValue.SetContainer(this);
}

CVCoordinateInterpolator::CVCoordinateInterpolator()
{
    key.SetContainer(this);
    keyValue.SetContainer(this);
}
