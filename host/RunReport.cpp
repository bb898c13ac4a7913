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

}  // namespace

std::string RunReport::toJson() const {
    std::string out = "{\"frames\":" + std::to_string(frames) + ",\"runs\":" + std::to_string(runs) +
                      ",\"score\":" + std::to_string(score) + ",\"best\":" + std::to_string(best) +
                      ",\"state\":" + std::to_string(state) + ",\"dialog\":\"";
    appendEscaped(out, dialog);
    out += "\",\"draws\":" + std::to_string(draws) + ",\"quads\":" + std::to_string(quads) + "}";
    return out;
}
