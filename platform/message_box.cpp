// Message boxes on Qt, and their test seam.
#include "platform/codec/cp932.h"
#include "platform/text_cp932_qt.h"
#include "platform/win_msgbox.h"
#include "platform/win_test_seams.h"
#include "platform/window_internal.h"

#include <QMessageBox>
#include <cstdio>
#include <QPushButton>
#include <deque>
#include <variant>

namespace {

using Answer = std::variant<int, std::function<int(const std::string&, const std::string&)>>;
// Taken from the front, one entry per box. An entry is either a button id or a function that picks
// one from the text and caption.
std::deque<Answer> g_script;
// Holds scripted, dismissed and really shown boxes alike, until ClearMessageBoxScript.
std::vector<MessageBoxRecord> g_shown;

struct ButtonSpec {
    int id;
    const char* utf8;
};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
    // The low four bits pick the buttons, so MB_YESNO | MB_ICONQUESTION gives Yes and No. A value
    // not listed gets OK alone.
    switch (type & 0xF) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "キャンセル"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "中止(&A)"}, {IDRETRY, "再試行(&R)"}, {IDIGNORE, "無視(&I)"}};
    case MB_YESNOCANCEL: return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}, {IDCANCEL, "キャンセル"}};
    case MB_YESNO: return {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "再試行(&R)"}, {IDCANCEL, "キャンセル"}};
    default: return {{IDOK, "OK"}};
    }
}

// The answer for a box closed without a button: Cancel if there is one, else the single button,
// else No of Yes and No, else the first, which is Abort for abort, retry, ignore. Unscripted boxes
// in headless runs get it too.
int EscapeAnswer(const std::vector<ButtonSpec>& buttons) {
    for (const auto& b : buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    return buttons.size() == 1 ? buttons[0].id : (buttons.back().id == IDNO ? IDNO : buttons[0].id);
}

int ShowQtBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    const auto buttons = ButtonsOf(type);
    QMessageBox box;
    if (plat::Window* w = plat::FindWindowObject(owner); w != nullptr && w->widget != nullptr) plat::SetTransientOwner(&box, w->widget);
    box.setWindowTitle(plat::Cp932ToQString(caption));
    box.setText(plat::Cp932ToQString(text));
    switch (type & 0xF0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    if ((type & (MB_SYSTEMMODAL | MB_TOPMOST)) != 0) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    std::vector<std::pair<QPushButton*, int>> made;
    for (const auto& b : buttons) made.emplace_back(box.addButton(QString::fromUtf8(b.utf8), QMessageBox::AcceptRole), b.id);
    // With MB_DEFBUTTON3 on a box of two buttons the index 2 is out of range, and no default is
    // set here.
    const size_t def = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    if (def < made.size()) box.setDefaultButton(made[def].first);
    const int escape = EscapeAnswer(buttons);
    // All the buttons have the same role, so Qt has to be told which one Escape and the close box
    // stand for.
    for (const auto& m : made)
        if (m.second == escape) box.setEscapeButton(m.first);
    // A message box has a close box only.
    plat::AnnounceAsToolBar(&box);
    box.exec();
    for (const auto& m : made)
        if (box.clickedButton() == m.first) return m.second;
    return escape;
}

} // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    plat::EnsureApplication();
    const std::string t = text != nullptr ? text : "";
    // Without a caption the box gets the standard error title, in CP932 like the other texts.
    const std::string c = caption != nullptr ? caption : Utf8ToCp932("エラー");
    int answer;
    if (!g_script.empty()) {
        Answer next = std::move(g_script.front());
        // Taken off the queue before it is used, so a function that opens another box or scripts
        // more answers finds the queue in order.
        g_script.pop_front();
        answer = std::holds_alternative<int>(next) ? std::get<int>(next) : std::get<1>(next)(t, c);
    } else if (IsScriptedAnswersOnly()) {
        answer = EscapeAnswer(ButtonsOf(type));
        std::fprintf(stderr, "message box \"%s\" (%s) had no scripted answer; answered %d\n", plat::Cp932ToQString(t).toUtf8().constData(),
                     plat::Cp932ToQString(c).toUtf8().constData(), answer);
    } else {
        answer = ShowQtBox(owner, t, c, type);
    }
    // Recorded after the answer: a box opened from within a scripted function stands before the
    // outer one.
    g_shown.push_back(MessageBoxRecord{t, c, type, owner, answer});
    return answer;
}

void ScriptMessageBoxAnswer(int button_id) { g_script.emplace_back(button_id); }

void ScriptMessageBoxAnswer(std::function<int(const std::string&, const std::string&)> answer) {
    g_script.emplace_back(std::move(answer));
}

const std::vector<MessageBoxRecord>& ShownMessageBoxes() { return g_shown; }

void ClearMessageBoxScript() {
    g_script.clear();
    g_shown.clear();
}
