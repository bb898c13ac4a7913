#include "RunReport.h"

#include <cstdio>

namespace {

void appendEscaped(std::string& out, const std::string& text) {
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

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    std::string out = text;
    if (out == "-0.0") out = "0.0";
    return out;
}

std::string rectArray(const ReportRect& r) {
    return "[" + number(r.x) + "," + number(r.y) + "," + number(r.w) + "," + number(r.h) + "]";
}

std::string rectObject(const std::vector<ReportRect>& rects) {
    std::string out = "{";
    for (size_t i = 0; i < rects.size(); ++i) {
        if (i) out += ",";
        out += "\"";
        appendEscaped(out, rects[i].name);
        out += "\":" + rectArray(rects[i]);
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
    out += ",\"layout\":{\"hud\":" + rectObject(layout.hud) + ",\"dialog\":" + rectObject(layout.dialog) +
           ",\"dialogPanel\":" + (layout.hasPanel ? rectArray(layout.panel) : std::string("null")) + "}}";
    return out;
}
