#pragma once

// Published analyses of real rocks (tests/data/engine/reference_rocks.json), by id.

#include "NormRunFixture.h"

#include <QString>

namespace vesk::test {

// The 23 analysis values of the rock with that id; empty when there is none.
Analysis referenceRock(const QString &id);

} // namespace vesk::test
