#pragma once
// The pictures of one real-fight scene and the drawing of its parts into the scene's image: the
// frame picture, both sides' cards, strength icons and views, explosion frames and loss marks.
#include <memory>
#include <string>

#include "display/battle_scene.h"
#include "display/dib_image.h"

struct ScenePictures {
    std::unique_ptr<DibImage> frame;     // bitmap 145 or 146
    std::unique_ptr<DibImage> airBlasts; // bitmap 8804: 7 frames of 48 x 48
    std::unique_ptr<DibImage> blasts;    // bitmap 8803: 7 frames of 40 x 48
    std::unique_ptr<DibImage> marker;    // bitmap 142
    std::unique_ptr<DibImage> digits;    // bitmap 8020: strength digits 1 to 10, 12 x 12 each
    std::unique_ptr<DibImage> units;     // "unit32.bmp"
    std::unique_ptr<DibImage> tiles;     // "ter32.bmp"
    std::unique_ptr<DibImage> attackerPicture; // "real%03dr.bmp"
    std::unique_ptr<DibImage> defenderPicture; // "real%03df.bmp"
    std::unique_ptr<DibImage> attackerBackdrop;
    std::unique_ptr<DibImage> defenderBackdrop;
    std::unique_ptr<DibImage> saved;     // the 48 x 48 under an explosion
};

// The weapon picture of that number, front (defender) or rear view, from the weapon-picture
// folder; none when the file is missing.
std::unique_ptr<DibImage> LoadRealFightImage(int picture, bool front);
// The path of that picture's file.
std::string RealFightImagePath(int picture, bool front);
// Loads everything the scene shows. A missing file leaves that picture out.
ScenePictures LoadScenePictures(const SceneState& scene, bool attackerIsHumanHere);

// The scene's image: 520 x 376 in the game colours.
std::unique_ptr<DibImage> CreateSceneImage(HWND dialog);
// The still picture: the frame, the distance, both cards, strength rows and views.
void ComposeScene(HWND dialog, DibImage* image, ScenePictures& pictures, const SceneState& scene);
// One step of the explosions and loss marks.
void DrawSceneStep(DibImage* image, ScenePictures& pictures, const SceneState& scene, const SceneStep& step);

// Where a side's view stands in the scene: the defender's above, the attacker's below.
POINT SceneViewOrigin(bool defender);
// Where the strength digit of a side's card stands.
POINT SceneDigitPlace(bool defender);
// Where loss mark i of a side stands.
POINT SceneMarkerPlace(bool defender, int i);
