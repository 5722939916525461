// The change state of a cell (mirrored into the data row that saving reads) and how far its
// children are loaded. CCubeCell names both as CCubeCell::CellState and CCubeCell::CHILDLOADED.
#pragma once

enum CELL_STATE : int {
    CELL_UNCHANGED = 0,
    CELL_NEW = 1,
    CELL_DELETED = 2,
    CELL_CHANGED = 3,
    CELL_COPY = 4  // a frozen copy that owns its rows and is never saved
};

enum CHILD_LOADED_STATE : int {
    CHILDREN_NOT_LOADED = 0,
    CHILDREN_DIRECT_LOADED = 1,  // the direct children
    CHILDREN_ALL_LOADED = 2      // every descendant; counts as direct children loaded too
};
