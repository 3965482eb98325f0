/*
 * Turns a snapshot of the game and its windows into one state for each governed menu item, and
 * puts such states on a real menu. The first half works from its argument alone and touches no
 * window. It writes its rules into a collection keyed by item id, where a later rule replaces an
 * earlier one for the same id, so the order of the calls is part of the result. The second half
 * takes the finished list and changes the text, the greying and the check mark of each item in it.
 */
#include "shell/main_menu_state.h"

#include <map>

#include "platform/win_menu.h"
#include "platform/win_resources.h"
#include "shell/main_command_ids.h"

namespace {

// Items are collected by id so a later rule overrides an earlier one, as the rules are stated.
class MenuStates {
public:
    // A greyed item is stored unchecked whatever the caller passes: enabled false with checked
    // true gives false and false. The text id already stored is carried over, so setting an item
    // again keeps a text chosen earlier.
    void Set(int id, bool enabled, bool checked = false) { states_[id] = {id, enabled, enabled && checked, Text(id)}; }
    // Call it after Set for the same id: on an unknown id the map would make an entry whose own id
    // field is 0.
    void SetText(int id, int textId) { states_[id].textId = textId; }
    // The map is walked in rising id order, which is what makes the order fixed and each id
    // single.
    std::vector<MenuItemState> Result() const {
        std::vector<MenuItemState> out;
        for (const auto& [id, state] : states_) out.push_back(state);
        return out;
    }

private:
    int Text(int id) const {
        const auto it = states_.find(id);
        return it == states_.end() ? 0 : it->second.textId;
    }
    std::map<int, MenuItemState> states_;
};

bool IsMenuPhase(int phase) { return phase == 2 || phase == 3 || phase == 5; }

} // namespace

std::vector<MenuItemState> ComputeMainMenuState(const MainMenuInputs& in) {
    MenuStates menu;
    const bool running = in.gameActive && in.gameOpen;
    const bool local = !in.netGame;

    menu.Set(IDM_CHAT, in.netGame, in.chatExists);

    // Items the rules below govern only during a local game are available otherwise, so an item
    // greyed during a game does not stay greyed after it.
    bool m = true;
    // Outside a running local game m stays true. Within one, a person's turn in phase 2 gives
    // true, while phase 4, or a turn the computer plays, gives false and greys every item set from
    // m.
    if (running && local) m = !in.computerActing && in.firstPersonOnMove && IsMenuPhase(in.phase);
    const bool canStartOrSave = in.netGame ? false : (running ? m : true);
    menu.Set(IDM_NEW_GAME, canStartOrSave);
    menu.Set(IDM_OPEN_GAME, canStartOrSave);
    // A network game is hosted or joined from no game at all.
    menu.Set(IDM_NET_HOST, !in.netGame && !in.gameOpen);
    menu.Set(IDM_NET_JOIN, !in.netGame && !in.gameOpen);
    // Differs from opening a game in one case: with no game running there is nothing to save, so
    // the result is false and not true.
    menu.Set(IDM_SAVE_GAME, in.netGame ? false : (running ? m : false));
    menu.Set(IDM_SAVE_GAME_AS, in.netGame ? false : (running ? m : false));
    menu.Set(IDM_SETTINGS, m);
    menu.Set(IDM_WEAPON_WINDOW, m, in.weaponWindow);
    menu.Set(IDM_TERRAIN_WINDOW, m, in.terrainWindow);
    menu.Set(IDM_HELP_CONTENTS, m);
    menu.Set(IDM_ABOUT, m);
    menu.Set(IDM_HOME_PAGE, m);

    // Looser than m: neither the phase nor whose turn it is counts, and it holds for network games
    // too.
    const bool o = running && !in.computerActing;
    menu.Set(IDM_NEXT_PARTY, o);
    menu.Set(IDM_NEXT_SITE, o);
    menu.Set(IDM_CONDITIONS, o);
    const bool viewItems = o && !(running && in.frameIconic);
    menu.Set(IDM_ZOOM, viewItems);
    // The text is set after the item itself. Any other cell size leaves the text id at 0, so the
    // item is not renamed.
    if (in.viewCellSize == 32) menu.SetText(IDM_ZOOM, kTextWideView);
    if (in.viewCellSize == 16) menu.SetText(IDM_ZOOM, kTextCloseView);
    menu.Set(IDM_HEX_FRAME, viewItems, in.hexFrameOn);

    menu.Set(IDM_END_PHASE, o);
    if (in.phase == 5) menu.SetText(IDM_END_PHASE, kTextEndAction);
    if (in.phase == 6) menu.SetText(IDM_END_PHASE, kTextEndTurnPhase);

    menu.Set(IDM_LABEL_WINDOW, o, in.labelWindow);
    menu.Set(IDM_TOOL_WINDOW, o, in.toolOpen);
    menu.Set(IDM_HQ_WINDOW, o, in.hqMap);
    menu.Set(IDM_PARTY_TABLE, o, in.partyTable);
    menu.Set(IDM_NATION_WINDOW, o, in.nationWindow);
    menu.Set(IDM_STATUS_TABLE, o, in.statusTable);
    menu.Set(IDM_PARTY_INFO, o, in.partyInfo);
    menu.Set(IDM_TERRAIN_INFO, o, in.terrainInfo);
    menu.Set(IDM_BRIEFING, o);
    menu.Set(IDM_CASCADE, o);
    menu.Set(IDM_TILE, o);
    menu.Set(IDM_ARRANGE_ICONS, o);

    // These replace the entries made from o above. In a local game the first two stay available
    // even while the computer acts or no game runs; the other two follow who plays the nation on
    // move.
    if (local) {
        menu.Set(IDM_HQ_WINDOW, true, in.hqMap);
        menu.Set(IDM_TOOL_WINDOW, true, in.toolOpen);
        menu.Set(IDM_NATION_WINDOW, in.onMovePlayedHere, in.nationWindow);
        menu.Set(IDM_STATUS_TABLE, in.onMovePlayedHere, in.statusTable);
    }
    return menu.Result();
}

void ApplyMainMenuState(HMENU menu, const std::vector<MenuItemState>& states) {
    for (const MenuItemState& s : states) {
        const UINT id = static_cast<UINT>(s.id);
        char text[256];
        // The text goes first because ModifyMenu replaces the item's state along with it; the
        // enabling and checking below then set it again. A string that fails to load leaves the
        // old text.
        if (s.textId != 0 && LoadString(nullptr, static_cast<UINT>(s.textId), text, sizeof text) > 0)
            ModifyMenu(menu, id, MF_BYCOMMAND | MF_STRING, id, text);
        EnableMenuItem(menu, id, MF_BYCOMMAND | (s.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(menu, id, MF_BYCOMMAND | (s.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}
