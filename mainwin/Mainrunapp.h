// The external programs of the Tool menu: the eight program entries of the
// settings, each an item of the menu, started in their folder with their
// arguments, detached and through no shell.
#pragma once

#include "System.h"

class TCommandMenus;

class TExternalPrograms {
public:
    // The eight program items of the menus from the entries: "&n title" for
    // an entry with a title and a program, hidden otherwise.
    void UpdateItems(const TCommandMenus& menus) const;
    // Starts entry `index` (0 to 7); any other index does nothing. The
    // operator confirms the whole command line the first time an entry runs
    // and whenever it changed since.
    void Run(int index);

private:
    // The command lines the operator confirmed in this run, per entry.
    UnicodeString confirmed_[8];
};
