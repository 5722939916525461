// VShellServices: what the view engine asks of the application shell: the ids of the layer
// records of the application's layer list, in list order, and the one region object the tiles
// reuse as their clip region. The application's class implements it; the engine finds it
// through the current application object.
#pragma once

#include <vector>

class CRgn;

class VShellServices {
public:
    virtual ~VShellServices() = default;

    // The id of each layer record, in the list's order.
    virtual void GetLayerIds(std::vector<long>& ids) = 0;
    // The application's shared region object.
    virtual CRgn& GetSharedClipRegion() = 0;

    // The services of the current application object; null when it offers none.
    static VShellServices* FromApp();
};
