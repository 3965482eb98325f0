/*
 * Works out one frame from the start values and k alone, so nothing is kept between calls.
 * SiteEventText words that same frame, so the message of success comes with the step whose bar
 * reaches its end.
 */
#include "display/site_event_steps.h"

#include <algorithm>
#include <cstdio>

namespace {

// A full of 0 takes the fallback instead of dividing by zero. Occupy passes 0 then 100 and destroy
// 100 then 0, so such a bar runs its whole length.
int Percent(int part, int full, int whenNoFull) { return full > 0 ? part * 100 / full : whenNoFull; }

} // namespace

SiteEventFrame SiteEventStep(const SiteEventStart& s, int k) {
    SiteEventFrame f;
    switch (s.event) {
    case SiteEvent::kOccupy: {
        const int p = Percent(s.full - s.remaining, s.full, 0);
        const int target = Percent(s.full - std::max(0, s.remaining - s.value), s.full, 100);
        // With full 200, remaining 150 and value 40, p is 25 and target 45: steps 1 to 19 show 26
        // to 44, and step 20 shows 45 and ends.
        if (k == 0) f.bar = p;
        else if (p + k < target) f.bar = p + k, f.goOn = true;
        else f.bar = target;
        f.done = f.bar >= 100;
        break;
    }
    case SiteEvent::kDestroy: {
        const int p = Percent(s.remaining, s.full, 100);
        const int target = Percent(std::max(0, s.remaining - s.value), s.full, 0);
        if (k == 0) f.bar = p;
        else if (target < p - k) f.bar = p - k, f.goOn = true;
        else f.bar = target;
        f.done = f.destroyedPicture = f.bar <= 0;
        break;
    }
    case SiteEvent::kRepair: {
        const int p = Percent(s.remaining, s.full, 0);
        if (k == 0) f.bar = -1, f.goOn = true;
        else if (p + k < 100) f.bar = p + k, f.goOn = true;
        else f.bar = 100;
        f.done = f.bar >= 100;
        f.destroyedPicture = !f.done;
        break;
    }
    }
    f.bar = std::min(f.bar, 100);
    // Repair's step 0 has bar -1, so its figure comes from the durability: 30 of 120 gives 25.
    f.percent = k == 0 && s.event == SiteEvent::kRepair ? Percent(s.remaining, s.full, 0) : std::max(0, f.bar);
    return f;
}

std::string SiteEventText(SiteEvent event, const SiteEventFrame& frame, const std::string& siteName) {
    if (frame.done) {
        switch (event) {
        case SiteEvent::kOccupy: return siteName + "を占領しました";
        case SiteEvent::kDestroy: return siteName + "の破壊に成功";
        case SiteEvent::kRepair: return siteName + "を修復しました";
        }
    }
    char figure[16];
    std::snprintf(figure, sizeof figure, "%d％", frame.percent);
    return std::string(event == SiteEvent::kOccupy ? "占領割合：" : "耐久度：") + figure;
}
