// Checked tables: the only form in which the kit's interpreters take a scene, a talk or a
// dialogue's cells.
//
// `Checked<Row>` holds a table that passed the rules of its rows (`TableRules<Row>::valid`, the
// same check a table's `static_assert` runs). Its one way in from a table is a consteval
// constructor from a constant array, so the check runs where the table is named: `cues_run(SCENE)`
// and `.cells = TALK` check SCENE and TALK right there, and a table that breaks a rule, or one that
// is not a constant (a local without `static`), does not compile. A checked table turns back into
// a plain span for readers that only look at the rows (the frame visitors, the checks).
//
// A choice between tables made at run time holds checked values:
//     cues_run(won ? Checked<Cue>(WON) : Checked<Cue>(LOST));
// A table whose rows are only known at run time (a walk to where a figure stands now) is checked
// as it is built, by `Checked<Row>::at_run_time(rows)`, and becomes the empty table when it breaks
// a rule.
#pragma once
#include <array>
#include <cstddef>
#include <span>

// The rules of a table of Row: `static constexpr bool valid(std::span<const Row>)`, given beside
// the row type.
template <class Row> struct TableRules;

// A test of an interpreter's own bounds plays tables that the check refuses; it defines this peer
// (tests/scripts/kit/unchecked_table.h) to wrap them. Nothing else does.
template <class Row> struct UncheckedForTest;

// Called only when a table breaks its rules. It is not constexpr, so the constant evaluation that
// builds the checked table stops here and the compiler names the table and this function.
void table_breaks_its_rules();

template <class Row> class Checked {
  public:
    // The empty table, which plays nothing.
    constexpr Checked() = default;
    // Implicit on purpose: a constant table passes where a checked one is asked for.
    template <std::size_t N> consteval Checked(const Row (&table)[N]) : rows_(table) {
        if (!TableRules<Row>::valid(rows_)) table_breaks_its_rules();
    }
    // The same for a table made by joining constant tables.
    template <std::size_t N> consteval Checked(const std::array<Row, N>& table) : rows_(table) {
        if (!TableRules<Row>::valid(rows_)) table_breaks_its_rules();
    }
    // Rows built at run time: the check runs here, and a table that fails it plays nothing. The
    // rows must outlive the checked table.
    static constexpr Checked at_run_time(std::span<const Row> rows) {
        Checked t;
        if (TableRules<Row>::valid(rows)) t.rows_ = rows;
        return t;
    }

    constexpr std::span<const Row> rows() const { return rows_; }
    constexpr operator std::span<const Row>() const { return rows_; }
    constexpr bool empty() const { return rows_.empty(); }
    constexpr std::size_t size() const { return rows_.size(); }
    constexpr const Row* begin() const { return rows_.data(); }
    constexpr const Row* end() const { return rows_.data() + rows_.size(); }

  private:
    friend struct UncheckedForTest<Row>;
    std::span<const Row> rows_{};
};
