/*
 * Turns XML property lists into ValueMap or ValueVector trees. The public functions pass a file's
 * bytes or a string to parse(), which loads a pugixml document, finds the top element and checks
 * that it is the wanted container. A Converter then walks the tree recursively: convert() picks
 * the value kind from the element name, and dictionary() and array() call it for their children.
 * The nesting limit travels down as a depth argument and comes back up as one flag, which parse()
 * reads after the walk.
 */
#include "io/PropertyList.h"

#include <pugixml.hpp>

#include <cfloat>
#include <climits>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/NumberText.h"

namespace stage {

namespace {

// Keeps a string made only of spaces ("<string> </string>") as it is written.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// One converter serves one walk of a tree: the flag is set once and not reset, so a second
// document needs a new object.
class Converter {
public:
    // False once nesting went past the limit; the caller drops the whole result.
    bool ok() const { return !_tooDeep; }

    // `depth` is the level of the container that holds `node`. Just dict and array add one to it,
    // so scalar values inside a container at the deepest permitted level still convert.
    Value convert(const pugi::xml_node& node, int depth) {
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return Value(dictionary(node, depth + 1));
        if (std::strcmp(name, "array") == 0) return Value(array(node, depth + 1));
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) return Value(text(node));
        if (std::strcmp(name, "integer") == 0) return integer(text(node));
        if (std::strcmp(name, "real") == 0) {
            double value = 0;
            return Value(parseDouble(text(node), value) ? value : 0.0);
        }
        if (std::strcmp(name, "true") == 0) return Value(true);
        if (std::strcmp(name, "false") == 0) return Value(false);
        if (std::strcmp(name, "data") == 0) return Value(withoutSpaces(text(node)));
        return Value();
    }

    // Walks the child elements as a sequence of key and value pairs. For key a, key b, integer 1
    // the first key has no value, so the map ends up with b alone. `depth` is this dictionary's
    // own level.
    ValueMap dictionary(const pugi::xml_node& node, int depth) {
        ValueMap map;
        if (!enter(depth)) return map;
        pugi::xml_node child = firstElement(node.first_child());
        while (child) {
            if (std::strcmp(child.name(), "key") != 0) {  // a stray value: skip it
                child = firstElement(child.next_sibling());
                continue;
            }
            std::string key = text(child);
            pugi::xml_node valueNode = firstElement(child.next_sibling());
            // The element found here may itself be a key, so the walk goes on from it instead of
            // past it; otherwise the pair it begins would be lost. A null node ends the loop.
            if (!valueNode || std::strcmp(valueNode.name(), "key") == 0) {
                child = valueNode;
                continue;
            }
            map[key] = convert(valueNode, depth);
            // Once the flag is set each enclosing container returns at once, so the walk unwinds
            // without converting the remaining siblings.
            if (_tooDeep) return ValueMap();
            child = firstElement(valueNode.next_sibling());
        }
        return map;
    }

    ValueVector array(const pugi::xml_node& node, int depth) {
        ValueVector vector;
        if (!enter(depth)) return vector;
        for (pugi::xml_node child = firstElement(node.first_child()); child;
             child = firstElement(child.next_sibling())) {
            vector.push_back(convert(child, depth));
            if (_tooDeep) return ValueVector();
        }
        return vector;
    }

private:
    // The top container has level 1, so level 128 still passes and level 129 sets the flag. The
    // check comes before the children are visited, which bounds the recursion on hostile or broken
    // nesting.
    bool enter(int depth) {
        if (depth > kMaxPropertyListDepth) _tooDeep = true;
        return !_tooDeep;
    }

    // The search starts with `node` itself, so callers pass first_child() or next_sibling(). It
    // steps over comments and text between elements, and gives a null node at the end of the list.
    static pugi::xml_node firstElement(pugi::xml_node node) {
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
        return node;
    }

    // All character data directly inside `node` (text and CDATA pieces joined).
    static std::string text(const pugi::xml_node& node) {
        // Text inside nested elements is left out. An element without character data gives an
        // empty string.
        std::string result;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) result += child.value();
        }
        return result;
    }

    static std::string withoutSpaces(const std::string& text) {
        std::string result;
        result.reserve(text.size());
        for (char c : text) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') result += c;
        }
        return result;
    }

    // Prefers the exact integer reading and falls back to the floating one. 3000000000 does not
    // fit an int and is returned as a double, while a text read as 2.7 by the fallback becomes the
    // int 2.
    static Value integer(const std::string& text) {
        long long whole = 0;
        if (parseInteger(text, whole)) {
            if (whole >= INT_MIN && whole <= INT_MAX) return Value(static_cast<int>(whole));
            return Value(static_cast<double>(whole));
        }
        double value = 0;
        if (parseDouble(text, value)) {
            // The range is tested before the cast because converting a double outside int to int
            // is undefined behaviour.
            if (value >= INT_MIN && value <= INT_MAX) return Value(static_cast<int>(value));
            return Value(value);
        }
        return Value(0);
    }

    bool _tooDeep = false;
};

// The top-level element: the first element inside <plist>, or the document's
// own first element when there is no <plist> wrapper.
pugi::xml_node topElement(const pugi::xml_document& document) {
    pugi::xml_node root = document.document_element();
    if (root && std::strcmp(root.name(), "plist") == 0) {
        root = root.first_child();
        while (root && root.type() != pugi::node_element) root = root.next_sibling();
    }
    return root;
}

// Parses `size` bytes at `data`; `what` names the source in the log line.
// Fills exactly one of the two outputs, matching `wantMap`.
bool parse(const void* data, size_t size, const std::string& what, bool wantMap, ValueMap& map, ValueVector& vector) {
    pugi::xml_document document;
    // load_buffer parses a private copy, so the caller's bytes stay unchanged. The encoding is
    // detected from the data.
    pugi::xml_parse_result result = document.load_buffer(data, size, kParseOptions, pugi::encoding_auto);
    if (!result) {
        logAt(LogLevel::kWarning, "plist: %s: %s at byte %lld", what.c_str(), result.description(),
              static_cast<long long>(result.offset));
        return false;
    }
    pugi::xml_node top = topElement(document);
    const char* wanted = wantMap ? "dict" : "array";
    if (!top || std::strcmp(top.name(), wanted) != 0) {
        logAt(LogLevel::kWarning, "plist: %s: the top level is not a %s", what.c_str(), wanted);
        return false;
    }
    Converter converter;
    if (wantMap) {
        map = converter.dictionary(top, 1);
    } else {
        vector = converter.array(top, 1);
    }
    // The flag has to be asked for, because an empty container is also the correct result for an
    // empty dict or array.
    if (!converter.ok()) {
        map.clear();
        vector.clear();
        logAt(LogLevel::kWarning, "plist: %s: nested deeper than %d", what.c_str(), kMaxPropertyListDepth);
        return false;
    }
    return true;
}

// The path is put in quotes for the log, which sets it apart from the bare word used for in-memory
// text.
bool parseFile(const std::string& path, bool wantMap, ValueMap& map, ValueVector& vector) {
    std::vector<uint8_t> bytes;
    // FileUtils has already written the line that says why.
    if (!FileUtils::getInstance()->getFileData(path, bytes)) return false;
    return parse(bytes.data(), bytes.size(), "\"" + path + "\"", wantMap, map, vector);
}

}  // namespace

// Failure and an empty top-level dict both give an empty map; the return value does not tell them
// apart. The second container exists because parse() serves both kinds.
ValueMap dictionaryFromFile(const std::string& path) {
    ValueMap map;
    ValueVector unused;
    parseFile(path, true, map, unused);
    return map;
}

ValueMap dictionaryFromString(const std::string& text) {
    ValueMap map;
    ValueVector unused;
    parse(text.data(), text.size(), "text", true, map, unused);
    return map;
}

ValueVector arrayFromFile(const std::string& path) {
    ValueMap unused;
    ValueVector vector;
    parseFile(path, false, unused, vector);
    return vector;
}

// With `wantMap` false a top-level dict is refused, not wrapped in an array of one element.
ValueVector arrayFromString(const std::string& text) {
    ValueMap unused;
    ValueVector vector;
    parse(text.data(), text.size(), "text", false, unused, vector);
    return vector;
}

}  // namespace stage
