// The map-file reader's error box: the tests assert what the reader answers, so the box itself
// shows nothing here.
#include "scenario/file_error_box.h"

void ShowFileErrorBox(int, const char*) {}
