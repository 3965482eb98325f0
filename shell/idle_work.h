#pragma once
// The message loop's idle work: one network step in a network game, one think step while the
// computer plays a local game, nothing otherwise. The sources are the layers that do the work;
// one that this build does not have is left empty and its work is not done.
#include <functional>

struct IdleSources {
    std::function<bool()> isNetGame;        // a network game runs
    std::function<bool()> isComputerActing; // the computer plays the nation on move
    std::function<bool()> netStep;          // one network idle step; whether it did anything
    std::function<void()> thinkStep;        // one think step of the computer player
};

enum class IdleWork { none, netStep, thinkStep };

// What the idle pass does with these sources now.
IdleWork ChooseIdleWork(const IdleSources& sources);
// Does that work, then polls the Shift key. Answers whether it did any work (a network step that
// found nothing to do did none), so the loop waits for events instead of spinning while there is none.
bool RunIdleWork(const IdleSources& sources);
