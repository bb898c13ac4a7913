/*
 * Builds the run's report as one line of JSON by appending to a string, with no JSON library. Free
 * text and rectangle names go through the escaper, and rectangles through a rounding step, so the
 * quotes, commas and braces written by hand here are all that shape the output.
 */
#include "RunReport.h"

#include <cmath>
#include <cstdio>

namespace {

void appendEscaped(std::string& out, const std::string& text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative, pass the test for control
    // characters and get escaped.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

// A tenth of a pixel; never "-0.0".
double tenth(float v) {
    const double rounded = std::round(static_cast<double>(v) * 10) / 10;
    // -0.04 rounds to -0.0, which equals 0 and is replaced by plain 0.0.
    return rounded == 0 ? 0.0 : rounded;
}

std::string rectArray(const ReportRect& r) {
    char text[128];
    std::snprintf(text, sizeof text, "[%.1f,%.1f,%.1f,%.1f]", tenth(r.x), tenth(r.y), tenth(r.w), tenth(r.h));
    return text;
}

std::string rectObject(const std::vector<ReportRect>& rects) {
    std::string out = "{";
    for (size_t i = 0; i < rects.size(); ++i) {
        // A comma before each entry but the first; an empty list gives "{}".
        if (i) out += ",";
        out += '"';
        appendEscaped(out, rects[i].name);
        out += "\":";
        out += rectArray(rects[i]);
    }
    return out + "}";
}

}  // namespace

std::string RunReport::toJson() const {
    std::string out = "{\"frames\":" + std::to_string(frames) + ",\"runs\":" + std::to_string(runs) +
                      ",\"score\":" + std::to_string(score) + ",\"best\":" + std::to_string(best) +
                      ",\"state\":" + std::to_string(state) + ",\"dialog\":\"";
    appendEscaped(out, dialog);
    out += "\",\"draws\":" + std::to_string(draws) + ",\"quads\":" + std::to_string(quads);
    out += ",\"layout\":{\"hud\":";
    out += rectObject(layout.hud);
    out += ",\"dialog\":";
    out += rectObject(layout.dialog);
    out += ",\"dialogPanel\":";
    // The flag alone decides; the panel's own numbers are ignored when it is false.
    out += layout.hasPanel ? rectArray(layout.panel) : std::string("null");
    out += "},\"replay\":\"";
    appendEscaped(out, replay);
    out += "\"}";
    return out;
}
