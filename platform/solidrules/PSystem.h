// PSystem: the placement rule system. One is made for each change it checks and deleted after.
#pragma once

class PSystem {
public:
    PSystem();
    virtual ~PSystem();
    PSystem(const PSystem&) = delete;
    PSystem& operator=(const PSystem&) = delete;
};
