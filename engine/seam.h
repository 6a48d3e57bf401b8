// Replaceable functions. A `Seam<Fn>` is a function that a lower layer calls and that something
// else may replace: a test's fake, or the program's own wiring (a layer above filling in what the
// engine calls, a tool counting the battles it plays). It is called like the function it holds
// and cannot be assigned; the only ways to change it are scoped:
//
// - `FakeSeam`: a test's replacement. It stands until the guard ends, and then the seam's default
//   stands again, whatever stood before (tests/support/fakes.h holds one for the whole test).
// - `SeamInstall`: the program's own replacement of the default itself (e.g. held for main's
//   lifetime, or for the length of a tool's run). At its end the default and the function that
//   stood before it stand again.
//
// Every seam is listed in one registry (`seam_first` / `SeamSlot::next`), so that a test program
// can check after each test that every seam holds its built-in default.
//
//     Seam<s32(s32 encounter)> battle_run_seam{"battle_run_seam", battle_run};   // in a .cpp
//     const FakeSeam won(battle_run_seam, [](s32) { return 1; });                // in a test
#pragma once

#include <cassert>
#include <type_traits>
#include <utility>

// What the registry knows of a seam.
class SeamSlot {
  public:
    SeamSlot(const SeamSlot&) = delete;
    SeamSlot& operator=(const SeamSlot&) = delete;

    const char* name() const { return name_; }
    // The next seam of the registry, or null after the last.
    const SeamSlot* next() const { return next_; }
    // Holds its built-in default: no fake and no install stands.
    virtual bool at_rest() const = 0;
    // Holds its default (the built-in one or an install's): no fake stands.
    virtual bool at_default() const = 0;

  protected:
    explicit SeamSlot(const char* name);
    ~SeamSlot() = default;

  private:
    const char* name_;
    const SeamSlot* next_;
};

// The first seam of the registry (null when the program has none).
const SeamSlot* seam_first();

template <class Fn> class Seam;
template <class Fn> class FakeSeam;
template <class Fn> class SeamInstall;

template <class R, class... Args> class Seam<R(Args...)> final : public SeamSlot {
  public:
    using Fn = R(Args...);

    Seam(const char* name, Fn* fn) : SeamSlot(name), builtin_(fn), default_(fn), current_(fn) {
        assert(fn != nullptr);
    }

    R operator()(Args... args) const { return current_(std::forward<Args>(args)...); }
    // The function that stands now (for a wrapper that calls on to it).
    Fn* current() const { return current_; }

    bool at_rest() const override { return current_ == builtin_ && default_ == builtin_; }
    bool at_default() const override { return current_ == default_; }

  private:
    friend class FakeSeam<Fn>;
    friend class SeamInstall<Fn>;
    Fn* const builtin_;
    Fn* default_;
    Fn* current_;
};

// A test's replacement of `seam` by `fn`, until the guard ends; then the seam's default stands.
template <class Fn> class FakeSeam {
  public:
    FakeSeam(Seam<Fn>& seam, std::type_identity_t<Fn*> fn) : seam_(seam) {
        assert(fn != nullptr);
        seam_.current_ = fn;
    }
    ~FakeSeam() { seam_.current_ = seam_.default_; }
    FakeSeam(const FakeSeam&) = delete;
    FakeSeam& operator=(const FakeSeam&) = delete;

  private:
    Seam<Fn>& seam_;
};
template <class Fn, class F> FakeSeam(Seam<Fn>&, F) -> FakeSeam<Fn>;

// The program's own replacement of `seam`'s default by `fn`, until the guard ends; then the
// default and the function that stood before stand again. Installs nest, the latest ending first.
template <class Fn> class SeamInstall {
  public:
    SeamInstall(Seam<Fn>& seam, std::type_identity_t<Fn*> fn)
        : seam_(seam), default_before_(seam.default_), current_before_(seam.current_) {
        assert(fn != nullptr);
        seam_.default_ = fn;
        seam_.current_ = fn;
    }
    ~SeamInstall() {
        seam_.default_ = default_before_;
        seam_.current_ = current_before_;
    }
    SeamInstall(const SeamInstall&) = delete;
    SeamInstall& operator=(const SeamInstall&) = delete;

  private:
    Seam<Fn>& seam_;
    Fn* const default_before_;
    Fn* const current_before_;
};
template <class Fn, class F> SeamInstall(Seam<Fn>&, F) -> SeamInstall<Fn>;
