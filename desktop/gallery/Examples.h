#pragma once

class BaseGUI;

// The examples' screens, one source file each.
BaseGUI* makeSkeletonExample();
BaseGUI* makeEffectsExample();
BaseGUI* makeWidgetsExample();
BaseGUI* makeDialogsExample();
BaseGUI* makeLobbyExample();
BaseGUI* makeAvatarsExample();
