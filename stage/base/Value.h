#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// A dynamically typed value: what a property list reads into.
class Value {
public:
    enum class Type { kNull, kBoolean, kInteger, kDouble, kString, kVector, kMap };

    Value() = default;
    explicit Value(bool v) : _type(Type::kBoolean), _bool(v) {}
    explicit Value(int v) : _type(Type::kInteger), _int(v) {}
    explicit Value(double v) : _type(Type::kDouble), _double(v) {}
    explicit Value(const char* v) : _type(Type::kString), _string(v ? v : "") {}
    explicit Value(std::string v) : _type(Type::kString), _string(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::kNull; }

    // Conversions: numbers and numeric strings convert; anything else gives 0, false or "".
    bool asBool() const;
    int asInt() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    std::string asString() const;

    // The held container, or an empty one that stays valid for the program's life.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void reset();
    void copyFrom(const Value& other);

    Type _type = Type::kNull;
    bool _bool = false;
    int _int = 0;
    double _double = 0;
    std::string _string;
    ValueVector* _vector = nullptr;
    ValueMap* _map = nullptr;
};

// The entry of `map` under `key`, or a null value.
const Value& valueForKey(const ValueMap& map, const std::string& key);

}  // namespace stage
