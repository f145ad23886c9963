#pragma once

#include "RuntimeError.h"

#include <functional>

// The run-time error number that `call` raises; 0 when it returns.
inline int ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}
