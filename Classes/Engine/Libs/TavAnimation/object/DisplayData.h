#pragma once

// One display name that some bone uses. Recorded, never read by the runtime.
class DisplayData {
public:
    bool isArmature = false;
    int pivotXFlag = 0;  // 0 or 1
    int pivotYFlag = 0;
};
