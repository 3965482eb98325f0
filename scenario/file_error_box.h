#pragma once
// How the file routines report a failure the person must see. Defined by the window code (a
// message box with the string-table text of `stringId`); tools and tests supply their own.

// File messages of the string table.
enum FileMessage : int {
    kMsgCannotOpen = 22001,      // "ファイルをオープンできません。"
    kMsgCannotRead = 22002,      // "ファイルを読み込めません。"
    kMsgCannotWrite = 22003,     // "ファイルに書き込みできません。"
    kMsgReadSize = 22007,        // "ファイルの読み込みサイズがあっていません。"
    kMsgCannotSeek = 22009,      // "ファイルをシークできません。"
    kMsgSeekSize = 22010,        // "ファイルのシークサイズがあっていません。"
};

// The error box: the text of string `stringId` with `caption` (UTF-8; none for no caption).
void ShowFileErrorBox(int stringId, const char* caption);
// The warning box: the file path followed by the text of string `stringId` (read with at most
// 40 bytes), no caption.
void ShowFileWarningBox(const char* path, int stringId);
