#pragma once

// Inner radius of a ring as a fraction of its outer radius (fixed).
extern float RATE;
// The ball's diameter in the play screen's moving layer: 0 until the play
// screen's layout sets it (to 20).
extern float WIDTH;
