#pragma once

// Test support for the allocation and silica-deficiency steps: the variables those steps read
// and write, reachable by name, so that a case can be written as a table of "given" and
// "expected" values and every variable it does not name can be checked to be untouched.

#include "engine/NormState.h"

#include <string_view>
#include <utility>
#include <vector>

namespace vesk::test {

using VariableRef = double &(*)(NormState &);

struct NamedVariable
{
    std::string_view name;
    VariableRef ref;
};

// Reservoirs carry their CationWork member name ("Si", "Fe2"); everything else its own name.
const std::vector<NamedVariable> &stepVariables();

using Assignments = std::vector<std::pair<std::string_view, double>>;

struct StepCase
{
    const char *name;
    void (*step)(NormState &);
    Assignments given;
    Assignments expected; // variables not listed must keep their given (or zero) value
};

// Runs each case's step on a state holding only the given values, then compares every step
// variable with its expected value (tolerance for the decimal constants' rounding).
void checkStepCases(const std::vector<StepCase> &cases);

} // namespace vesk::test
