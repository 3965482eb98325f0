/*
 * Steps a source picture into a target picture through one shared state, gReveal, so starting
 * another reveal replaces the one before. A Set function stores the pictures and their division,
 * then StartReveal clears the progress, checks the values and picks the kind. StepReveal then runs
 * one step of that kind, called by RevealTick on the window timer or directly by a caller. A step
 * copies its pieces, moves the counters on and returns 0 when it was the last, which clears the
 * kind. The pictures are not owned and must outlive the reveal.
 */
#include "display/reveal_effects.h"

#include <algorithm>

#include "display/blitters.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"

namespace {

struct RevealState {
    DibImage* target = nullptr;
    DibImage* source = nullptr;
    int columns = 1;
    int rows = 1;
    // Grid counts these spacings in pieces; Blinds and Cascade count them in pixels.
    int stepX = 1;
    int stepY = 1;
    int offsetX = 0;
    int offsetY = 0;
    // The meaning depends on the kind: Rows counts the copied rows in b, Grid keeps the first
    // column and row of the current pass, Blinds the pixel start of its strips and Cascade the
    // pixel reached along each edge.
    int a = 0;
    int b = 0;
    int gx = 0;
    int gy = 0;
    int position = 0;
    int direction = 3;
    int phase = 0;
    int key = 250;
    int kind = 0;
};
RevealState gReveal;

constexpr int kSweepStride = 3;

int W() { return gReveal.source != nullptr ? gReveal.source->GetWidth() : 0; }
int H() { return gReveal.source != nullptr ? gReveal.source->GetHeight() : 0; }
int PieceW() { return W() / gReveal.columns; }
int PieceH() { return H() / gReveal.rows; }

void ResetProgress() {
    gReveal.a = gReveal.b = gReveal.gx = gReveal.gy = gReveal.position = gReveal.phase = 0;
    gReveal.direction = kSweepStride;
}

// Copies the source rectangle (x, y, w, h), cut to the source, to its place in the target.
void CopyPiece(int x, int y, int w, int h, int targetX, int targetY) {
    // A negative start shortens the piece and shifts its target equally: x -5, w 20 and targetX 10
    // become 0, 15 and 15.
    if (x < 0) { w += x; targetX -= x; x = 0; }
    if (y < 0) { h += y; targetY -= y; y = 0; }
    w = std::min(w, W() - x);
    h = std::min(h, H() - y);
    if (w <= 0 || h <= 0) return;
    RnDIBitBlt(gReveal.target, targetX, targetY, w, h, gReveal.source, x, y, gReveal.key);
}

void CopyAtOffset(int x, int y, int w, int h) { CopyPiece(x, y, w, h, x + gReveal.offsetX, y + gReveal.offsetY); }

int CentreOut() {
    const int pw = PieceW();
    const int ph = PieceH();
    // An undivided axis has one piece as large as the picture; with the centre at the far edge the
    // rectangle starts at 0 and CopyPiece cuts it to the full extent.
    const int cx = gReveal.columns == 1 ? W() : W() / 2;
    const int cy = gReveal.rows == 1 ? H() : H() / 2;
    // StartReveal sets gx to 1, so a width of 100 in 10 columns shows 30 to 70 at the first step
    // and everything at the fourth, when gx is 5.
    if (pw * gReveal.gx < W() / 2) ++gReveal.gx;
    if (ph * gReveal.gy < H() / 2) ++gReveal.gy;
    const int rx = pw * gReveal.gx;
    const int ry = ph * gReveal.gy;
    CopyPiece(cx - rx, cy - ry, 2 * rx, 2 * ry, cx - rx, cy - ry);
    return pw * gReveal.gx >= W() / 2 && ph * gReveal.gy >= H() / 2 ? 0 : 1;
}

int Rows() {
    const int pw = PieceW();
    const int ph = PieceH();
    // The last piece of a row and the last row reach the picture's edge when it does not divide.
    const int height = gReveal.b == gReveal.rows - 1 ? H() - ph * gReveal.b : ph;
    for (int i = 0; i < gReveal.columns; ++i) {
        const bool last = i == gReveal.columns - 1;
        CopyAtOffset(pw * i, ph * gReveal.b, last ? W() - pw * i : pw, height);
    }
    ++gReveal.b;
    return gReveal.b >= gReveal.rows ? 0 : 1;
}

int Sweep() {
    const bool vertical = gReveal.columns > 1;
    const int size = vertical ? PieceW() : PieceH();
    const int extent = vertical ? W() : H();
    if (vertical) CopyAtOffset(gReveal.position, 0, size, H());
    else CopyAtOffset(0, gReveal.position, W(), size);
    // Moving three strips at a time takes three passes. Nine strips are copied as 0, 3, 6, then 9
    // is corrected to 8 for 8, 5, 2, then -1 to 1 for 1, 4, 7.
    gReveal.position += gReveal.direction * size;
    if (gReveal.position >= extent) {
        if (gReveal.phase == 2) {
            gReveal.phase = 3;
            return 0;
        }
        gReveal.direction = -kSweepStride;
        gReveal.position -= size;
        gReveal.phase = 1;
    } else if (gReveal.position < 0) {
        gReveal.direction = kSweepStride;
        gReveal.position += 2 * size;
        gReveal.phase = 2;
    }
    return 1;
}

int Grid() {
    const int pw = PieceW();
    const int ph = PieceH();
    for (int y = gReveal.b; y < gReveal.rows; y += gReveal.stepY)
        for (int x = gReveal.a; x < gReveal.columns; x += gReveal.stepX) CopyAtOffset(x * pw, y * ph, pw, ph);
    // The start row b runs through its values before the start column a moves, so a spacing of 2
    // by 2 takes four passes.
    if (++gReveal.b >= gReveal.stepY) {
        gReveal.b = 0;
        ++gReveal.a;
    }
    return gReveal.a >= gReveal.stepX ? 0 : 1;
}

int Blinds() {
    const int pw = PieceW();
    const int ph = PieceH();
    const RevealState& r = gReveal;
    // With 10-pixel pieces and stepX 40, strips start at 0, 40, 80, then at 10, 50, 90, and the
    // gaps close after four steps. An undivided axis draws none, but its counter still moves so
    // that the end test can pass.
    if (r.columns != 1) CopySourceStrips(r.target, r.source, true, r.a, r.stepX, pw, r.offsetX, r.offsetY, r.key);
    if (r.rows != 1) CopySourceStrips(r.target, r.source, false, r.b, r.stepY, ph, r.offsetX, r.offsetY, r.key);
    gReveal.a += pw;
    gReveal.b += ph;
    return gReveal.a >= gReveal.stepX && gReveal.b >= gReveal.stepY ? 0 : 1;
}

// One edge of the cascade: the counter grows by a piece until the pieces fill one spacing, by
// the spacing after that; the pieces run from counter - piece on, a spacing less a piece apart.
void CascadeEdge(int& counter, int& growth, int piece, int step, bool top) {
    // With piece 10 and step 40 the first call puts pieces at 0 and 30, the second at 10, 40 and
    // 70. Growth stops at 40 / 10 = 4, after which the counter jumps by 40.
    if (growth < step / piece && step != 1) {
        counter += piece;
        ++growth;
    } else {
        counter += step;
    }
    const int gap = std::max(step - piece, 1);
    for (int k = 0; k <= growth; ++k) {
        const int at = counter - piece + k * gap;
        if (top) CopyAtOffset(at, 0, piece, PieceH());
        else CopyAtOffset(0, at, PieceW(), piece);
    }
}

int Cascade() {
    CascadeEdge(gReveal.a, gReveal.gx, PieceW(), gReveal.stepX, true);
    CascadeEdge(gReveal.b, gReveal.gy, PieceH(), gReveal.stepY, false);
    // Compared in whole spacings: a width of 100 with stepX 40 counts as reached once a is 80.
    // Either edge getting there ends the reveal.
    const bool across = gReveal.a / gReveal.stepX >= W() / gReveal.stepX;
    const bool down = gReveal.b / gReveal.stepY >= H() / gReveal.stepY;
    return across || down ? 0 : 1;
}

void RevealTick(HWND window, UINT, UINT_PTR, DWORD) {
    const int going = StepReveal();
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    if (!going) {
        KillTimer(window, kRevealTimer);
        PostMessage(window, kRevealDoneMessage, 1, 0);
    }
}

} // namespace

void SetRevealImages(DibImage* target, DibImage* source, int columns, int rows, int stepX, int stepY, int offsetX,
                     int offsetY) {
    gReveal.target = target;
    gReveal.source = source;
    gReveal.columns = columns;
    gReveal.rows = rows;
    gReveal.stepX = stepX;
    gReveal.stepY = stepY;
    gReveal.offsetX = offsetX;
    gReveal.offsetY = offsetY;
}

void SetRevealImagesAtOrigin(DibImage* target, DibImage* source, int columns, int rows, int stepX, int stepY) {
    SetRevealImages(target, source, columns, rows, stepX, stepY, 0, 0);
    ResetProgress();
}

void SetRevealPair(DibImage* target, DibImage* source, int columns, int rows) {
    SetRevealImages(target, source, columns, rows, gReveal.stepX, gReveal.stepY, 0, 0);
}

void SetRevealKey(int key) { gReveal.key = key; }

void CopySourceStrips(DibImage* target, DibImage* source, bool columns, int first, int period, int size, int targetX,
                      int targetY, int key) {
    if (period < 1 || size < 1) return;
    const int w = source->GetWidth();
    const int h = source->GetHeight();
    for (int at = std::max(first, 0); at < (columns ? w : h); at += period) {
        if (columns) RnDIBitBlt(target, at + targetX, targetY, std::min(size, w - at), h, source, at, 0, key);
        else RnDIBitBlt(target, targetX, at + targetY, w, std::min(size, h - at), source, 0, at, key);
    }
}

int StartReveal(HWND window, int kind, UINT interval) {
    ResetProgress();
    gReveal.kind = 0;
    if (kind < 1 || kind > 6 || gReveal.target == nullptr || gReveal.source == nullptr) return 0;
    // The division is tested before PieceW and PieceH, which divide by it.
    if (gReveal.columns < 1 || gReveal.rows < 1 || PieceW() < 1 || PieceH() < 1) return 0;
    if (kind >= 4 && (gReveal.stepX < 1 || gReveal.stepY < 1)) return 0;
    if (kind == 1) gReveal.gx = gReveal.gy = 1;
    gReveal.kind = kind;
    // Without a window no timer is set, and the caller advances the reveal through StepReveal.
    if (window != nullptr) SetTimer(window, kRevealTimer, interval, RevealTick);
    return 1;
}

void StopReveal(HWND window, int notify) {
    KillTimer(window, kRevealTimer);
    gReveal.kind = 0;
    if (notify == 1) PostMessage(window, kRevealDoneMessage, 0, 0);
}

int StepReveal() {
    int going = 0;
    switch (gReveal.kind) {
    case 1: going = CentreOut(); break;
    case 2: going = Rows(); break;
    case 3: going = Sweep(); break;
    case 4: going = Grid(); break;
    case 5: going = Blinds(); break;
    case 6: going = Cascade(); break;
    default: return 0;
    }
    if (!going) gReveal.kind = 0;
    return going;
}
