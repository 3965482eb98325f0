// Wave sounds: the effects (only while the program is active and the sound-effect switch is
// on), the chime of the turn alarm, and the move sound of the party that moves or acts.
#include <algorithm>
#include <cstdio>
#include <string>

#include "model/game_arenas.h"
#include "model/weapon_records.h"
#include "platform/win_media.h"
#include "rules/effect_sound.h"
#include "rules/flow_flags.h"
#include "rules/frame_activity.h"
#include "rules/party_sound.h"
#include "shell/settings.h"
#include "shell/sound_service.h"

namespace {

constexpr int kLastFireSound = 16;
constexpr int kLastChime = 9;
constexpr int kLastMoveSound = 7;
constexpr UINT kSync = SND_SYNC | SND_NODEFAULT;
constexpr UINT kAsync = SND_ASYNC;

// on is the last start or stop that got through the checks, weapon the last one asked for that has
// a move sound, -1 for none.
struct PartySoundState {
    int on = 0;
    int weapon = -1;
};
PartySoundState& P() {
    static PartySoundState s;
    return s;
}

bool EffectsOn() { return GetOptionFlags()[kOptSoundEffectSw] == 1; }
bool EffectsPlay() { return IsAppActive() != 0 && EffectsOn(); }

void Play(int slot, const std::string& name, UINT flags) { sndPlaySound(MakeDataPath(slot, name).c_str(), flags); }

void PlayEffect(int slot, const std::string& name, UINT flags) {
    if (EffectsPlay()) Play(slot, name, flags);
}

std::string Numbered(const char* pattern, int number) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// The move sound of a weapon, or -1 for none (a number outside 0 to 7 included).
int MoveSoundOf(uint16_t weapon) {
    const WeaponRecord* table = GetWeaponTable();
    // The range test comes before the table is indexed; a missing table also means silence.
    if (weapon >= kWeaponCount || table == nullptr) return -1;
    const int sound = table[weapon].moveSound;
    return sound <= kLastMoveSound ? sound : -1;
}

} // namespace

int PlayChime(int chime, int limit, int* count) {
    // The count is tested before playing, so a refused call leaves it alone. With *count 0 and
    // limit 3, three calls play and the fourth answers 0.
    if (count == nullptr || *count >= limit) return 0;
    Play(PATH_CHIME, Numbered("chime%02d.wav", std::clamp(chime, 0, kLastChime)), kSync);
    ++*count;
    return 1;
}

void PlayFireSound(int number) {
    // Unlike a chime number, a fire number out of range is not clamped: 17 plays nothing.
    if (number >= 0 && number <= kLastFireSound) PlayEffect(PATH_FIRE, Numbered("fire%02d.wav", number), kSync);
}

void PlayExp0Sound() { PlayEffect(PATH_MUSIC, "exp0.wav", kAsync); }
void PlayExp1Sound() { PlayEffect(PATH_MUSIC, "exp1.wav", kAsync); }
void PlayExp2Sound() { PlayEffect(PATH_MUSIC, "exp2.wav", kAsync); }
void PlayBombSound() { PlayEffect(PATH_MUSIC, "bomb.wav", kAsync); }
void PlayWinLoseSound(int win) { PlayEffect(PATH_MUSIC, win != 0 ? "win.wav" : "lose.wav", kSync); }
void PlayButtonSound() { PlayEffect(PATH_MUSIC, "button.wav", kSync); }

void StopWaveSound() {
    // Program activity is not asked here, so a sound can still be cut off after the program has
    // become inactive.
    if (EffectsOn()) sndPlaySound(nullptr, 0);
}

void PlayPartySound(int on, uint16_t weapon) {
    if (IsAppActive() == 0 || weapon == 0xFFFF) return;
    const int sound = MoveSoundOf(weapon);
    if (sound < 0) return;
    // Stored ahead of the tests below, so GetPartySoundWeapon reports this weapon even when the
    // switch is off or the computer's move is kept silent.
    P().weapon = weapon;
    // The computer's turn blocks a start but lets a stop through. A repeated start returns here
    // too, so the asynchronous wave is not restarted at each call while the party keeps moving.
    if (!EffectsOn() || (IsComputerActing() != 0 && on == 1) || on == P().on) return;
    P().on = on;
    if (on == 1) {
        Play(PATH_MUSIC, Numbered("tkse%02d.wav", sound), kAsync);
        return;
    }
    if (P().weapon != -1) sndPlaySound(nullptr, 0);
    P().weapon = -1;
}

void StopPartySound() {
    // With the switch off, neither the wave nor the on flag is touched. With it on, clearing the
    // flag lets the next start play; the weapon stays until ClearPartySoundWeapon.
    if (!EffectsOn()) return;
    sndPlaySound(nullptr, 0);
    P().on = 0;
}

int GetPartySoundWeapon() { return P().weapon; }
void ClearPartySoundWeapon() { P().weapon = -1; }
