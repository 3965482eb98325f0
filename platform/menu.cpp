// Menus: items, states, texts, menu bars on Qt and popup menus.
#include "platform/menu_object.h"
#include "platform/controls_common.h"
#include "platform/dc.h"
#include "platform/codec/cp932.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_test_seams.h"
#include "platform/window_internal.h"

#include <QMenu>
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

namespace {

// Keeps menus as plain records and mirrors them into Qt widgets when a bar or popup shows them.
// The set behind Menus holds the handles that exist, so plat::IsMenu can judge a handle without
// following it. Calls that edit a menu change the record first, then report through ItemChanged
// (state or text) or StructureChanged (items added, removed or replaced), which bring the Qt side
// in LiveMenus up to date. A chosen bar item posts WM_COMMAND, while TrackPopupMenu collects its
// choice in g_popup_choice. The state is global and has no locks, so the calls belong on the GUI
// thread.
std::set<HMENU>& Menus() {
    static std::set<HMENU> menus;
    return menus;
}

// Answers for coming popups, used up one per TrackPopupMenu call in the order given. An answer of
// 0 counts as a popup closed without a choice.
std::deque<UINT> g_popup_script;
UINT g_popup_choice = 0; // the command chosen in the popup of TrackPopupMenu

// An owner-drawn item: measured and drawn by the owner window (WM_MEASUREITEM, WM_DRAWITEM with
// ODT_MENU), shown in the popup as a picture.
class OwnerDrawnItem : public QWidget {
public:
    OwnerDrawnItem(HWND owner, HMENU menu, const HMENU__::Item& item, QWidgetAction* action)
        : owner_(owner), menu_(menu), id_(static_cast<UINT>(item.id)), data_(item.data), action_(action) {
        // Sent, not posted: the owner has to fill in the width and height before the next line
        // reads them.
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, id_, 0, 0, data_};
        SendMessage(owner_, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        // An owner that leaves the size at 0 still gets a 1 by 1 widget.
        setFixedSize(std::max(1, static_cast<int>(mis.itemWidth)), std::max(1, static_cast<int>(mis.itemHeight)));
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const bool enabled = action_->isEnabled();
        // A disabled item never counts as selected: with the mouse over it the state is ODS_GRAYED
        // | ODS_DISABLED, while an enabled, checked one under the mouse has ODS_SELECTED |
        // ODS_CHECKED.
        UINT state = (hovered_ && enabled ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_GRAYED | ODS_DISABLED) | (action_->isChecked() ? ODS_CHECKED : 0);
        const HWND owner = owner_;
        const QImage picture = plat::DrawThroughWindow(owner, size(), [&] {
            // For ODT_MENU the hwndItem field carries the menu handle, hence the cast.
            DRAWITEMSTRUCT dis{ODT_MENU, 0, id_, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(menu_), GetDC(owner),
                               RECT{0, 0, width(), height()}, data_};
            SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            if (dis.hDC != nullptr) ReleaseDC(owner, dis.hDC);
        });
        QPainter(this).drawImage(0, 0, picture);
    }
    void enterEvent(QEnterEvent*) override {
        hovered_ = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        hovered_ = false;
        update();
    }
    // The click lands on this widget, so it triggers the action and closes the popups itself. On a
    // disabled item it does nothing, and the popup stays open.
    void mouseReleaseEvent(QMouseEvent*) override {
        if (!action_->isEnabled()) return;
        action_->trigger();
        // The whole popup closes, nested levels included.
        for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
            if (auto* m = qobject_cast<QMenu*>(w)) m->close();
    }

private:
    HWND owner_;
    HMENU menu_;
    UINT id_;
    uintptr_t data_;
    bool hovered_ = false;
    QWidgetAction* action_;
};

// The menu lives until DestroyMenu is called on it or on a menu that holds it as a submenu.
HMENU NewMenu(bool popup) {
    HMENU m = new HMENU__;
    m->popup = popup;
    Menus().insert(m);
    return m;
}

// Finds the item by command (searching submenus) or by position; answers its menu too.
HMENU__::Item* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr) {
    if (!plat::IsMenu(menu)) return nullptr;
    // MF_BYCOMMAND is 0, so a missing MF_BYPOSITION means a search by command. A position counts
    // in this menu only, never in its submenus.
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= menu->items.size()) return nullptr;
        if (owner != nullptr) *owner = menu;
        // The pointer goes into the items vector: it holds only until an item is added to or
        // removed from that menu.
        return &menu->items[item];
    }
    // Depth first in item order, so when an id occurs twice the first one wins. Popup entries and
    // separators never match a command; they can be reached by position only.
    for (auto& it : menu->items) {
        if ((it.flags & MF_POPUP) == 0 && (it.flags & MF_SEPARATOR) == 0 && it.id == item) {
            if (owner != nullptr) *owner = menu;
            return &it;
        }
        if ((it.flags & MF_POPUP) != 0)
            if (HMENU__::Item* found = FindItem(it.submenu, item, flags, owner)) return found;
    }
    return nullptr;
}

// The meaning of the arguments depends on the flags: new_item is a submenu handle with MF_POPUP
// and a command id otherwise; text is the owner's own value with MF_OWNERDRAW, kept as a number
// and never read as a string.
HMENU__::Item MakeItem(UINT flags, UINT_PTR new_item, const char* text) {
    HMENU__::Item it;
    // MF_BYPOSITION tells how the caller finds an item, not what the item is, so it is not stored.
    it.flags = flags & ~MF_BYPOSITION;
    if ((flags & MF_POPUP) != 0) it.submenu = reinterpret_cast<HMENU>(new_item);
    else it.id = new_item;
    if ((flags & MF_OWNERDRAW) != 0) it.data = reinterpret_cast<uintptr_t>(text);
    else if ((flags & MF_SEPARATOR) == 0 && text != nullptr) it.text = text;
    return it;
}

// The Qt side of a menu being shown by a menu bar or a popup: one action per item (nullptr for a
// bar's separators), changed in place when an item's state or text changes. Items added, removed
// or replaced make the menu stale: it is built again, its old actions and submenus freed.
struct LiveMenu {
    // Turns null by itself when Qt deletes the widget, which is how LiveMenuOf notices that a menu
    // is no longer shown.
    QPointer<QWidget> widget; // the QMenuBar or QMenu
    // Index for index the same as the menu's items while the menu is not stale; ItemChanged relies
    // on this.
    std::vector<QPointer<QAction>> actions;
    // Kept with post so that StructureChanged can build an open popup again in the same way.
    HWND owner = nullptr;
    bool post = true;
    bool stale = false;
};

// AddItems holds a reference to its entry while it adds entries for submenus. A std::map keeps
// such references valid; a container that moves its elements would not.
std::map<HMENU, LiveMenu>& LiveMenus() {
    static std::map<HMENU, LiveMenu> live;
    return live;
}

// Answers nullptr both for a menu never shown and for one whose widget is gone, though the entry
// of the latter may still be in the map.
LiveMenu* LiveMenuOf(HMENU menu) {
    auto found = LiveMenus().find(menu);
    if (found == LiveMenus().end() || found->second.widget.isNull()) return nullptr;
    return &found->second;
}

QString ItemLabel(const HMENU__::Item& it) {
    // A tab separates the text from its shortcut; Qt shows the part after it on the right.
    return plat::Cp932ToQString(it.text);
}

bool IsEnabledItem(const HMENU__::Item& it) { return (it.flags & (MF_GRAYED | MF_DISABLED)) == 0; }

// Shows the item's state (and its text, unless only the state changed) on its action.
void ApplyItem(const HMENU__::Item& it, QAction* action, bool text = true) {
    if (action == nullptr || (it.flags & MF_SEPARATOR) != 0) return;
    action->setEnabled(IsEnabledItem(it));
    // There is no text to set: the picture is repainted, and the owner draws the new state when
    // WM_DRAWITEM reaches it.
    if ((it.flags & MF_OWNERDRAW) != 0) {
        action->setCheckable((it.flags & MF_CHECKED) != 0);
        action->setChecked((it.flags & MF_CHECKED) != 0);
        if (auto* widget_action = qobject_cast<QWidgetAction*>(action))
            if (QWidget* picture = widget_action->defaultWidget()) picture->update();
        return;
    }
    if (text) action->setText(ItemLabel(it));
    // The action of a submenu takes only the enabled state and the text; check marks are for plain
    // items.
    if ((it.flags & MF_POPUP) != 0) return;
    // An unchecked item is not checkable, so Qt does not tick it on a click; the mark comes from
    // the item's flags.
    action->setCheckable((it.flags & MF_CHECKED) != 0);
    action->setChecked((it.flags & MF_CHECKED) != 0);
}

void FillQMenu(QMenu* qmenu, HMENU menu, HWND owner, int index_in_parent, bool post);

QPointer<QMenu> g_opening; // the popup whose aboutToShow runs

// Frees what a bar or popup showed: its actions and submenus (a submenu that is open or opening
// goes once the event loop runs again).
void ClearQtItems(QWidget* target) {
    // removeAction only takes the action off the widget. The objects themselves are freed in the
    // loop below, as children of the target.
    for (QAction* a : target->actions()) target->removeAction(a);
    auto* self = qobject_cast<QMenu*>(target);
    // A copy, because deleting a child takes it out of the target's own list during the loop.
    const QObjectList children = target->children();
    for (QObject* child : children) {
        if (self != nullptr && child == self->menuAction()) continue; // it stands for the menu in its parent
        if (auto* sub = qobject_cast<QMenu*>(child)) {
            // Qt code of such a menu may still be on the call stack, the emission of aboutToShow
            // for one, and would go on in a freed object after a plain delete.
            if (sub->isVisible() || sub == g_opening) sub->deleteLater();
            else delete sub;
        } else if (qobject_cast<QAction*>(child) != nullptr) {
            // A QWidgetAction owns its default widget, so an OwnerDrawnItem goes with its action.
            delete child;
        }
    }
}

// Items of a menu bar post WM_COMMAND when chosen (post); popups of TrackPopupMenu answer the
// chosen action instead, whose data is the command id.
void AddItems(QWidget* target, HMENU menu, HWND owner, bool is_bar, bool post) {
    ClearQtItems(target);
    LiveMenu& live = LiveMenus()[menu];
    // Starts the entry afresh: the old action pointers go and stale is false again.
    live = LiveMenu{target, {}, owner, post, false};
    int index = 0;
    for (const auto& it : menu->items) {
        if ((it.flags & MF_SEPARATOR) != 0) {
            auto* qm = qobject_cast<QMenu*>(target);
            // A bar shows no separator, but the empty entry keeps the later indexes in step with
            // the items.
            live.actions.emplace_back(qm != nullptr ? qm->addSeparator() : nullptr);
            ++index;
            continue;
        }
        if ((it.flags & MF_POPUP) != 0) {
            QMenu* sub = is_bar ? static_cast<QMenuBar*>(target)->addMenu(ItemLabel(it))
                                : static_cast<QMenu*>(target)->addMenu(ItemLabel(it));
            const HMENU submenu = it.submenu;
            const int at = index;
            // The lambda keeps the handle and not the record, since the menu may be destroyed
            // before the popup opens; FillQMenu checks the handle first. With sub as context the
            // connection ends with the widget.
            QObject::connect(sub, &QMenu::aboutToShow, sub,
                             [sub, submenu, owner, at, post] { FillQMenu(sub, submenu, owner, at, post); });
            ApplyItem(it, sub->menuAction());
            live.actions.emplace_back(sub->menuAction());
            if (plat::IsMenu(submenu)) AddItems(sub, submenu, owner, false, post);
            ++index;
            continue;
        }
        QAction* action = nullptr;
        if ((it.flags & MF_OWNERDRAW) != 0) {
            auto* widget_action = new QWidgetAction(target);
            // The constructor sends WM_MEASUREITEM, so the owner is asked for the size again each
            // time the menu is built.
            widget_action->setDefaultWidget(new OwnerDrawnItem(owner, menu, it, widget_action));
            action = widget_action;
        } else {
            action = new QAction(target);
        }
        ApplyItem(it, action);
        // Copied, because the lambdas below run later, when the item may have moved or gone.
        const UINT_PTR id = it.id;
        action->setData(QVariant::fromValue(static_cast<qulonglong>(id)));
        // Posting lets the owner's handler run after Qt has dealt with the click. MAKEWPARAM keeps
        // the low 16 bits: id 2002 arrives as wParam 2002, with the high word 0 of a menu command.
        if (post)
            QObject::connect(action, &QAction::triggered, action,
                             [owner, id] { PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0); });
        else
            QObject::connect(action, &QAction::triggered, action, [id] { g_popup_choice = static_cast<UINT>(id); });
        target->addAction(action);
        live.actions.emplace_back(action);
        ++index;
    }
}

// Submenus are built with their menu; before a popup opens its owner has WM_INITMENUPOPUP to
// update it, and it is built again only when its items were added, removed or replaced.
void FillQMenu(QMenu* qmenu, HMENU menu, HWND owner, int index_in_parent, bool post) {
    if (!plat::IsMenu(menu)) return;
    // Popups can nest: while the owner handles WM_INITMENUPOPUP another one may open, so the outer
    // value is put back afterwards. Being a QPointer, it reads null if that popup was deleted
    // meanwhile.
    const QPointer<QMenu> outer = g_opening;
    g_opening = qmenu;
    // The low word is the position in the parent menu, so the third entry of a bar gives 2;
    // TrackPopupMenu passes 0. The high word 0 says it is not the system menu.
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index_in_parent, 0));
    g_opening = outer;
    // The owner's handler may have destroyed the menu, so the handle is checked again before it is
    // used.
    if (!plat::IsMenu(menu)) return;
    const LiveMenu* live = LiveMenuOf(menu);
    // Looked up after the message, so changes made by the handler count. A new QMenu, such as the
    // one TrackPopupMenu makes, is not the recorded widget and gets its items here.
    if (live == nullptr || live->widget != qmenu || live->stale) AddItems(qmenu, menu, owner, false, post);
}

QMenuBar* BarWidget(const plat::Window& w) {
    // Direct children only, so that the bar of a window nested inside this one is not taken for
    // its own.
    return w.widget != nullptr ? w.widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void RebuildBar(plat::Window& w) {
    QMenuBar* bar = BarWidget(w);
    if (bar == nullptr || !plat::IsMenu(w.menu)) return;
    AddItems(bar, w.menu, w.handle, true, true);
}

// Items were added, removed or replaced: a bar is built again at once, a popup that is open
// too; any other popup when it next opens.
void StructureChanged(HMENU menu) {
    LiveMenu* live = LiveMenuOf(menu);
    if (live == nullptr) return;
    live->stale = true;
    // bar_of is set only on the top menu of a bar. A change inside one of its submenus takes the
    // other branch, and a closed submenu waits, marked stale, for its next opening.
    if (menu->bar_of != nullptr) {
        if (plat::Window* w = plat::FindWindowObject(menu->bar_of)) RebuildBar(*w);
    } else if (auto* qmenu = qobject_cast<QMenu*>(live->widget.data()); qmenu != nullptr && qmenu->isVisible()) {
        AddItems(qmenu, menu, live->owner, false, live->post);
    }
}

// The item at this position changed its state or its text: its action shows it.
void ItemChanged(HMENU menu, size_t position, bool text) {
    LiveMenu* live = LiveMenuOf(menu);
    // In a stale menu the positions may no longer match the actions; the next build reads the
    // current items anyway.
    if (live == nullptr || live->stale || position >= live->actions.size() || position >= menu->items.size()) return;
    ApplyItem(menu->items[position], live->actions[position].data(), text);
}

} // namespace

namespace plat {

bool IsMenu(HMENU menu) { return menu != nullptr && Menus().count(menu) != 0; }

void AttachMenuBar(Window& w) {
    // A menu the window already has wins over the one named by its class.
    if (w.menu == nullptr) {
        const WindowClass* cls = FindWindowClass(w.class_name);
        if (cls != nullptr && !cls->menu_name.empty()) {
            const std::string& n = cls->menu_name;
            // A name such as "#1000" stands for a resource number: the part after the sign is read
            // as 1000 and passed as an integer resource. Other names are passed as they are.
            w.menu = n[0] == '#' ? LoadMenu(w.instance, MAKEINTRESOURCE(std::stoi(n.substr(1)))) : LoadMenu(w.instance, n.c_str());
        }
    }
    if (!IsMenu(w.menu)) {
        w.menu = nullptr;
        return;
    }
    w.menu->bar_of = w.handle;
}

void DetachMenuBar(Window& w) {
    // A menu that SetMenu has since given to another window has a different bar_of, so it is left
    // alone here.
    if (IsMenu(w.menu) && w.menu->bar_of == w.handle) {
        w.menu->bar_of = nullptr;
        DestroyMenu(w.menu); // a window's menu goes with the window
    }
    w.menu = nullptr;
}

// Called once the window's widget exists.
void CreateMenuBarWidget(Window& w) {
    if (w.menu == nullptr || w.widget == nullptr) return;
    auto* bar = new QMenuBar(w.widget);
    // Keeps the bar inside the window on desktops that would otherwise show it in their own bar,
    // since the layout reserves MenuBarHeight for it.
    bar->setNativeMenuBar(false);
    bar->setGeometry(0, 0, Width(w.rect), MenuBarHeight(w));
    // Finds the new bar among the widget's children, so the bar must already have its parent.
    RebuildBar(w);
}

void LayoutMenuBar(Window& w) {
    if (QMenuBar* bar = BarWidget(w)) bar->setGeometry(0, 0, w.widget->width(), MenuBarHeight(w));
}

// A window with a parent has no bar, whatever its menu field holds; GetMenu and SetMenu follow the
// same rule.
int MenuBarHeight(const Window& w) { return w.menu != nullptr && w.parent == nullptr ? GetSystemMetrics(SM_CYMENU) : 0; }

} // namespace plat

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
    if (!plat::IsMenu(menu)) return FALSE;
    // The handle leaves the set before the submenus are freed, so a menu reached twice in the tree
    // fails IsMenu the second time and is deleted once.
    Menus().erase(menu);
    LiveMenus().erase(menu);
    for (auto& it : menu->items)
        if (it.submenu != nullptr) DestroyMenu(it.submenu);
    delete menu;
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    plat::Window* w = plat::FindWindowObject(hwnd);
    return w != nullptr && w->parent == nullptr ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    plat::Window* w = plat::FindWindowObject(hwnd);
    if (w == nullptr || w->parent != nullptr) return FALSE;
    // The former menu is only detached, not destroyed: it belongs to the caller again.
    if (plat::IsMenu(w->menu)) w->menu->bar_of = nullptr;
    w->menu = plat::IsMenu(menu) ? menu : nullptr;
    if (w->menu != nullptr) w->menu->bar_of = hwnd;
    // The old bar goes before the new one is made, because BarWidget expects a single one. The
    // surface and geometry come last, as they depend on whether there is a bar now.
    delete BarWidget(*w);
    plat::CreateMenuBarWidget(*w);
    plat::ResizeSurface(*w);
    plat::ApplyWidgetGeometry(*w);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
    plat::Window* w = plat::FindWindowObject(hwnd);
    if (w == nullptr) return FALSE;
    if (LiveMenuOf(w->menu) == nullptr) RebuildBar(*w); // changes show at once; a bar not built yet is built
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    if (!plat::IsMenu(menu) || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return nullptr;
    return menu->items[static_cast<size_t>(position)].submenu;
}

int GetMenuItemCount(HMENU menu) { return plat::IsMenu(menu) ? static_cast<int>(menu->items.size()) : -1; }

UINT GetMenuItemID(HMENU menu, int position) {
    if (!plat::IsMenu(menu) || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return 0xFFFFFFFFu;
    const auto& it = menu->items[static_cast<size_t>(position)];
    return (it.flags & MF_POPUP) != 0 ? 0xFFFFFFFFu : static_cast<UINT>(it.id);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR new_item, const char* text) {
    if (!plat::IsMenu(menu)) return FALSE;
    menu->items.push_back(MakeItem(flags, new_item, text));
    StructureChanged(menu);
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR new_item, const char* text) {
    if (!plat::IsMenu(menu)) return FALSE;
    size_t at = menu->items.size();
    if ((flags & MF_BYPOSITION) != 0) {
        // A position past the end appends: 0xFFFFFFFF in a menu of three items becomes 3.
        at = std::min<size_t>(position, menu->items.size());
    } else {
        HMENU owner = nullptr;
        HMENU__::Item* it = FindItem(menu, position, flags, &owner);
        if (it == nullptr) return FALSE;
        // By command the match may lie in a submenu; the new item goes into that menu, just before
        // the match.
        menu = owner;
        at = static_cast<size_t>(it - menu->items.data());
    }
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), MakeItem(flags, new_item, text));
    StructureChanged(menu);
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR new_item, const char* text) {
    HMENU owner = nullptr;
    HMENU__::Item* it = FindItem(menu, position, flags, &owner);
    if (it == nullptr) return FALSE;
    // The state comes entirely from the new flags: a checked item modified with plain MF_STRING
    // loses its mark.
    const HMENU__::Item replaced = MakeItem(flags, new_item, text);
    // The same kind of item with the same command or submenu changes in place.
    constexpr UINT kind = MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW;
    const bool same = (replaced.flags & kind) == (it->flags & kind) && replaced.id == it->id &&
                      replaced.submenu == it->submenu && replaced.data == it->data;
    *it = replaced;
    if (same) ItemChanged(owner, static_cast<size_t>(it - owner->items.data()), true);
    else StructureChanged(owner);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    HMENU owner = nullptr;
    HMENU__::Item* it = FindItem(menu, position, flags, &owner);
    if (it == nullptr) return FALSE;
    // A submenu of the removed item stays alive and is the caller's to destroy; DeleteMenu is the
    // call that frees it too.
    owner->items.erase(owner->items.begin() + (it - owner->items.data()));
    StructureChanged(owner);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    HMENU__::Item* it = FindItem(menu, position, flags);
    if (it == nullptr) return FALSE;
    // Read before RemoveMenu, since the erase leaves the item pointer on another item or past the
    // end. The submenu is destroyed last, when no item refers to it.
    const HMENU sub = it->submenu;
    RemoveMenu(menu, position, flags);
    if (sub != nullptr) DestroyMenu(sub);
    return TRUE;
}

// Replaces the bits of mask in the item's flags; answers the old ones (0xFFFFFFFF: no item).
static UINT SetItemFlags(HMENU menu, UINT item, UINT flags, UINT mask) {
    HMENU owner = nullptr;
    HMENU__::Item* it = FindItem(menu, item, flags, &owner);
    if (it == nullptr) return 0xFFFFFFFFu;
    const UINT old = it->flags & mask;
    // Bits outside the mask stay. Enabling an item that is checked and grayed answers MF_GRAYED
    // and leaves MF_CHECKED; an MF_BYPOSITION in flags is masked away.
    it->flags = (it->flags & ~mask) | (flags & mask);
    ItemChanged(owner, static_cast<size_t>(it - owner->items.data()), false);
    return old;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) { return SetItemFlags(menu, item, enable, MF_GRAYED | MF_DISABLED); }

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) { return SetItemFlags(menu, item, check, MF_CHECKED); }

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    HMENU__::Item* it = FindItem(menu, item, flags);
    if (it == nullptr) return 0xFFFFFFFFu;
    return it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW);
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
    HMENU__::Item* it = FindItem(menu, item, flags);
    if (it == nullptr) {
        if (buffer != nullptr && size > 0) buffer[0] = '\0';
        return 0;
    }
    // Without a buffer the answer is the length in CP932 bytes, where a full-width character
    // counts as two.
    if (buffer == nullptr || size <= 0) return static_cast<int>(it->text.size());
    return static_cast<int>(CopyCp932ToBuffer(it->text, buffer, static_cast<size_t>(size)));
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    plat::Window* w = plat::FindWindowObject(hwnd);
    if (w == nullptr) return nullptr;
    static std::map<HWND, HMENU> system_menus;
    auto found = system_menus.find(hwnd);
    // A menu the program destroyed itself is dropped and made anew; DestroyMenu does nothing for a
    // dead handle. With revert the menu is discarded, nullptr is answered, and the next plain call
    // builds a fresh one.
    if (found != system_menus.end() && (!plat::IsMenu(found->second) || revert != FALSE)) {
        DestroyMenu(found->second);
        system_menus.erase(found);
        found = system_menus.end();
    }
    if (revert != FALSE) return nullptr;
    if (found != system_menus.end()) return found->second;
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, SC_RESTORE, Utf8ToCp932("元のサイズに戻す(&R)").c_str());
    AppendMenu(m, MF_STRING, SC_MOVE, Utf8ToCp932("移動(&M)").c_str());
    AppendMenu(m, MF_STRING, SC_SIZE, Utf8ToCp932("サイズ変更(&S)").c_str());
    AppendMenu(m, MF_STRING, SC_MINIMIZE, Utf8ToCp932("最小化(&N)").c_str());
    AppendMenu(m, MF_STRING, SC_MAXIMIZE, Utf8ToCp932("最大化(&X)").c_str());
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, SC_CLOSE, Utf8ToCp932("閉じる(&C)\tAlt+F4").c_str());
    system_menus[hwnd] = m;
    return m;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!plat::IsMenu(menu) || plat::FindWindowObject(owner) == nullptr) return FALSE;
    UINT chosen = 0;
    if (!g_popup_script.empty()) {
        chosen = g_popup_script.front();
        g_popup_script.pop_front();
    } else if (IsScriptedAnswersOnly()) {
        std::fprintf(stderr, "popup menu had no scripted answer; dismissed\n");
    } else {
        QMenu qmenu;
        // Filled by a direct call, since only submenus have aboutToShow connected. The scripted
        // and dismissed paths skip this, so the owner gets no WM_INITMENUPOPUP there.
        FillQMenu(&qmenu, menu, owner, 0, false);
        // Cleared before the popup runs, so closing it without a choice leaves 0.
        g_popup_choice = 0;
        qmenu.exec(QPoint(x, y));
        chosen = g_popup_choice;
    }
    // With TPM_RETURNCMD the command itself is the answer, 0 meaning none. Otherwise it is posted,
    // and TRUE comes back even when nothing was chosen.
    if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(chosen);
    if (chosen != 0) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(chosen), 0), 0);
    return TRUE;
}

void ScriptPopupMenuAnswer(UINT command_id) { g_popup_script.push_back(command_id); }

LiveMenuCounts CountLiveMenus() {
    // Runs the deletions that ClearQtItems put off, so that submenus already given up are not
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LiveMenuCounts counts{Menus().size(), 0, 0};
    for (QWidget* widget : QApplication::allWidgets()) {
        const bool is_menu = qobject_cast<QMenu*>(widget) != nullptr;
        if (!is_menu && qobject_cast<QMenuBar*>(widget) == nullptr) continue;
        if (is_menu) ++counts.qt_menus;
        // The menuAction of a QMenu is its child as well, so a popup with three plain items adds
        // four.
        for (QObject* child : widget->children())
            if (qobject_cast<QAction*>(child) != nullptr) ++counts.qt_items;
    }
    return counts;
}
