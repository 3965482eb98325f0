// Window creation and destruction order, sent and posted messages, geometry and window words.
#include "platform/gdi.h"
#include "platform/windows.h"
#include "platform/win_test_seams.h"
#include "platform/window_surface.h"
#include "support/platform_test_support.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The tests make windows of a recording class or of small procedures defined here, drive them
// through the window API, and check the answers, the window state and the messages the procedures
// received. A usual test builds its windows, clears the record, performs one step and compares
// what arrived, so messages from creation do not mix with those of the step. The recorder, the
// nesting trace and the paint probe keep their results in globals that outlive a single window.
// Platform state is reset after each test.
class WindowTest : public ::testing::Test {
protected:
    void TearDown() override { ResetPlatformState(); }
    // The default is shown at once; tests that need a hidden window pass a style without
    // WS_VISIBLE. The fixed place (10, 20) and size 300 by 200 are the numbers that the geometry
    // and restore checks count from.
    HWND MakeTop(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
        return CreateWindowEx(0, RecorderClass(), "top", style, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
    }
};

// Gives the first position of the id. An absent id gives ids.size(), one past the last real index,
// so a caller tests for presence by comparing with the size.
size_t IndexOf(const std::vector<UINT>& ids, UINT id) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return i;
    return ids.size();
}

TEST_F(WindowTest, CreateSendsCreateBeforeShowingAndDestroyEndsWithNcDestroy) {
    HWND top = MakeTop();
    ASSERT_NE(top, nullptr);
    const auto ids = RecordedIds();
    // Presence is asserted before order, because an absent id has an index too and comparing it
    // would say nothing about the sequence.
    ASSERT_LT(IndexOf(ids, WM_CREATE), ids.size());
    EXPECT_LT(IndexOf(ids, WM_CREATE), IndexOf(ids, WM_SHOWWINDOW));
    EXPECT_TRUE(IsWindowVisible(top));

    // For a child window the menu argument carries the child's identifier, here 77, and not a
    // menu.
    HWND child = CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, top,
                                reinterpret_cast<HMENU>(77), nullptr, nullptr);
    Recorded().clear();
    EXPECT_TRUE(DestroyWindow(top));
    // The handle is kept beside the message, since parent and child receive the same two ids and
    // only the pair shows who was told when.
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& m : Recorded())
        if (m.msg == WM_DESTROY || m.msg == WM_NCDESTROY) order.emplace_back(m.hwnd, m.msg);
    // The parent hears WM_DESTROY while its child still exists, the child is then taken down
    // completely, and the parent's WM_NCDESTROY comes last.
    const std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    // A message sent to a handle that is no longer a window reaches no procedure and answers 0.
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
}

// Answering -1 to WM_CREATE is how a procedure refuses its own creation; CreateWindowEx then
// destroys the half-made window and returns null.
LRESULT RefuseCreate(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    return msg == WM_CREATE ? -1 : DefWindowProc(hwnd, msg, w, l);
}

TEST_F(WindowTest, CreationRefusedOrUnknownClassGivesNoWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RefuseCreate;
    wc.lpszClassName = "TestRefuseClass";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0) << "a class name is registered once";
    EXPECT_EQ(CreateWindowEx(0, "TestRefuseClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateWindowEx(0, RecorderClass(), "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr)
        << "a child needs a parent";
}

// A procedure that sends a message to another window while handling one: the inner call
// finishes before the outer one returns, and posted messages wait for the loop.
HWND g_other = nullptr;
std::vector<std::string> g_trace;
LRESULT NestingProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_USER + 1) {
        g_trace.push_back("outer begin");
        // Posted before the nested send on purpose: although it is queued first, it must still run
        // after both sent messages are done.
        PostMessage(hwnd, WM_USER + 3, 0, 0);
        const LRESULT inner = SendMessage(g_other, WM_USER + 2, 5, 0);
        g_trace.push_back("outer end " + std::to_string(inner));
        // The inner answer is passed on with one added, so the caller can tell that both
        // procedures ran: 5 * 10 gives 50 inside and 51 outside.
        return inner + 1;
    }
    if (msg == WM_USER + 2) {
        g_trace.push_back("inner");
        return static_cast<LRESULT>(w) * 10;
    }
    if (msg == WM_USER + 3) {
        g_trace.push_back("posted");
        return 0;
    }
    return DefWindowProc(hwnd, msg, w, l);
}

TEST_F(WindowTest, SentMessagesRunAtOnceAndNestPostedOnesWaitForTheLoop) {
    HWND a = MakeTestWindow(TestClass("TestNestingClass", NestingProc), WS_POPUP, 10, 10);
    // The class name was registered by the TestClass call above, so it is used directly. g_other
    // has to be set before the first send, because the procedure sends to it.
    g_other = MakeTestWindow("TestNestingClass", WS_POPUP, 10, 10);
    g_trace.clear();
    EXPECT_EQ(SendMessage(a, WM_USER + 1, 0, 0), 51);
    // The trace has no "posted" entry yet, although the message has been in the queue since "outer
    // begin".
    EXPECT_EQ(g_trace, (std::vector<std::string>{"outer begin", "inner", "outer end 50"}));
    PumpWaiting();
    EXPECT_EQ(g_trace.back(), "posted");
    EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x12340), WM_USER, 0, 0)) << "no such window";
}

TEST_F(WindowTest, PostedMessagesKeepTheirOrderAndQuitComesAfterThem) {
    // The window stays hidden, so no paint request joins the posted messages being counted.
    HWND top = MakeTop(WS_POPUP);
    Recorded().clear();
    PostMessage(top, WM_USER + 5, 1, 2);
    // Quit is asked for between the two posts, yet it is held back until the posted messages have
    // been taken, so it must come out third.
    PostQuitMessage(7);
    PostMessage(top, WM_USER + 6, 3, 4);
    MSG msg;
    std::vector<UINT> seen;
    // PeekMessage hands out WM_QUIT as an ordinary success, unlike GetMessage, so the loop ends
    // when nothing is left and not at the quit.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        seen.push_back(msg.message);
        if (msg.message == WM_QUIT) EXPECT_EQ(msg.wParam, 7u);
        else DispatchMessage(&msg);
    }
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 5, WM_USER + 6, WM_QUIT}));
    // Two and not three: WM_QUIT belongs to no window and is not dispatched to a procedure.
    ASSERT_EQ(Recorded().size(), 2u);
    EXPECT_EQ(Recorded()[0].wparam, 1u);
    EXPECT_EQ(Recorded()[1].lparam, 4);
}

TEST_F(WindowTest, GeometryFramesAndCoordinateConversion) {
    HWND top = MakeTop(WS_OVERLAPPEDWINDOW);
    RECT wr{}, cr{};
    GetWindowRect(top, &wr);
    GetClientRect(top, &cr);
    EXPECT_EQ(wr.left, 10);
    EXPECT_EQ(wr.right - wr.left, 300);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    // A sizing frame runs along both sides, so it is taken off twice; the caption is taken off the
    // height once. With a frame of 4 the client width would be 300 - 8 = 292.
    EXPECT_EQ(cr.right, 300 - 2 * frame);
    EXPECT_EQ(cr.bottom, 200 - 2 * frame - GetSystemMetrics(SM_CYCAPTION));
    RECT adjusted{0, 0, cr.right, cr.bottom};
    // The reverse calculation: a client rectangle grown by the same style must give back the outer
    // width the window was made with.
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_EQ(adjusted.right - adjusted.left, 300);

    HWND child = CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 7, 9, 40, 30, top, nullptr, nullptr, nullptr);
    POINT p{1, 2};
    ClientToScreen(child, &p);
    // The sum goes from the outside in: the window's place, its frame, the child's place in the
    // parent's client area, then the point. The child has no border, so its client area starts at
    // its own corner. With a frame of 4, x is 10 + 4 + 7 + 1 = 22.
    EXPECT_EQ(p.x, 10 + frame + 7 + 1);
    EXPECT_EQ(p.y, 20 + frame + GetSystemMetrics(SM_CYCAPTION) + 9 + 2);
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);

    Recorded().clear();
    // A child is moved in its parent's client coordinates, so WM_MOVE is expected to report 20 and
    // 25 and not a place on the screen.
    MoveWindow(child, 20, 25, 60, 35, TRUE);
    bool sized = false, moved = false;
    for (const auto& m : Recorded()) {
        if (m.hwnd != child) continue;
        // WM_SIZE carries the client size, which equals the full 60 by 35 here because the child
        // has no frame.
        if (m.msg == WM_SIZE) sized = LOWORD(m.lparam) == 60 && HIWORD(m.lparam) == 35;
        if (m.msg == WM_MOVE) moved = LOWORD(m.lparam) == 20 && HIWORD(m.lparam) == 25;
    }
    EXPECT_TRUE(sized);
    EXPECT_TRUE(moved);
    Recorded().clear();
    // The flags tell the call to ignore the place, size and order given, so the 0, 0, 1, 1 must
    // neither shrink the child nor cause a message.
    SetWindowPos(child, nullptr, 0, 0, 1, 1, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(Recorded().empty()) << "no change, no message";
    EXPECT_EQ(GetParent(child), top);
}

TEST_F(WindowTest, ShowStatesAndEnabling) {
    HWND top = MakeTop(WS_OVERLAPPEDWINDOW);
    EXPECT_FALSE(IsWindowVisible(top));
    // ShowWindow answers whether the window was visible before the call, not whether it succeeded,
    // hence false for a hidden window.
    EXPECT_FALSE(ShowWindow(top, SW_SHOWNOACTIVATE));
    EXPECT_TRUE(IsWindowVisible(top));
    ShowWindow(top, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(top));
    ShowWindow(top, SW_RESTORE);
    EXPECT_FALSE(IsIconic(top));
    RECT r{};
    GetWindowRect(top, &r);
    EXPECT_EQ(r.right - r.left, 300) << "restore brings back the normal size";
    ShowWindow(top, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(top));
    GetClientRect(top, &r);
    EXPECT_GT(r.right - r.left, 300) << "the window manager's maximised size";
    ShowWindow(top, SW_RESTORE);
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 10);

    HWND child = CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    // The child keeps its own WS_VISIBLE style; visibility is judged through the parents as well.
    ShowWindow(top, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child)) << "a child of a hidden window is not visible";
    // EnableWindow answers whether the window was disabled before: false on this first call, true
    // on the one that enables it again.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(EnableWindow(child, TRUE)) << "answers that it was disabled";
}

TEST_F(WindowTest, CaptionsAreCp932BytesCutWithoutSplittingACharacter) {
    HWND top = MakeTop(WS_POPUP);
    const char* text = "\x83\x65\x83\x58\x83\x67"; // "テスト" in CP932
    SetWindowText(top, text);
    // The length counts bytes and not characters: three characters of two bytes each make 6.
    EXPECT_EQ(GetWindowTextLength(top), 6);
    char buf[16];
    EXPECT_EQ(GetWindowText(top, buf, sizeof buf), 6);
    EXPECT_STREQ(buf, text);
    // One of the 4 bytes is kept for the terminator. A second character would need bytes 3 and 4,
    // so the copy stops after 2 instead of leaving half a character.
    EXPECT_EQ(GetWindowText(top, buf, 4), 2) << "3 bytes of room hold one double-byte character";
    EXPECT_STREQ(buf, "\x83\x65");
    // A null window must still terminate the buffer, or the text of the previous call would be
    // taken for its caption.
    EXPECT_EQ(GetWindowText(nullptr, buf, 4), 0);
    EXPECT_STREQ(buf, "");
}

LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l);
// The procedure that SubclassProc replaced. It must be filled before a message other than WM_USER
// + 9 arrives, since those are passed on through it.
WNDPROC g_saved_proc = nullptr;
LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    // Answered here without calling the saved procedure, so the recorder must not see this
    // message.
    if (msg == WM_USER + 9) return 99;
    return CallWindowProc(g_saved_proc, hwnd, msg, w, l);
}

TEST_F(WindowTest, WindowWordsExtraBytesAndSubclassing) {
    HWND top = MakeTop(WS_POPUP);
    int object = 0;
    SetWindowLong(top, 4, reinterpret_cast<LONG_PTR>(&object));
    // Slot 0 is written after slot 4, so a write that ran past its own slot would spoil the
    // pointer and show in the read below.
    SetWindowLong(top, 0, 1234);
    EXPECT_EQ(GetWindowLong(top, 4), reinterpret_cast<LONG_PTR>(&object)) << "a whole pointer fits a 4-byte slot";
    EXPECT_EQ(GetWindowLong(top, 0), 1234);
    EXPECT_EQ(SetWindowLong(top, 8, 5), 0) << "beyond the class's 8 extra bytes";
    EXPECT_EQ(GetWindowLong(top, 8), 0);
    // A long at offset 6 would reach past byte 8, so it is refused, while the word written next
    // covers bytes 6 and 7 and still fits.
    EXPECT_EQ(GetWindowLong(top, 6), 0);
    SetWindowWord(top, 6, 0xBEEF);
    EXPECT_EQ(GetWindowWord(top, 6), 0xBEEF);
    EXPECT_EQ(GetWindowLong(top, -100), 0);

    // SetWindowLong returns the value it replaces, which for GWL_WNDPROC is the procedure the
    // subclass has to call.
    g_saved_proc = reinterpret_cast<WNDPROC>(SetWindowLong(top, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    Recorded().clear();
    EXPECT_EQ(SendMessage(top, WM_USER + 9, 0, 0), 99);
    SendMessage(top, WM_USER + 10, 0, 0);
    ASSERT_EQ(Recorded().size(), 1u) << "other messages reach the saved procedure";
    EXPECT_EQ(Recorded()[0].msg, WM_USER + 10);
}

TEST_F(WindowTest, InvalidationPaintsOnceThroughTheQueueAndUpdateWindowPaintsNow) {
    HWND top = MakeTop(WS_POPUP | WS_VISIBLE);
    // The first paint of a newly shown window is taken out of the queue here, or it would be
    // counted with the one under test.
    PumpWaiting();
    Recorded().clear();
    RECT part{10, 10, 20, 20};
    InvalidateRect(top, &part, FALSE);
    // The whole window is added to the part already waiting. Both requests merge into one update
    // area, so one WM_PAINT covers them.
    InvalidateRect(top, nullptr, FALSE);
    PumpWaiting();
    const auto painted = RecordedIds();
    EXPECT_EQ(std::count(painted.begin(), painted.end(), WM_PAINT), 1);
    Recorded().clear();
    InvalidateRect(top, &part, TRUE);
    // No pumping follows: UpdateWindow sends WM_PAINT directly. The erase comes first because the
    // invalidation asked for it with TRUE.
    UpdateWindow(top);
    const auto ids = RecordedIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], WM_ERASEBKGND);
    EXPECT_EQ(ids[1], WM_PAINT);
    RECT left{};
    EXPECT_FALSE(GetUpdateRect(top, &left, FALSE)) << "the default procedure validated it";
    ASSERT_NE(GetWindowSurface(top), nullptr);
    // This popup has no frame or caption, so its client area is as wide as the window itself.
    EXPECT_EQ(GetWindowSurface(top)->width(), 300);
    EXPECT_EQ(GetWindowSurface(nullptr), nullptr);
}

} // namespace

namespace {

TEST_F(WindowTest, ActivationMessagesAndTheForcedActiveState) {
    HWND a = MakeTop(WS_OVERLAPPEDWINDOW);
    HWND b = MakeTop(WS_OVERLAPPEDWINDOW);
    ForceActiveState(a, TRUE);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_TRUE(IsApplicationActive());
    Recorded().clear();
    ForceActiveState(b, TRUE);
    std::vector<std::pair<HWND, WORD>> activations;
    for (const auto& m : Recorded())
        if (m.msg == WM_ACTIVATE) activations.emplace_back(m.hwnd, LOWORD(m.wparam));
    // The window losing activation is told before the one gaining it.
    EXPECT_EQ(activations, (std::vector<std::pair<HWND, WORD>>{{a, WA_INACTIVE}, {b, WA_ACTIVE}}));
    std::vector<HWND> palette_queries;
    for (const auto& m : Recorded())
        if (m.msg == WM_QUERYNEWPALETTE) palette_queries.push_back(m.hwnd);
    EXPECT_EQ(palette_queries, std::vector<HWND>{b}) << "only the window coming forward may realise its palette";
    Recorded().clear();
    // This turns the whole application inactive and does not move activation to another window,
    // which is why both a and b are counted below.
    ForceActiveState(b, FALSE);
    int app_messages = 0;
    for (const auto& m : Recorded())
        if (m.msg == WM_ACTIVATEAPP && m.wparam == FALSE) ++app_messages;
    EXPECT_EQ(app_messages, 2) << "every top-level window hears the application go inactive";
    EXPECT_FALSE(IsApplicationActive());
    // Showing a window normally activates it; under a forced state the answer has to remain b.
    ShowWindow(a, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), b) << "a forced state holds until released";
}

TEST_F(WindowTest, RealisingANewPaletteTellsEveryTopLevelWindowWhoChangedIt) {
    HWND a = MakeTop(WS_OVERLAPPEDWINDOW);
    HWND b = MakeTop(WS_OVERLAPPEDWINDOW);
    PALETTEENTRY entries[256]{};
    // Red rises while blue falls, from (0, 0, 255) at 0 to (255, 0, 0) at 255, so no two entries
    // share a colour.
    for (int i = 0; i < 256; ++i) entries[i] = {static_cast<BYTE>(i), 0, static_cast<BYTE>(255 - i), 0};
    // LOGPALETTE ends in an array declared with one entry, so the further entries need room behind
    // the structure; plain bytes provide it.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(entries));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    std::memcpy(logical->palPalEntry, entries, sizeof(entries));
    HPALETTE palette = CreatePalette(logical);
    HDC dc = GetDC(a);
    SelectPalette(dc, palette, FALSE);
    Recorded().clear();
    // RealizePalette returns how many entries it changed: more than 0 the first time, and 0 when
    // the same colours are realised again.
    ASSERT_GT(RealizePalette(dc), 0u);
    std::vector<std::pair<HWND, WPARAM>> changes;
    for (const auto& m : Recorded())
        if (m.msg == WM_PALETTECHANGED) changes.emplace_back(m.hwnd, m.wparam);
    const auto from_a = reinterpret_cast<WPARAM>(a);
    // wParam names the window whose palette was realised. The message goes to a as well, so a
    // receiver can compare it with its own handle to recognise its own change.
    EXPECT_EQ(changes, (std::vector<std::pair<HWND, WPARAM>>{{a, from_a}, {b, from_a}}));
    Recorded().clear();
    EXPECT_EQ(RealizePalette(dc), 0u);
    EXPECT_TRUE(std::none_of(Recorded().begin(), Recorded().end(),
                             [](const auto& m) { return m.msg == WM_PALETTECHANGED; }))
        << "realising the same colours again changes nothing and tells no one";
    ReleaseDC(a, dc);
    DeleteObject(palette);
}

TEST_F(WindowTest, MdiChildrenAreMadeActivatedArrangedAndDestroyed) {
    LRESULT (*frame_proc)(HWND, UINT, WPARAM, LPARAM) = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // DefFrameProc needs the MDI client's handle, which the frame keeps in its user data. It
        // is null until the client exists and has been stored there.
        return DefFrameProc(h, reinterpret_cast<HWND>(GetWindowLong(h, GWL_USERDATA)), m, w, l);
    };
    WNDCLASS wc{};
    wc.lpfnWndProc = frame_proc;
    wc.lpszClassName = "TestFrameClass";
    RegisterClass(&wc);
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // Only the children record their messages; the frame's traffic does not appear in the
        // activation checks.
        Recorded().push_back({h, m, w, l});
        return DefMDIChildProc(h, m, w, l);
    };
    wc.lpszClassName = "TestMdiChildClass";
    RegisterClass(&wc);
    HWND frame = CreateWindowEx(0, "TestFrameClass", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                nullptr, nullptr);
    CLIENTCREATESTRUCT ccs{nullptr, 2950};
    HWND client = CreateWindowEx(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, frame, nullptr,
                                 nullptr, &ccs);
    ASSERT_NE(client, nullptr);
    // The handle has to be stored before the frame is resized. The client was made 0 by 0, and it
    // is the frame's handling of WM_SIZE that gives it its area.
    SetWindowLong(frame, GWL_USERDATA, reinterpret_cast<LONG_PTR>(client));
    MoveWindow(frame, 0, 0, 640, 400, TRUE);
    RECT fr{}, cr{};
    GetClientRect(frame, &fr);
    GetClientRect(client, &cr);
    EXPECT_EQ(cr.right, fr.right) << "the frame's default procedure fills it with the client";

    MDICREATESTRUCT mc{"TestMdiChildClass", "view", nullptr, 10, 10, 200, 150, WS_OVERLAPPEDWINDOW, 0};
    HWND one = reinterpret_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mc)));
    // The second child takes the function instead of the message and starts minimised, which
    // supplies the icon that is arranged further down.
    HWND two = CreateMDIWindow("TestMdiChildClass", "table", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 30, 30, 200, 150, client,
                               nullptr, 0);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(GetParent(one), client);
    EXPECT_TRUE(IsIconic(two));
    Recorded().clear();
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(one), 0);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), one);
    ASSERT_FALSE(Recorded().empty());
    EXPECT_EQ(Recorded().back().msg, WM_MDIACTIVATE);
    // lParam of WM_MDIACTIVATE names the child being activated, and wParam the one losing
    // activation.
    EXPECT_EQ(reinterpret_cast<HWND>(Recorded().back().lparam), one);
    SendMessage(client, WM_MDIICONARRANGE, 0, 0);
    RECT r{};
    GetWindowRect(two, &r);
    // The icon's lower left corner, turned from screen to client coordinates so that it can be
    // compared with the client's bottom edge.
    POINT p{r.left, r.bottom};
    ScreenToClient(client, &p);
    EXPECT_EQ(p.y, cr.bottom) << "icons line up at the bottom of the client";
    EXPECT_EQ(SendMessage(client, WM_MDICASCADE, 0, 0), 1);
    // The child's default procedure answers WM_CLOSE by destroying it, after which the client has
    // to choose another active child.
    SendMessage(one, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(one));
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), two) << "the next child becomes active";

    // Children made at the default place step down by a title bar; the default size is three
    // quarters of the client.
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // The first default place is the client's corner although two children already exist, as those
    // were given places of their own. A client 600 wide makes the second child 600 * 3 / 4 = 450
    // wide, one step in; the third stands two steps in.
    const struct { int width, height; RECT place; } defaults[] = {
        {200, 150, {0, 0, 200, 150}},
        {CW_USEDEFAULT, CW_USEDEFAULT, {step, step, step + cr.right * 3 / 4, step + cr.bottom * 3 / 4}},
        {200, 150, {2 * step, 2 * step, 2 * step + 200, 2 * step + 150}}};
    for (const auto& d : defaults) {
        HWND child = CreateMDIWindow("TestMdiChildClass", "default", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, d.width,
                                     d.height, client, nullptr, 0);
        GetWindowRect(child, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(client, &corners[0]);
        ScreenToClient(client, &corners[1]);
        EXPECT_EQ((std::vector<LONG>{corners[0].x, corners[0].y, corners[1].x, corners[1].y}),
                  (std::vector<LONG>{d.place.left, d.place.top, d.place.right, d.place.bottom}));
    }
}

} // namespace

#include "platform/window_object.h"
#include <QWidget>

namespace {

// Copied during WM_PAINT because the update rectangle is empty again once the paint is over.
RECT g_rect_in_paint{};
std::vector<UINT> g_paint_order;
LRESULT PaintProbe(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCPAINT || m == WM_ERASEBKGND || m == WM_PAINT) g_paint_order.push_back(m);
    if (m == WM_PAINT) {
        // Read before the validation below, which empties it.
        g_rect_in_paint = GetWindowUpdateRect(h);
        GetWindowSurface(h)->fill(QColor(10, 20, 30));
        // The default procedure is not called for WM_PAINT, so the window must be validated here;
        // otherwise it would remain due for painting.
        ValidateWindowUpdate(h);
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

// The widget's own paint (the window system asking for the picture) runs the window's paint with the update
// rectangle known, and shows the surface the procedure drew.
TEST_F(WindowTest, QtRepaintRunsThePaintMessagesWithTheUpdateRectangle) {
    HWND h = MakeTestWindow(TestClass("TestPaintProbeClass", PaintProbe), WS_POPUP | WS_VISIBLE, 80, 60);
    // Showing the window may already have sent paint messages; only those caused by the grab are
    // to be compared.
    g_paint_order.clear();
    // Grabbing renders the widget at once without running the message loop. The picture's middle,
    // (40, 30) of 80 by 60, must show the colour the probe filled in.
    const QImage shown = plat::FindWindowObject(h)->widget->grab().toImage();
    EXPECT_EQ(g_paint_order, (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
    EXPECT_EQ(g_rect_in_paint.right, 80);
    EXPECT_EQ(g_rect_in_paint.bottom, 60);
    EXPECT_EQ(shown.pixelColor(40, 30), QColor(10, 20, 30));
    g_paint_order.clear();
    RECT part{0, 0, 10, 10};
    InvalidateRect(h, &part, FALSE);
    plat::FindWindowObject(h)->widget->grab();
    EXPECT_EQ(g_paint_order, (std::vector<UINT>{WM_PAINT})) << "no erase asked, frame already drawn";
    EXPECT_EQ(g_rect_in_paint.right, 10);
    EXPECT_EQ(GetWindowUpdateRect(h).right, 0) << "outside WM_PAINT the update rectangle is empty";
}

} // namespace

#include <QWindow>

namespace {

// An owned top-level window stays above its owner: the window system gets it as a utility window
// whose transient parent is the owner; an unowned one is an ordinary window.
TEST_F(WindowTest, OwnedTopLevelWindowsAreUtilityWindowsOfTheirOwner) {
    HWND owner = MakeTop();
    // Without WS_CHILD the parent argument names an owner, so this is a top-level window and not a
    // child.
    HWND owned = CreateWindowEx(0, RecorderClass(), "owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 5, 5, 100, 80, owner,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(owned, nullptr);
    QWidget* ownerWidget = plat::FindWindowObject(owner)->widget;
    QWidget* ownedWidget = plat::FindWindowObject(owned)->widget;
    EXPECT_EQ(ownedWidget->windowType(), Qt::Tool);
    EXPECT_EQ(ownerWidget->windowType(), Qt::Window);
    // A widget has a window handle only once its native window exists, so this is asserted before
    // the handle is used.
    ASSERT_NE(ownedWidget->windowHandle(), nullptr);
    EXPECT_EQ(ownedWidget->windowHandle()->transientParent(), ownerWidget->windowHandle());
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
}

} // namespace
