#pragma once
// An answer of the window system that costs a round trip to the display server (the cursor's
// place, the modifier keys), asked again only when the last answer is older than a few
// milliseconds: the message loop asks for them at every message and every idle pass, which on a
// busy X server made the computer's turn wait on the server more than it thought.
#include <chrono>
#include <mutex>

namespace plat {

template <class Value>
class RecentQuery {
public:
    static constexpr std::chrono::milliseconds kFresh{15};

    // Messages are made on any thread: one asks at a time.
    template <class Ask>
    Value Get(Ask ask) {
        const std::lock_guard<std::mutex> hold(lock_);
        const auto now = std::chrono::steady_clock::now();
        if (!known_ || now - askedAt_ >= kFresh) {
            value_ = ask();
            askedAt_ = now;
            known_ = true;
        }
        return value_;
    }

private:
    std::mutex lock_;
    Value value_{};
    std::chrono::steady_clock::time_point askedAt_{};
    bool known_ = false;
};

} // namespace plat
