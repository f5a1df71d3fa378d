/*
 * Values live in keys_ under root and normalised path, stored by SetRaw, to which SetString and
 * SetDword hand their encoded bytes. A reader calls OpenKeyEx for a handle, QueryValueEx with that
 * handle and a sized buffer, then CloseKey. A handle stands for a path, not a copy of the values,
 * so a query also sees values set after the opening.
 */
#include "Registry.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Lower(std::string t) {
    // The parameter is unsigned because tolower is undefined for negative characters other than
    // EOF.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
}
std::string Trimmed(const std::string& key) {
    // "\Software\Demo\" becomes "software\demo"; separators inside the path stay.
    std::string k = Lower(key);
    while (!k.empty() && k.front() == '\\') k.erase(k.begin());
    while (!k.empty() && k.back() == '\\') k.pop_back();
    return k;
}
}  // namespace

MemoryRegistry::KeyPath MemoryRegistry::Path(reg::HKEY root, const std::string& key) { return {root, Trimmed(key)}; }

long MemoryRegistry::OpenKeyEx(reg::HKEY root, const std::string& subKey, uint32_t options, uint32_t samDesired,
                               reg::HKEY& result) {
    (void)options;
    LastAccess = samDesired;
    result = 0;
    // One bit beyond KEY_READ is enough to refuse: KEY_ALL_ACCESS leaves 0xD0026 here. The test
    // precedes the lookup, so a missing key asked for with such rights gives access denied, not
    // file not found.
    if ((samDesired & ~reg::KEY_READ) != 0) return reg::ERROR_ACCESS_DENIED;
    const KeyPath p = Path(root, subKey);
    if (!keys_.count(p)) return reg::ERROR_FILE_NOT_FOUND;
    result = next_++;
    handles_[result] = p;
    return reg::ERROR_SUCCESS;
}

long MemoryRegistry::QueryValueEx(reg::HKEY key, const std::string& valueName, uint32_t& type, std::string& data,
                                  uint32_t& size) {
    auto h = handles_.find(key);
    if (h == handles_.end()) return reg::ERROR_INVALID_HANDLE;
    // at() finds the key because handles are issued only for existing keys and no method removes
    // one.
    const auto& values = keys_.at(h->second);
    auto v = values.find(Lower(valueName));
    if (v == values.end()) return reg::ERROR_FILE_NOT_FOUND;
    type = v->second.type;
    const uint32_t need = static_cast<uint32_t>(v->second.bytes.size());
    // The copy below does not grow data, so both the stated size and the real length must suffice.
    // The text "abc" needs 4 bytes: with size 3 the caller gets ERROR_MORE_DATA and size 4, and
    // can retry with a larger buffer.
    if (need > size || need > data.size()) {
        size = need;
        return reg::ERROR_MORE_DATA;
    }
    std::copy(v->second.bytes.begin(), v->second.bytes.end(), data.begin());
    size = need;
    return reg::ERROR_SUCCESS;
}

long MemoryRegistry::CloseKey(reg::HKEY key) { return handles_.erase(key) ? reg::ERROR_SUCCESS : reg::ERROR_INVALID_HANDLE; }

void MemoryRegistry::SetRaw(reg::HKEY root, const std::string& key, const std::string& name, uint32_t type,
                            const std::string& bytes) {
    keys_[Path(root, key)][Lower(name)] = Value{type, bytes};
}

void MemoryRegistry::SetString(reg::HKEY root, const std::string& key, const std::string& name,
                               const std::string& text) {
    SetRaw(root, key, name, reg::REG_SZ, text + std::string(1, '\0'));
}

void MemoryRegistry::SetDword(reg::HKEY root, const std::string& key, const std::string& name, uint32_t value) {
    std::string b(4, '\0');
    // 0x12345678 is stored as the bytes 78 56 34 12.
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    SetRaw(root, key, name, reg::REG_DWORD, b);
}
