// Tables that the check refuses, played anyway: only the tests of the interpreters' own bounds
// (a run past its bound, a dialogue that names itself) use this, to show that a table which got
// past the check could still not flood the screen or recurse for ever.
#pragma once
#include "scripts/kit/checked.h"

#include <span>

template <class Row> struct UncheckedForTest {
    static constexpr Checked<Row> wrap(std::span<const Row> rows) {
        Checked<Row> t;
        t.rows_ = rows;
        return t;
    }
};

template <class Row> constexpr Checked<Row> unchecked(std::span<const Row> rows) {
    return UncheckedForTest<Row>::wrap(rows);
}
