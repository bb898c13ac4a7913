#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace acsvparser {

// The characters of one CSV cell. Cells held by a parser view the parser's own
// copy of the text (no allocation per cell); any copy of a cell owns its
// characters, so a copy stays valid after the parser is gone. Reads like a
// read-only string: compares with and converts to std::string.
class CellText {
public:
    CellText() = default;
    // Owns a copy of `text`.
    CellText(const std::string& text) : CellText(text.data(), text.size(), true) {}  // NOLINT: reads as a string
    // Views `size` bytes at `data`, which must outlive this cell and its moves.
    static CellText view(const char* data, size_t size) { return CellText(data, size, false); }

    CellText(const CellText& other) : CellText(other.data_, other.size_, true) {}
    CellText& operator=(const CellText& other) {
        if (this != &other) *this = CellText(other);
        return *this;
    }
    CellText(CellText&& other) noexcept : data_(other.data_), size_(other.size_), owned_(other.owned_) {
        other.data_ = nullptr;
        other.size_ = 0;
        other.owned_ = false;
    }
    CellText& operator=(CellText&& other) noexcept {
        if (this != &other) {
            release();
            data_ = other.data_;
            size_ = other.size_;
            owned_ = other.owned_;
            other.data_ = nullptr;
            other.size_ = 0;
            other.owned_ = false;
        }
        return *this;
    }
    ~CellText() { release(); }

    const char* data() const { return size_ ? data_ : ""; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return std::string_view(data(), size_); }
    std::string str() const { return std::string(data(), size_); }
    operator std::string() const { return str(); }        // NOLINT: reads as a string
    operator std::string_view() const { return view(); }  // NOLINT: reads as a string

    friend bool operator==(const CellText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(std::string_view a, const CellText& b) { return a == b.view(); }
    friend bool operator==(const CellText& a, const CellText& b) { return a.view() == b.view(); }
    friend bool operator==(const CellText& a, const std::string& b) { return a.view() == std::string_view(b); }
    friend bool operator==(const std::string& a, const CellText& b) { return std::string_view(a) == b.view(); }
    friend bool operator==(const CellText& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const char* a, const CellText& b) { return std::string_view(a) == b.view(); }
    template <typename T>
    friend bool operator!=(const CellText& a, const T& b) {
        return !(a == b);
    }
    friend std::ostream& operator<<(std::ostream& out, const CellText& text) { return out << text.view(); }

private:
    CellText(const char* data, size_t size, bool copy) : size_(static_cast<uint32_t>(size)), owned_(copy && size) {
        if (owned_) {
            char* bytes = new char[size];
            std::char_traits<char>::copy(bytes, data, size);
            data_ = bytes;
        } else {
            data_ = size ? data : nullptr;
        }
    }
    void release() {
        if (owned_) delete[] data_;
        data_ = nullptr;
        size_ = 0;
        owned_ = false;
    }

    const char* data_ = nullptr;
    uint32_t size_ = 0;
    bool owned_ = false;
};

}  // namespace acsvparser
