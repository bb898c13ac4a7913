#pragma once

// Bitmap-font family and size in design pixels that every label is made with.
// Any other value counts as family "outline" at 80.
enum FontType : int {
    kFontNormal60 = 0,   // "normal", 60
    kFontOutline60 = 1,  // "outline", 60
    kFontNormal80 = 2,   // "normal", 80
    kFontOutline80 = 3,  // "outline", 80
    kFontBold80 = 4,     // "bold", 80
};
