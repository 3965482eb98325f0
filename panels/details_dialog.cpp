/*
 * Gives the details dialogs their common window work: sizing, painting and ending. OpenDetailsPage
 * supplies the bitmap and palette that the dialog keeps, DrawDetailsPage paints with that bitmap,
 * and CloseDetailsPage releases both.
 */
#include "panels/details_dialog.h"

#include "display/battle_scene_pictures.h"
#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "shell/settings.h"

namespace {
constexpr int kOk = 20001;
}

SIZE OpenDetailsPage(HWND dialog, int picture, SIZE fallback, HBITMAP* page, HPALETTE* palette) {
    *page = LoadBitmapResource(picture, palette);
    SIZE size = fallback;
    BITMAP info{};
    // The fallback stays in force both when the picture fails to load and when its dimensions
    // cannot be read.
    if (*page && GetObject(*page, sizeof(info), &info)) size = {info.bmWidth, info.bmHeight};
    // The button is placed in client coordinates: a page 300 high puts it at y 270 to 294, leaving
    // 6 pixels below.
    MoveWindow(GetDlgItem(dialog, kOk), 394, size.cy - 30, 80, 24, TRUE);
    CenterWindowOnScreen(dialog, size.cx + 2 * GetSystemMetrics(SM_CXDLGFRAME),
                         size.cy + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION), SWP_NOZORDER);
    return size;
}

// Clearing the handle makes a second call harmless, as a null page is skipped.
void CloseDetailsPage(HBITMAP* page, HPALETTE palette) {
    if (*page) DeleteBitmapAndPalette(*page, palette);
    *page = nullptr;
}

void DrawDetailsPage(HDC dc, HBITMAP page, uint16_t weapon, const std::vector<DetailsText>& texts) {
    if (page) BlitBitmapColored(dc, 0, 0, page, 0, 0xBFBFBF);
    const WeaponRecord* weapons = GetWeaponTable();
    HPALETTE palette = nullptr;
    // Both tests must precede the table access, for the table may be null and the index may lie
    // past its end; either case leaves the page without a weapon picture.
    HBITMAP picture = weapons && weapon < kWeaponCount
                          ? LoadBitmapFile(RealFightImagePath(weapons[weapon].picture, true).c_str(), &palette)
                          : nullptr;
    if (picture) {
        SelectGamePalette(dc);
        DrawWeaponPicture(dc, picture, weapons[weapon].targetClass, 30, 8, GetDataPath(PATH_BACKGROUND).c_str());
        DeleteBitmapAndPalette(picture, palette);
    }
    // Texts come last so that neither picture covers them.
    for (const DetailsText& t : texts) {
        if (t.inBox)
            DrawTextInRect(dc, t.place.left, t.place.top, t.place.right, t.place.bottom, t.text.c_str(), t.height, 1,
                           t.color, DT_CENTER);
        else
            DrawTextAt(dc, t.place.left, t.place.top, t.text.c_str(), t.height, 1, t.color);
    }
}

bool EndDetailsOnOk(HWND dialog, WPARAM wparam) {
    // The dialog manager sends IDCANCEL for Escape.
    if (LOWORD(wparam) != kOk && LOWORD(wparam) != IDCANCEL) return false;
    EndDialog(dialog, 0);
    return true;
}
