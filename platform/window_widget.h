#pragma once
// The Qt widget that shows a window's surface and turns Qt input into window messages.
#include "platform/window_object.h"

#include <QWidget>

namespace plat {

class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(HWND hwnd, QWidget* parent);
    HWND hwnd() const { return hwnd_; }
    void Detach() { hwnd_ = nullptr; }
    // Set while the layer itself moves the widget, so Qt's move and resize events are not echoed.
    bool applying_geometry = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    HWND hwnd_;
};

// Input from Qt, posted to the window (or to the capture window) the way the system posts it.
void PostMouseInput(HWND hwnd, QMouseEvent* event, UINT left_msg, UINT right_msg, UINT middle_msg);
void PostKeyInput(HWND hwnd, QKeyEvent* event, bool down);
// The window system changed the window's state (minimised, maximised, normal).
void FollowQtWindowState(HWND hwnd, Qt::WindowStates state);
// The window's own widget, found again from a handle (nullptr when gone).
SurfaceWidget* SurfaceOf(HWND hwnd);

} // namespace plat
