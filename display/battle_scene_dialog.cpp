// The real-fight scene ("RealFightDialogBox", 520 x 376): the still picture for half a second,
// the fire sound and two seconds, then explosions over the machines each side loses and marks
// over their icons, two seconds more, and the scene closes by itself. The scene is drawn into an
// image and every step is a timer message, so each frame reaches the screen and the person's
// other input waits its turn. A click during the explosions ends the scene with 1, at any other
// time with 0.
#include <memory>
#include <vector>

#include "display/battle_scene.h"
#include "display/battle_scene_dialog.h"
#include "display/battle_scene_pictures.h"
#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/program_frame.h"
#include "model/game_arenas.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/battle_display.h"
#include "rules/battle_options.h"
#include "rules/cell_info.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/effect_sound.h"
#include "rules/frame_activity.h"
#include "rules/nation_predicates.h"
#include "shell/dialog_helpers.h"

namespace {

constexpr const char* kSceneTemplate = "RealFightDialogBox";
constexpr UINT_PTR kSceneTimer = 1;
constexpr UINT_PTR kStepTimer = 2;
constexpr UINT kStillMs = 500;
constexpr UINT kHoldMs = 2000;
constexpr int kClosingState = 10;

struct Scene {
    SceneState state;
    ScenePictures pictures;
    std::unique_ptr<DibImage> image;
    std::vector<SceneStep> steps;
    size_t next = 0;
    // The phase: 0 before the first paint, 1 the still picture, 2 after the fire sound, 3 the
    // explosions, 10 the closing hold.
    int s = 0;
    bool exploding = false;
    int fireSound = -1;
    uint8_t lastSlots[2] = {0, 0}; // the test entry keeps the slots of the last battle
};
Scene& S() {
    static Scene scene;
    return scene;
}

void Present(HWND dialog) {
    InvalidateRect(dialog, nullptr, FALSE);
    UpdateWindow(dialog);
}

// An ordered attack sounds the attacker's armament, otherwise the defender's. The answer is -1
// when that party does not exist, its slot is outside 0 to 3, or the slot's kind is 0xFFFF.
int FireSoundOf(const SceneState& scene) {
    const SceneSide& side = scene.ordered ? scene.attacker : scene.defender;
    const PartyView party = ViewParty(side.party);
    if (!party || side.slot < 0 || side.slot > 3) return -1;
    const uint16_t kind = party.weapon->armaments[side.slot].kind;
    return kind == 0xFFFF ? -1 : kind;
}

// Prepares everything the timers and paints use later; it answers false, before anything is
// loaded, when the attacker's party does not exist.
bool Start(HWND dialog, Scene& scene) {
    const PartyView attacker = ViewParty(scene.state.attacker.party);
    if (!attacker) return false;
    const WeaponRecord* table = GetWeaponTable();
    for (SceneSide* side : {&scene.state.attacker, &scene.state.defender}) {
        // A weapon number outside the table, such as 0xFFFF, leaves the side's places and blasts
        // at zero.
        if (side->weapon < kWeaponCount)
            SetBattleSpritePositions(table[side->weapon], side == &scene.state.attacker, side->places, side->blasts);
    }
    LoadRealFightCategoryBitmap();
    scene.pictures = LoadScenePictures(scene.state, IsHumanNation(scene.state.attacker.nation) != 0);
    scene.image = CreateSceneImage(dialog);
    ComposeScene(dialog, scene.image.get(), scene.pictures, scene.state);
    scene.fireSound = FireSoundOf(scene.state);
    // With status 1 the plan holds just the last frame of each explosion and no waits.
    scene.steps = PlanSceneSteps(scene.state, GetRealFightStatus() == 1);
    scene.next = 0;
    scene.s = 0;
    scene.exploding = false;
    const int width = kSceneWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int height = kSceneHeight + 2 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    CenterWindowSize(dialog, width, height);
    return true;
}

// Draws the steps up to the next wait; at the end the last state stays two seconds.
void RunSteps(HWND dialog, Scene& scene) {
    // Steps without a wait are drawn into the image but not shown yet, so the restore of frame 0
    // and the drawing of frame 1 reach the screen as one change. A plan without waits runs through
    // in a single call.
    while (scene.next < scene.steps.size()) {
        const SceneStep& step = scene.steps[scene.next++];
        if (step.bang) PlayBombSound();
        DrawSceneStep(scene.image.get(), scene.pictures, scene.state, step);
        // `next` already points past this step, so the following timer message goes on with the
        // one after it.
        if (step.waitMs > 0) {
            Present(dialog);
            SetTimer(dialog, kStepTimer, static_cast<UINT>(step.waitMs), nullptr);
            return;
        }
    }
    KillTimer(dialog, kStepTimer);
    // The phase is still 3 here, and this call paints at once. Were `exploding` cleared before it,
    // OnPaint would take the scene for one about to explode and start the step timer again.
    Present(dialog);
    scene.exploding = false;
    SetTimer(dialog, kSceneTimer, kHoldMs, nullptr);
    scene.s = kClosingState;
}

// Moves phase 1 to 2 with the fire sound and the two-second wait, then 2 to 3, where the paint
// forced by Present starts the explosions. In phase 10 it closes the scene.
void OnSceneTimer(HWND dialog, Scene& scene) {
    if (scene.s == 1) {
        SetTimer(dialog, kSceneTimer, kHoldMs, nullptr);
        PlayFireSound(scene.fireSound);
    }
    if (scene.s <= 2) {
        ++scene.s;
        Present(dialog);
        return;
    }
    EndDialog(dialog, 0);
}

// Paints also drive the scene. The half second counts from the first paint rather than from the
// dialog's creation, so the still picture is on screen for that time; the paint in phase 3 hands
// over from the scene timer to the step timer.
void OnPaint(HWND dialog, Scene& scene) {
    PaintFromBitmap(dialog, scene.image != nullptr ? scene.image->GetBitmap() : nullptr, nullptr);
    if (scene.s == 0) {
        SetTimer(dialog, kSceneTimer, kStillMs, nullptr);
        scene.s = 1;
    } else if (scene.s == 3 && !scene.exploding) {
        KillTimer(dialog, kSceneTimer);
        // Keeps later paints in phase 3, which every shown step causes, from starting the
        // explosions again.
        scene.exploding = true;
        SetTimer(dialog, kStepTimer, 0, nullptr);
    }
}

INT_PTR SceneProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    Scene& scene = S();
    switch (msg) {
    case WM_INITDIALOG:
        if (!Start(dialog, scene)) EndDialog(dialog, 0);
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        OnPaint(dialog, scene);
        return TRUE;
    case WM_TIMER:
        if (wparam == kStepTimer) {
            // Windows timers repeat, so this one is stopped at each message and RunSteps sets it
            // anew with the wait of the step just drawn.
            KillTimer(dialog, kStepTimer);
            RunSteps(dialog, scene);
        } else {
            OnSceneTimer(dialog, scene);
        }
        return TRUE;
    case WM_LBUTTONDOWN:
        EndDialog(dialog, scene.exploding ? 1 : 0);
        return TRUE;
    case WM_DESTROY:
        KillTimer(dialog, kSceneTimer);
        KillTimer(dialog, kStepTimer);
        // The scene object is static, so the pictures are released here and the phase goes back to
        // 0 for the next opening; `lastSlots` stays for the test entry.
        scene.pictures = ScenePictures{};
        scene.image.reset();
        scene.s = 0;
        scene.exploding = false;
        FreeRealFightCategoryBitmap();
        return TRUE;
    default:
        return FALSE;
    }
}

int RunScene(HWND owner, const SceneState& state) {
    Scene& scene = S();
    scene.state = state;
    return static_cast<int>(RunRuleDialog(kSceneTemplate, SceneProc, 0, owner));
}

} // namespace

int ShowRealFight(const BattleRecord& record) {
    // Stored before the window checks, so a battle whose scene is not shown still leaves its slots
    // to the test entry.
    S().lastSlots[0] = record.attackerResult.slot;
    S().lastSlots[1] = record.defenderResult.slot;
    const SceneState state = FillSceneState(record);
    if (!IsMainFrameActive()) return 0;
    if (!IsAppActive()) return 1;
    return RunScene(GetMainFrame(), state);
}

int ShowRealFightFromValues(HWND owner, uint16_t attacker, int attackerStrength, int attackerLosses,
                            int attackerTerrain, uint16_t defender, int defenderStrength, int defenderLosses,
                            int defenderTerrain) {
    SceneState state = SceneFromValues(attacker, attackerStrength, attackerLosses, attackerTerrain, defender,
                                       defenderStrength, defenderLosses, defenderTerrain);
    // SceneFromValues leaves both slots at 0. As it also leaves `ordered` at 0, the defender's
    // slot is the one that decides the fire sound.
    state.attacker.slot = S().lastSlots[0];
    state.defender.slot = S().lastSlots[1];
    return RunScene(owner, state);
}
