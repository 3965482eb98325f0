#pragma once
// Small value classes for window geometry: points, rectangles whose tests count the right and
// bottom edges as inside, and a flag that remembers the value it was set for.
#include "platform/win_types.h"

#include <cstdint>

class Point {
public:
    Point() = default;
    Point(int32_t x_value, int32_t y_value) : x(x_value), y(y_value) {}

    Point Offset(int32_t dx, int32_t dy) const { return {x + dx, y + dy}; }
    Point Minus(int32_t dx, int32_t dy) const { return {x - dx, y - dy}; }
    Point Divide(int32_t n) const { return {x / n, y / n}; }
    Point Multiply(int32_t n) const { return {x * n, y * n}; }
    // Client to screen coordinates of the window and back; unchanged without a window.
    Point ToScreen(HWND hwnd) const;
    Point ToClient(HWND hwnd) const;
    static void ToScreen(HWND hwnd, POINT* point);
    static void ToClient(HWND hwnd, POINT* point);

    int32_t x = 0;
    int32_t y = 0;
};

class Rect {
public:
    Rect() = default;
    Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    Rect(Point top_left, Point bottom_right)
        : left(top_left.x), top(top_left.y), right(bottom_right.x), bottom(bottom_right.y) {}
    explicit Rect(const RECT& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}

    void Clear() { left = top = right = bottom = 0; }
    void Set(int32_t l, int32_t t, int32_t r, int32_t b) { *this = Rect(l, t, r, b); }
    RECT ToRECT() const { return {left, top, right, bottom}; }

    Point TopLeft() const { return {left, top}; }
    Point BottomRight() const { return {right, bottom}; }
    void SetTopLeft(Point p) { left = p.x; top = p.y; }
    void SetBottomRight(Point p) { right = p.x; bottom = p.y; }
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    Point Size() const { return {Width(), Height()}; }

    Rect Offset(Point by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    Rect Minus(Point by) const { return {left - by.x, top - by.y, right - by.x, bottom - by.y}; }
    // A converted copy; a cleared rectangle without a window. The in-place forms leave the
    // rectangle as it is without a window.
    Rect ToScreen(HWND hwnd) const;
    Rect ToClient(HWND hwnd) const;
    void ToScreenInPlace(HWND hwnd);
    void ToClientInPlace(HWND hwnd);

    // Keeps the size and moves the top-left to outer's top-left + (outer size - size) / 2.
    void CenterIn(const Rect& outer);
    bool IsInside(const Rect& outer) const;
    bool Intersects(const Rect& other) const;
    bool ContainsPoint(Point p) const;
    // The common part when the two meet, else (0, 0, 0, 0).
    Rect Intersection(const Rect& other) const;
    Rect Union(const Rect& other) const;

    bool operator==(const Rect&) const = default;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// A flag with a remembered value: Test answers whether the flag is set for exactly that value.
class FlagPair {
public:
    bool Test(int32_t flag, int32_t value) {
        set_ = flag != 0 && value == value_;
        return set_;
    }
    bool TestNot(int32_t flag, int32_t value) { return !Test(flag, value); }
    void Clear() { set_ = false; value_ = 0; }
    void SetValue(int32_t value) { value_ = value; }
    bool IsSet() const { return set_; }

private:
    bool set_ = false;
    int32_t value_ = 0;
};
