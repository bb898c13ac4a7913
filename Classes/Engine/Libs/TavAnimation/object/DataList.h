#pragma once

#include <map>
#include <string>
#include <vector>

// Items by name plus the names in the order they were added. The list owns
// nothing: the record that holds the list frees its items.
template <class T>
class DataList {
public:
    std::map<std::string, T> datas;  // ordered by name
    std::vector<std::string> names;  // order of addData calls, repeats included

    // The item under `name`, or null.
    T getData(const std::string& name) const {
        auto it = datas.find(name);
        return it == datas.end() ? nullptr : it->second;
    }
    // Files `item` under `name` unless the name is taken (the first item
    // stays); appends the name to `names` in every case.
    void addData(T item, const std::string& name) {
        datas.emplace(name, item);
        names.push_back(name);
    }
    // Number of entries in `names`.
    int size() const { return static_cast<int>(names.size()); }
    // The item filed under the i-th name; null when i is out of range.
    T getDataAt(int i) const { return i >= 0 && i < size() ? getData(names[i]) : nullptr; }
    // The i-th name; empty when i is out of range.
    std::string getNameAt(int i) const { return i >= 0 && i < size() ? names[i] : std::string(); }
};
