#include "PSystem.h"

PSystem::PSystem() = default;

PSystem::~PSystem() = default;
