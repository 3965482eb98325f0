/*
 * Connects the information windows to the shell's window table. Each entry pairs a window index
 * with the function that registers its class and the one that creates it, so the shell can reach
 * the windows without naming their modules.
 */
#include "panels/info_windows.h"

#include "panels/label_window.h"
#include "panels/nation_window.h"
#include "panels/party_info.h"
#include "panels/party_table.h"
#include "panels/status_window.h"
#include "panels/terrain_info.h"
#include "panels/terrain_window.h"
#include "panels/weapon_window.h"
#include "shell/child_windows.h"

// Every index is set once, so the lines do not depend on their order. A new information window
// needs its own line here.
void InstallInfoWindows() {
    SetChildWindowPart(WIN_PARTYTBL, ChildWindowPart{RegisterPartyWinClasses, CreatePartyWindow, nullptr});
    SetChildWindowPart(WIN_PARTYINFO, ChildWindowPart{RegisterPartyInfoClass, CreatePartyInfoWindow, nullptr});
    SetChildWindowPart(WIN_NATION, ChildWindowPart{RegisterNationWinClass, CreateNationWindow, nullptr});
    SetChildWindowPart(WIN_PROGRESS, ChildWindowPart{RegisterProgressWinClasses, CreateProgressWindow, nullptr});
    SetChildWindowPart(WIN_WEAPON, ChildWindowPart{RegisterWeaponWinClass, CreateWeaponWindow, nullptr});
    SetChildWindowPart(WIN_LABEL, ChildWindowPart{RegisterLabelWinClass, CreateLabelWindow, nullptr});
    SetChildWindowPart(WIN_TERRAININFO, ChildWindowPart{RegisterTerrainInfoClass, CreateTerrainInfoWindow, nullptr});
    SetChildWindowPart(WIN_TERRAIN, ChildWindowPart{RegisterTerrainWinClass, CreateTerrainWindow, nullptr});
}
