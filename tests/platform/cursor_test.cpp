// Cursors: the resource and system cursors as Qt cursors, and WM_SETCURSOR on mouse moves.
#include "platform/win_icons.h"
#include "platform/window_object.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The cursor Qt shows over the windows: the override, or the arrow when there is none.
Qt::CursorShape ShownShape() {
    const QCursor* c = QApplication::overrideCursor();
    return c != nullptr ? c->shape() : Qt::ArrowCursor;
}

// With no instance this asks for a system cursor or for one of the numbered resources the tests
// use, such as 115.
HCURSOR Cursor(int id, HINSTANCE instance = nullptr) { return LoadCursor(instance, MAKEINTRESOURCE(id)); }

// Decides whether CursorProc sets a cursor itself or leaves the question to DefWindowProc.
bool g_claim_cursor = false;
// One entry for each WM_SETCURSOR: the window under the mouse, then the hit code in the low word
// and the mouse message in the high word.
std::vector<std::pair<WPARAM, LPARAM>> g_set_cursor;

LRESULT CursorProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_SETCURSOR) {
        g_set_cursor.emplace_back(wparam, lparam);
        if (g_claim_cursor) {
            // Returning TRUE ends the matter. Passed on to DefWindowProc, the message would let
            // the class cursor replace this one.
            SetCursor(Cursor(115));
            return TRUE;
        }
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Hands Qt a made-up move at (5, 5), inside the windows used here. sendEvent delivers it at once,
// so the results can be checked on return.
void MoveMouseOver(HWND hwnd) {
    QWidget* w = plat::FindWindowObject(hwnd)->widget;
    const QPointF at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_claim_cursor = false;
        g_set_cursor.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = CursorProc;
        wc.lpszClassName = "CursorTestClass";
        wc.hCursor = Cursor(IDC_ARROW);
        RegisterClass(&wc);
        window = MakeTestWindow("CursorTestClass", WS_POPUP | WS_VISIBLE, 60, 40);
        ASSERT_NE(window, nullptr);
        PumpWaiting();
    }
    void TearDown() override {
        // The override cursor belongs to the whole application, so going back to the arrow keeps
        // it out of the next test.
        SetCursor(Cursor(IDC_ARROW));
        ResetPlatformState();
    }
    HWND window = nullptr;
};

TEST_F(CursorTest, EachCursorHasItsOwnLook) {
    struct Case {
        int id;
        Qt::CursorShape shape;
    };
    // The arrow has to stay last: the check after the loop relies on it having removed the
    // override.
    const Case cases[] = {{IDC_WAIT, Qt::WaitCursor}, {115, Qt::ClosedHandCursor}, {3007, Qt::DragMoveCursor}, {IDC_ARROW, Qt::ArrowCursor}};
    SetCursor(Cursor(IDC_ARROW));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Any non-null instance will do here, and the arrow is found with one as well.
        const HCURSOR cursor = Cursor(c.id, reinterpret_cast<HINSTANCE>(1));
        ASSERT_NE(cursor, nullptr);
        SetCursor(cursor);
        EXPECT_EQ(ShownShape(), c.shape);
        // Setting the same cursor twice makes the second call answer that very cursor.
        EXPECT_EQ(SetCursor(cursor), cursor) << "answers the cursor set before";
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the arrow leaves no override behind";
    EXPECT_EQ(Cursor(4242), nullptr) << "an unknown cursor resource";
    EXPECT_EQ(LoadCursor(nullptr, "named"), nullptr);
    // Both ways of loading give the same handle, so handles can be compared.
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(3007), IMAGE_CURSOR, 0, 0, 0), Cursor(3007));
}

TEST_F(CursorTest, MouseMovesAskTheWindowAndTheDefaultTakesTheClassCursor) {
    // Starts from a cursor other than the arrow, so the arrow seen below must come from the move.
    SetCursor(Cursor(IDC_WAIT));
    MoveMouseOver(window);
    ASSERT_EQ(g_set_cursor.size(), 1u);
    EXPECT_EQ(g_set_cursor[0].first, reinterpret_cast<WPARAM>(window));
    EXPECT_EQ(LOWORD(g_set_cursor[0].second), HTCLIENT);
    EXPECT_EQ(HIWORD(g_set_cursor[0].second), WM_MOUSEMOVE);
    EXPECT_EQ(ShownShape(), Qt::ArrowCursor) << "the class cursor";

    g_claim_cursor = true;
    MoveMouseOver(window);
    EXPECT_EQ(ShownShape(), Qt::ClosedHandCursor) << "the procedure's own choice stays";
}

TEST_F(CursorTest, AChildsParentChoosesItsCursorFirst) {
    WNDCLASS wc{};
    // The child leaves everything to DefWindowProc, which passes WM_SETCURSOR to the parent before
    // using the child's own class cursor.
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CursorChildClass";
    wc.hCursor = Cursor(IDC_WAIT);
    RegisterClass(&wc);
    HWND child = CreateWindowEx(0, "CursorChildClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 30, 20, window, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    PumpWaiting();
    g_claim_cursor = true;
    MoveMouseOver(child);
    // CursorProc belongs to the parent alone, so the single entry shows that the question went up,
    // still naming the child.
    ASSERT_EQ(g_set_cursor.size(), 1u) << "the parent is asked";
    EXPECT_EQ(g_set_cursor[0].first, reinterpret_cast<WPARAM>(child)) << "about its child";
    EXPECT_EQ(ShownShape(), Qt::ClosedHandCursor) << "the parent's choice stands";

    g_claim_cursor = false;
    MoveMouseOver(child);
    EXPECT_EQ(ShownShape(), Qt::WaitCursor) << "a parent leaving it to the default: the child's class cursor";
}

TEST_F(CursorTest, NoCursorQuestionWhileAWindowHasTheCapture) {
    // During a capture the mouse belongs to one window, so a move must not ask for a cursor, and
    // the one set by hand remains.
    SetCapture(window);
    SetCursor(Cursor(115));
    MoveMouseOver(window);
    EXPECT_TRUE(g_set_cursor.empty());
    EXPECT_EQ(ShownShape(), Qt::ClosedHandCursor) << "the drag cursor stays while dragging";
    ReleaseCapture();
}

} // namespace
