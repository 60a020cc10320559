#pragma once

// The text of the error an action throws, so that a test can compare it in one expectation.
#include "platform/Error.h"

#include <QString>

namespace vesk::test {

// An empty text when the action throws nothing.
template <typename Action>
QString thrownMessage(Action &&action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

} // namespace vesk::test
