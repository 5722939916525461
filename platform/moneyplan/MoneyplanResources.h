// The library's own resources (its dialogs and bar) join the resource chain once, before the
// first of them is made.
#pragma once

void JoinMoneyplanResources();
