/*
 * Implements a tagged value: numbers and text sit inside the object, while a list or map lives on
 * the heap behind a raw pointer. Copying, moving and destroying keep one rule, that a container
 * belongs to exactly one value, so copies are deep and moves empty the source. Const readers
 * convert on the fly and leave the value alone, but the non-const container getters change its
 * type when it holds something else.
 */
#include "base/Value.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/NumberCast.h"

namespace stage {

namespace {
// Shared answer for missing keys; valueForKey returns a reference, so it needs an object that
// outlives the call.
const Value kNullValue;
}

Value::Value(ValueVector v) : _type(Type::kVector), _vector(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::kMap), _map(new ValueMap(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : _type(other._type),
      _bool(other._bool),
      _int(other._int),
      _double(other._double),
      _string(std::move(other._string)),
      _vector(other._vector),
      _map(other._map) {
    // Without this, both destructors would delete the same container.
    other._vector = nullptr;
    other._map = nullptr;
    other._type = Type::kNull;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is complete before the old content is released, so a throwing allocation leaves
        // this value as it was, and `other` may even live inside this value's own container.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Frees the old container before its pointer is overwritten.
        reset();
        _type = other._type;
        _bool = other._bool;
        _int = other._int;
        _double = other._double;
        _string = std::move(other._string);
        _vector = other._vector;
        _map = other._map;
        other._vector = nullptr;
        other._map = nullptr;
        other._type = Type::kNull;
    }
    return *this;
}

Value::~Value() { reset(); }

// The numbers keep their old contents; they no longer count once the type is null.
void Value::reset() {
    delete _vector;
    delete _map;
    _vector = nullptr;
    _map = nullptr;
    _string.clear();
    _type = Type::kNull;
}

void Value::copyFrom(const Value& other) {
    _type = other._type;
    _bool = other._bool;
    _int = other._int;
    _double = other._double;
    _string = other._string;
    _vector = other._vector ? new ValueVector(*other._vector) : nullptr;
    _map = other._map ? new ValueMap(*other._map) : nullptr;
}

bool Value::asBool() const {
    switch (_type) {
        case Type::kBoolean: return _bool;
        case Type::kInteger: return _int != 0;
        case Type::kDouble: return _double != 0;
        // The words match by exact case: "YES" and "0.5" are true, "yes" and "0" are false.
        case Type::kString: return _string == "true" || _string == "YES" || std::atof(_string.c_str()) != 0;
        default: return false;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::kBoolean: return _bool ? 1 : 0;
        case Type::kInteger: return _int;
        case Type::kDouble: return truncateToInt(_double);
        // Parsing stops at the first character that is not a digit, so "12.7" gives 12 and "abc"
        // gives 0.
        case Type::kString: return static_cast<int>(std::strtol(_string.c_str(), nullptr, 10));
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (_type) {
        case Type::kBoolean: return _bool ? 1 : 0;
        case Type::kInteger: return _int;
        case Type::kDouble: return _double;
        case Type::kString: return std::atof(_string.c_str());
        default: return 0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::kBoolean: return _bool ? "true" : "false";
        case Type::kInteger: return std::to_string(_int);
        case Type::kDouble: {
            char buffer[64];
            // 17 significant digits are enough for a double to read back exactly, though 0.1
            // prints as 0.10000000000000001.
            std::snprintf(buffer, sizeof buffer, "%.17g", _double);
            return buffer;
        }
        case Type::kString: return _string;
        default: return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    return _vector ? *_vector : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return _map ? *_map : empty;
}

// Destroys whatever else was held: calling this on the integer 5 leaves an empty list.
ValueVector& Value::asValueVector() {
    if (!_vector) {
        reset();
        _type = Type::kVector;
        _vector = new ValueVector();
    }
    return *_vector;
}

ValueMap& Value::asValueMap() {
    if (!_map) {
        reset();
        _type = Type::kMap;
        _map = new ValueMap();
    }
    return *_map;
}

// Types must match before contents are compared, so integer 1 differs from double 1.0. Containers
// compare element by element through this same operator.
bool Value::operator==(const Value& o) const {
    if (_type != o._type) return false;
    switch (_type) {
        case Type::kNull: return true;
        case Type::kBoolean: return _bool == o._bool;
        case Type::kInteger: return _int == o._int;
        case Type::kDouble: return _double == o._double;
        case Type::kString: return _string == o._string;
        case Type::kVector: return asValueVector() == o.asValueVector();
        case Type::kMap: return asValueMap() == o.asValueMap();
    }
    return false;
}

const Value& valueForKey(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? kNullValue : it->second;
}

}  // namespace stage
