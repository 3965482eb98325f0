#pragma once
// The progress of the site event dialog, step by step: how many bar cells a step shows, its text
// and picture, and whether the animation goes on. Step 0 shows where the site stands; every
// later step moves the bar one cell towards where the action leaves it.
#include <string>

enum class SiteEvent { kOccupy = 0, kDestroy = 1, kRepair = 2 };

struct SiteEventStart {
    SiteEvent event = SiteEvent::kOccupy;
    int full = 0;       // the site type's full occupation points (occupy) or durability
    int remaining = 0;  // the site's remaining occupation points, or its durability
    int value = 0;      // the points the action takes off (occupy, destroy)
};

struct SiteEventFrame {
    int bar = 0;                    // cells of the bar, 0 to 100; -1 draws no bar
    bool goOn = false;              // a further step follows
    bool destroyedPicture = false;  // the destroyed picture in place of the site's
    int percent = 0;                // the figure of "占領割合：%d％" / "耐久度：%d％"
    bool done = false;              // the text is the site type's message of success instead
};

SiteEventFrame SiteEventStep(const SiteEventStart& start, int k);

// The step's text in UTF-8, with the site type's name for the message of success.
std::string SiteEventText(SiteEvent event, const SiteEventFrame& frame, const std::string& siteName);
