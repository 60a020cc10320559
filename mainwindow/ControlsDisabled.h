#pragma once

#include "platform/dataset/Dataset.h"

#include <initializer_list>
#include <vector>

namespace vesk {

// Mutes the grids and fields bound to some tables for the length of a scope, so that a long
// run of changes repaints them once at the end, also when an error ends the scope early.
class ControlsDisabled
{
public:
    ControlsDisabled(std::initializer_list<Dataset *> tables)
        : m_tables(tables)
    {
        for (Dataset *table : m_tables)
            table->disableControls();
    }
    ~ControlsDisabled()
    {
        for (Dataset *table : m_tables)
            table->enableControls();
    }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    std::vector<Dataset *> m_tables;
};

} // namespace vesk
