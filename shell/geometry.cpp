/*
 * Converts points and rectangles between client and screen coordinates and does rectangle
 * arithmetic. Rectangles convert through their two corners, points through a temporary POINT and
 * the static overloads, which alone call the system. The tests and the intersection share one
 * inclusive-edge rule.
 */
#include "shell/geometry.h"

#include <algorithm>

#include "platform/win_window.h"

Point Point::ToScreen(HWND hwnd) const {
    POINT p{x, y};
    ToScreen(hwnd, &p);
    return {p.x, p.y};
}
Point Point::ToClient(HWND hwnd) const {
    POINT p{x, y};
    ToClient(hwnd, &p);
    return {p.x, p.y};
}
void Point::ToScreen(HWND hwnd, POINT* point) {
    if (hwnd) ClientToScreen(hwnd, point);
}
void Point::ToClient(HWND hwnd, POINT* point) {
    if (hwnd) ScreenToClient(hwnd, point);
}

Rect Rect::ToScreen(HWND hwnd) const {
    if (!hwnd) return {};
    Rect r = *this;
    r.ToScreenInPlace(hwnd);
    return r;
}
Rect Rect::ToClient(HWND hwnd) const {
    if (!hwnd) return {};
    Rect r = *this;
    r.ToClientInPlace(hwnd);
    return r;
}
void Rect::ToScreenInPlace(HWND hwnd) {
    SetTopLeft(TopLeft().ToScreen(hwnd));
    SetBottomRight(BottomRight().ToScreen(hwnd));
}
void Rect::ToClientInPlace(HWND hwnd) {
    SetTopLeft(TopLeft().ToClient(hwnd));
    SetBottomRight(BottomRight().ToClient(hwnd));
}

// The size is taken first because Width() changes as soon as left is assigned. Width 100 in an
// outer 10 to 300 gives 10 + (290 - 100) / 2 = 105, so right is 205. A larger rectangle overhangs
// both sides.
void Rect::CenterIn(const Rect& outer) {
    const Point size = Size();
    left = outer.left + (outer.Width() - size.x) / 2;
    top = outer.top + (outer.Height() - size.y) / 2;
    right = left + size.x;
    bottom = top + size.y;
}

bool Rect::IsInside(const Rect& outer) const {
    return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
}

// Touching edges count: 0 to 10 and 10 to 20 meet at 10, and Intersection then has width 0.
bool Rect::Intersects(const Rect& other) const {
    return std::max(left, other.left) <= std::min(right, other.right) &&
           std::max(top, other.top) <= std::min(bottom, other.bottom);
}

bool Rect::ContainsPoint(Point p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }

Rect Rect::Intersection(const Rect& other) const {
    if (!Intersects(other)) return {};
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

// A cleared rectangle is no neutral element: joined with (50, 50, 60, 60) it gives (0, 0, 60, 60).
Rect Rect::Union(const Rect& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}
