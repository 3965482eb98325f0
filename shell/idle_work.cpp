/*
 * Picks at most one step for an idle pass and runs it, treating an empty source as a no.
 */
#include "shell/idle_work.h"

#include "shell/shift_key.h"

IdleWork ChooseIdleWork(const IdleSources& s) {
    // A network game never falls through to the local think step, even without a netStep.
    if (s.isNetGame && s.isNetGame()) return s.netStep ? IdleWork::netStep : IdleWork::none;
    if (s.isComputerActing && s.isComputerActing() && s.thinkStep) return IdleWork::thinkStep;
    return IdleWork::none;
}

bool RunIdleWork(const IdleSources& s) {
    const IdleWork work = ChooseIdleWork(s);
    bool worked = work != IdleWork::none;
    if (work == IdleWork::netStep) worked = s.netStep();
    if (work == IdleWork::thinkStep) s.thinkStep();
    PollShiftKey();
    return worked;
}
