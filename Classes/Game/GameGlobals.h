#pragma once

// Inner radius of a ring as a fraction of its outer radius (fixed).
extern float RATE;
// Not a screen width: the ball's diameter in the play screen's moving layer,
// which every obstacle's hit test reads. 0 until the play screen's layout sets
// it (to GUIGame::kBallSize).
extern float WIDTH;
