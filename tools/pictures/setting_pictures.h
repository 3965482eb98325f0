#pragma once
// The pictures of the game-setting dialogs, in the game palette:
//   the speaker button's three faces, bitmap resources "SPKOFF", "SPKON" and "SPKDIS", 32 x 32
//   (stretched to the button): a grey speaker, the same sounding with waves, and a greyed one;
//   "logo_s.bmp" in the program folder, 312 x 128, the program's name on black (black shows the
//   dialog through).
#include <map>
#include <string>

#include "tools/art/bmp_writer.h"

// The speaker faces by resource name.
std::map<std::string, ArtImage> DrawSpeakerPictures();
ArtImage DrawSettingLogo();
