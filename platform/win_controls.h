/*
 * Declares the vocabulary that callers and the standard controls share, with the numeric values of
 * the Win32 API. A caller picks a class name and style bits for a window, drives it with the
 * messages of that class, and hears back through notification codes. Styles mix two kinds of
 * value, numbered kinds held in the low bits and independent flags above them, and the two must be
 * tested differently. Message numbers from WM_USER upwards are reused between classes, so they
 * mean something only together with the class of the window. A few functions cover scroll bars and
 * directory listings.
 */
#pragma once
// The standard controls: classes, styles, messages and notifications.
#include "platform/win_messages.h"

// Class names: "button", "static", "edit", "listbox", "combobox", "scrollbar",
// "SysTabControl32", "tooltips_class32", "msctls_progress32", "MDICLIENT".
inline constexpr const char* WC_TABCONTROL = "SysTabControl32";
inline constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";
inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";

// Buttons
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
// The button kinds up to BS_OWNERDRAW are numbers, not flags: exactly one of them fits in a style,
// and combining two with '|' gives a third kind.
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_RADIOBUTTON = 0x0004;
inline constexpr DWORD BS_3STATE = 0x0005;
inline constexpr DWORD BS_AUTO3STATE = 0x0006;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
// Mask the style before comparing its kind. For 0x1003 the mask leaves 3, BS_AUTOCHECKBOX, with
// BS_PUSHLIKE as a separate flag. A plain bit test misleads: BS_AUTORADIOBUTTON (9) contains the
// bit of BS_DEFPUSHBUTTON (1).
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr DWORD BS_BITMAP = 0x0080;
inline constexpr DWORD BS_PUSHLIKE = 0x1000;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr UINT BM_GETIMAGE = 0x00F6;
inline constexpr UINT BM_SETIMAGE = 0x00F7;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;
inline constexpr WPARAM BST_INDETERMINATE = 2;
// Unlike the three check values, this is a bit of the BM_GETSTATE result that comes on top of
// them: a checked button held down reads 1 + 4 = 5.
inline constexpr LRESULT BST_PUSHED = 4;
inline constexpr WORD BN_CLICKED = 0;
// Has the same value as BN_CLICKED, so the code alone does not tell a static from a button; the
// control's id does.
inline constexpr WORD STN_CLICKED = 0; // a click on a static with SS_NOTIFY
inline constexpr WORD BN_DOUBLECLICKED = 5;
inline constexpr WPARAM IMAGE_BITMAP = 0;

// Statics
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_BLACKRECT = 0x0004;
inline constexpr DWORD SS_GRAYRECT = 0x0005;
inline constexpr DWORD SS_WHITERECT = 0x0006;
inline constexpr DWORD SS_BLACKFRAME = 0x0007;
inline constexpr DWORD SS_GRAYFRAME = 0x0008;
inline constexpr DWORD SS_WHITEFRAME = 0x0009;
inline constexpr DWORD SS_SIMPLE = 0x000B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr DWORD SS_OWNERDRAW = 0x000D;
inline constexpr DWORD SS_BITMAP = 0x000E;
// Statics need five bits for their kind, one more than buttons. SS_BITMAP (0x0E) shares a bit with
// SS_ICON (0x03), so compare the masked value for equality.
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;
inline constexpr DWORD SS_SUNKEN = 0x1000;
// A path too long for the static loses characters in its middle, so that its end stays in view.
inline constexpr DWORD SS_PATHELLIPSIS = 0x8000;
// The ellipsis style is a two-bit field, not a flag. Compare the masked value with
// SS_PATHELLIPSIS, because 0xC000 also holds that bit but is a different setting.
inline constexpr DWORD SS_ELLIPSISMASK = 0xC000;

// Edits
inline constexpr DWORD ES_LEFT = 0x0000;
// Alignment is a small number too. ES_LEFT is 0 and cannot be found with a bit test; it is what
// remains when neither centre nor right is set.
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_NUMBER = 0x2000;
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
// The same number under a second name, so a switch that lists both as cases does not compile.
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
// Notification codes are WORDs because they travel in the high word of WM_COMMAND's wParam, with
// the control's id in the low word.
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_ERRSPACE = 0x0500;
inline constexpr WORD EN_MAXTEXT = 0x0501;

// List boxes
inline constexpr DWORD LBS_NOTIFY = 0x0001;
// List box styles are single bits and combine freely, unlike the button kinds: LBS_NOTIFY |
// LBS_SORT is 3 and means both.
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
inline constexpr DWORD LBS_NOSEL = 0x4000;
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETSEL = 0x0185;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETSEL = 0x0187;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
// The number skipped just before this one, 0x018D, belongs to LB_DIR, declared with the directory
// listings below. In the same way CB_DIR takes 0x0145 among the combo box messages.
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr UINT LB_GETSELCOUNT = 0x0190;
inline constexpr UINT LB_GETSELITEMS = 0x0191;
inline constexpr UINT LB_GETHORIZONTALEXTENT = 0x0193;
inline constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194;
inline constexpr UINT LB_SETCOLUMNWIDTH = 0x0195;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMRECT = 0x0198;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_SETCARETINDEX = 0x019E;
inline constexpr UINT LB_GETCARETINDEX = 0x019F;
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr LRESULT LB_OKAY = 0;
// Errors are negative because 0 is a valid answer: it is the index of the first item and also
// LB_OKAY. Test a result against LB_ERR or for being below 0, never for being zero.
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

// Combo boxes
inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
// Equals CBS_SIMPLE | CBS_DROPDOWN, so testing for the CBS_DROPDOWN bit also matches a drop-down
// list. Compare the low two bits as a number: 1, 2 or 3.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
// The sort and string flags have other values than their list box namesakes (LBS_SORT is 0x0002,
// LBS_HASSTRINGS 0x0040), although the two owner-draw flags agree. Do not pass list box styles to
// a combo box.
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_SETITEMHEIGHT = 0x0153;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// As with list boxes, -1 marks failure or no selection, and 0 is the first item.
inline constexpr LRESULT CB_ERR = -1;
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DBLCLK = 2;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;
inline constexpr WORD CBN_SELENDOK = 9;

// Scroll bars
inline constexpr DWORD SBS_HORZ = 0x0000;
// SBS_HORZ is 0, so a bar is horizontal exactly when this bit is missing.
inline constexpr DWORD SBS_VERT = 0x0001;
inline constexpr DWORD SBS_TOPALIGN = 0x0002;
// Shares its value with SBS_TOPALIGN, as SBS_RIGHTALIGN does with SBS_BOTTOMALIGN. The orientation
// decides which of the two is meant.
inline constexpr DWORD SBS_LEFTALIGN = 0x0002;
inline constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
inline constexpr DWORD SBS_RIGHTALIGN = 0x0004;
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_GETRANGE = 0x00E3;
// For SB_CTL the window is the scroll bar control itself.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);

// Tab controls
inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_PARAM = 0x0008;
// One structure serves for setting and for reading a tab. The mask says which members count:
// TCIF_TEXT for pszText, TCIF_PARAM for lParam. Members whose bit is not set are not to be relied
// on.
struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    char* pszText; // CP932
    // Size of the buffer at pszText when the text is read; it has no role when the text is set.
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
inline constexpr UINT TCM_FIRST = 0x1300;
// Tab messages are offsets from TCM_FIRST: this one is 0x1304, and TCM_GETCURSEL, at + 11, is
// 0x130B.
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_GETITEM = TCM_FIRST + 5;
inline constexpr UINT TCM_SETITEM = TCM_FIRST + 6;
inline constexpr UINT TCM_INSERTITEM = TCM_FIRST + 7;
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
inline constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
// Notification codes count down from a negative base held in an unsigned type. With a 32-bit UINT,
// -550 is 0xFFFFFDDA and TCN_SELCHANGE one less, 0xFFFFFDD9. Compare them as UINT, not as a wider
// signed number.
inline constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
inline constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
inline constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

// Tooltips
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_SUBCLASS = 0x0010;
// Describes one tool of a tooltip window. The pair of hwnd and uId identifies it, so deleting a
// tool or changing its text needs the same pair it was added with. With TTF_IDISHWND the tool is a
// whole window and rect is not used; otherwise rect is the tool's area within hwnd.
struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId; // a window handle with TTF_IDISHWND
    RECT rect;
    HINSTANCE hinst;
    char* lpszText; // CP932
    LPARAM lParam;
};
// These numbers overlap with those of the progress bar: WM_USER + 1 is TTM_ACTIVATE here and
// PBM_SETRANGE there, and + 4 and + 5 clash as well. A message sent to a window of the wrong class
// is therefore taken for another one.
inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_ADDTOOL = WM_USER + 4;
inline constexpr UINT TTM_DELTOOL = WM_USER + 5;
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;

// Progress bars
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
// Advances the bar by the amount set with PBM_SETSTEP, whereas PBM_SETPOS sets an absolute
// position.
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

// Common controls need no initialisation here; kept for the callers that ask for it.
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// Up-down (spin) controls ("msctls_updown32")
inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";
inline constexpr DWORD UDS_WRAP = 0x0001;
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;
// The maximum goes in the low word and the minimum in the high word: a range of 1 to 9 is
// MAKELPARAM(9, 1), or 0x00010009.
inline constexpr UINT UDM_SETRANGE = WM_USER + 101; // lParam: MAKELPARAM(max, min)
inline constexpr UINT UDM_GETRANGE = WM_USER + 102;
inline constexpr UINT UDM_SETPOS = WM_USER + 103;   // lParam: the position
inline constexpr UINT UDM_GETPOS = WM_USER + 104;
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
// Sent with UDN_DELTAPOS before the position changes: iPos is the present value and iDelta the
// proposed step, so 5 and -1 announce a move to 4. hdr must stay the first member, because
// handlers receive a pointer to NMHDR and cast it to this type.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

// Directory listings in list and combo boxes: files matching a pattern, sub-folders as
// "[name]" and the root as the drive "[-/-]".
inline constexpr UINT DDL_READWRITE = 0x0000;
inline constexpr UINT DDL_READONLY = 0x0001;
inline constexpr UINT DDL_HIDDEN = 0x0002;
inline constexpr UINT DDL_SYSTEM = 0x0004;
inline constexpr UINT DDL_DIRECTORY = 0x0010;
inline constexpr UINT DDL_ARCHIVE = 0x0020;
inline constexpr UINT DDL_DRIVES = 0x4000;
// Changes what the other bits mean: DDL_DIRECTORY alone adds folders to the ordinary files, while
// together with this bit (0x8010) it lists folders without them.
inline constexpr UINT DDL_EXCLUSIVE = 0x8000;
inline constexpr UINT LB_DIR = 0x018D;
inline constexpr UINT CB_DIR = 0x0145;
// Fills the list (and the static with the folder's path, when given); path_spec (CP932, in and
// out) is "folder/pattern": the folder becomes the current directory and only the pattern stays.
int DlgDirList(HWND dialog, char* path_spec, int list_id, int static_id, UINT type);
int DlgDirListComboBox(HWND dialog, char* path_spec, int combo_id, int static_id, UINT type);
// The selected entry without its brackets; TRUE when it is a folder or drive (with a trailing '/').
BOOL DlgDirSelectEx(HWND dialog, char* out, int size, int list_id);
// The combo box counterpart of DlgDirSelectEx. The trailing '/' on a folder lets the caller append
// a pattern and pass the result to DlgDirListComboBox to step into it.
BOOL DlgDirSelectComboBoxEx(HWND dialog, char* out, int size, int combo_id);
