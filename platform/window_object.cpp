/*
 * Holds the two registries the rest of the layer leans on: window records found by handle, and
 * window classes found by lower-cased name. A handle encodes a slot in a table that only grows, so
 * a lookup is plain indexing and a deleted window leaves an empty slot behind. Class registration
 * makes sure the layer's own classes are in place first, so the program cannot take their names.
 * The Qt application is created here on demand and hooked once, which feeds the input counter,
 * activation changes and the session-end question into the layer.
 */
#include "platform/window_object.h"

#include <QApplication>
#include <QEvent>
#include <QSessionManager>
#include "platform/window_internal.h"
#include <QThread>
#include <algorithm>
#include <map>

namespace plat {
namespace {

// Unsigned, so a very long run wraps round to 0 instead of overflowing.
unsigned g_input_serial = 0;

// Handles are the record's index shifted left, so a handle is never 0 and never reused.
std::vector<std::unique_ptr<Window>>& WindowTable() {
    // Starts with one empty slot, so the first window gets index 1 and index 0 can stand for "no
    // window".
    static std::vector<std::unique_ptr<Window>> table(1);
    return table;
}

// Index 1 becomes 0x10 and index 2 becomes 0x20; the low four bits stay clear.
HWND HandleFromIndex(size_t index) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(index) << 4); }

// Undoes HandleFromIndex: 0x30 gives 3, while 0x35 has low bits set, cannot be a handle and gives
// 0.
size_t IndexFromHandle(HWND hwnd) {
    const uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
    if ((v & 0xF) != 0) return 0;
    return static_cast<size_t>(v >> 4);
}

std::map<std::string, WindowClass>& ClassTable() {
    static std::map<std::string, WindowClass> table;
    return table;
}

// The key form of a class name, so "Button" and "BUTTON" meet in one entry. The lambda takes
// unsigned char because tolower is undefined for the negative values a plain char may hold.
std::string LowerName(const char* name) {
    std::string s = name;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

// The table owns records through unique_ptr, so the pointer survives growth of the table but not
// DeleteWindowObject. After sending a message, look the handle up again.
Window* FindWindowObject(HWND hwnd) {
    const size_t index = IndexFromHandle(hwnd);
    auto& table = WindowTable();
    if (index == 0 || index >= table.size()) return nullptr;
    return table[index].get();
}

Window* NewWindowObject() {
    auto& table = WindowTable();
    table.push_back(std::make_unique<Window>());
    Window* w = table.back().get();
    w->handle = HandleFromIndex(table.size() - 1);
    return w;
}

// Empties the slot but keeps it: erasing it would shift later records away from their handles. A
// second call for the same handle does nothing.
void DeleteWindowObject(HWND hwnd) {
    const size_t index = IndexFromHandle(hwnd);
    auto& table = WindowTable();
    if (index != 0 && index < table.size()) table[index].reset();
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> out;
    for (const auto& w : WindowTable())
        if (w) out.push_back(w->handle);
    return out;
}

// Points into the map, so it stays good while other classes come and go, until this class is
// unregistered.
const WindowClass* FindWindowClass(const std::string& name) {
    auto& table = ClassTable();
    auto it = table.find(LowerName(name.c_str()));
    return it == table.end() ? nullptr : &it->second;
}

RECT UnionRect(const RECT& a, const RECT& b) {
    // An empty rectangle is left out, or the {0,0,0,0} of a valid window would stretch the result
    // to the origin. Otherwise this is the bounding box: {0,0,10,10} and {20,20,30,30} give
    // {0,0,30,30}, gap included.
    if (IsRectEmpty(a)) return b;
    if (IsRectEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT IntersectRect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet come out inverted (left 20, right 10, say); callers get plain
    // zeros instead.
    if (IsRectEmpty(r)) return RECT{0, 0, 0, 0};
    return r;
}

void EnsureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // QApplication keeps references to argc and argv, so they must live as long as it does.
        static int argc = 1;
        static char name[] = "velmora";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives for the whole run
    }
    InstallApplicationHooks();
}

namespace {

// Counts input events wherever they go (native controls included), so a wait for messages ends
// on input as the platform's does, and the idle work runs again.
class InputWatcher : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the event go on to its receiver; the filter only counts.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::FocusIn:
            ++g_input_serial;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

unsigned InputSerial() { return g_input_serial; }

void InstallApplicationHooks() {
    // Remembers the application already hooked, since EnsureApplication comes here on each call
    // and a second filter would count the same event twice.
    static QGuiApplication* hooked = nullptr;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr || hooked == app) return;
    hooked = app;
    app->installEventFilter(new InputWatcher(app));
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                     [](Qt::ApplicationState state) { QtApplicationActiveChanged(state == Qt::ApplicationActive); });
    // The session is ending: each top-level window may refuse (WM_QUERYENDSESSION answers 0).
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager& manager) {
        // A window procedure may destroy windows while it answers, so the loop walks a copied list
        // of handles and looks each one up afresh.
        for (HWND h : AllWindows()) {
            Window* w = FindWindowObject(h);
            if (w == nullptr || w->parent != nullptr || w->destroying) continue;
            if (SendMessage(h, WM_QUERYENDSESSION, 0, 0) == 0) {
                manager.cancel();
                return;
            }
        }
    });
}

bool OnUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    // Before an application exists no thread is the UI thread yet, so the answer is true
    // everywhere.
    return app == nullptr || QThread::currentThread() == app->thread();
}

} // namespace plat

WORD RegisterClass(const WNDCLASS* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr) return 0;
    plat::RegisterSystemClasses();
    const std::string key = plat::LowerName(wc->lpszClassName);
    auto& table = plat::ClassTable();
    // A name already taken, in whatever case, is refused and the first registration stands.
    if (table.count(key) != 0) return 0;
    plat::WindowClass c;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.wnd_extra = std::max(0, wc->cbWndExtra);
    c.instance = wc->hInstance;
    c.icon = wc->hIcon;
    c.cursor = wc->hCursor;
    c.background = wc->hbrBackground;
    if (wc->lpszMenuName != nullptr) {
        // A menu given by number arrives as a small integer in the pointer and must not be read as
        // text: 101 is stored as "#101".
        c.menu_name = IS_INTRESOURCE(wc->lpszMenuName)
                          ? "#" + std::to_string(reinterpret_cast<uintptr_t>(wc->lpszMenuName))
                          : std::string(wc->lpszMenuName);
    }
    table.emplace(key, std::move(c));
    return static_cast<WORD>(table.size());
}

BOOL UnregisterClass(const char* class_name, HINSTANCE) {
    if (class_name == nullptr) return FALSE;
    return plat::ClassTable().erase(plat::LowerName(class_name)) != 0 ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, const char* class_name, WNDCLASS* out) {
    if (class_name == nullptr) return FALSE;
    plat::RegisterSystemClasses();
    const plat::WindowClass* c = plat::FindWindowClass(class_name);
    if (c == nullptr) return FALSE;
    if (out != nullptr) {
        *out = WNDCLASS{};
        out->style = c->style;
        out->lpfnWndProc = c->proc;
        out->cbWndExtra = c->wnd_extra;
        out->hInstance = c->instance;
        out->hIcon = c->icon;
        out->hCursor = c->cursor;
        out->hbrBackground = c->background;
        // Borrowed from the registry's own string, so it lasts only as long as the class stays
        // registered.
        out->lpszClassName = c->name.c_str();
    }
    return TRUE;
}

namespace plat {

// Unlike RegisterClass, this replaces an entry of the same name.
void RegisterControlClass(const char* name, WNDPROC proc, int wnd_extra, WidgetFactory make_widget, UINT style) {
    WindowClass c;
    c.name = name;
    c.style = style;
    c.proc = proc;
    c.wnd_extra = wnd_extra;
    c.make_widget = make_widget;
    c.background = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    ClassTable()[LowerName(name)] = std::move(c);
}

} // namespace plat
