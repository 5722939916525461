// PSystem: the placement rule system. One is made for each change it checks and deleted after.
#pragma once

class CRequest;

class PSystem {
public:
    PSystem();
    virtual ~PSystem();
    PSystem(const PSystem&) = delete;
    PSystem& operator=(const PSystem&) = delete;

    // Applies the placement rules to the request's items and disapproves every item that
    // breaks one: a fixture, sub-fixture or product (levels 8 to 10) cannot be given a
    // negative width, height or depth. Returns 1 when every item passed.
    virtual int HandleRequest(CRequest& request);
};
