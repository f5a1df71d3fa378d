// A small machine-wide registry in the manner of the desktop registry
// interface: open a key, query a value, close the key. Keys are paths with
// "\" between their parts and are matched without regard to case, as are value
// names.
//
// The registry of this program's platforms holds no values; tests fill one.
// The machine-wide part is read-only for the user: a key opened with any right
// beyond reading is refused, as an unprivileged user is refused.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace reg {
using HKEY = uint32_t;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// Access rights.
inline constexpr uint32_t KEY_READ = 0x20019u;
inline constexpr uint32_t KEY_ALL_ACCESS = 0xF003Fu;

// Value types.
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_DWORD = 4;

// Results.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_MORE_DATA = 234;
}  // namespace reg

class RegistryAccess {
public:
    virtual ~RegistryAccess() = default;
    // Opens subKey under root with the rights asked; the handle is written to
    // result.
    virtual long OpenKeyEx(reg::HKEY root, const std::string& subKey, uint32_t options, uint32_t samDesired,
                           reg::HKEY& result) = 0;
    // Copies the value's bytes into data, which holds size bytes on entry; size
    // becomes the value's size (a text counts its terminating NUL). A value
    // larger than the buffer gives ERROR_MORE_DATA and leaves data alone.
    virtual long QueryValueEx(reg::HKEY key, const std::string& valueName, uint32_t& type, std::string& data,
                              uint32_t& size) = 0;
    virtual long CloseKey(reg::HKEY key) = 0;
};

class MemoryRegistry : public RegistryAccess {
public:
    long OpenKeyEx(reg::HKEY root, const std::string& subKey, uint32_t options, uint32_t samDesired,
                   reg::HKEY& result) override;
    long QueryValueEx(reg::HKEY key, const std::string& valueName, uint32_t& type, std::string& data,
                      uint32_t& size) override;
    long CloseKey(reg::HKEY key) override;

    // Stores a text value (kept with its terminating NUL) or a 32-bit number
    // (four bytes, lowest first); creates the key.
    void SetString(reg::HKEY root, const std::string& key, const std::string& name, const std::string& text);
    void SetDword(reg::HKEY root, const std::string& key, const std::string& name, uint32_t value);
    void SetRaw(reg::HKEY root, const std::string& key, const std::string& name, uint32_t type,
                const std::string& bytes);

    // Keys open now, and the rights asked by the last open.
    int OpenKeys() const { return static_cast<int>(handles_.size()); }
    uint32_t LastAccess = 0;

private:
    struct Value {
        uint32_t type;
        std::string bytes;
    };
    using KeyPath = std::pair<reg::HKEY, std::string>;   // root, lower-case path
    static KeyPath Path(reg::HKEY root, const std::string& key);
    std::map<KeyPath, std::map<std::string, Value>> keys_;
    std::map<reg::HKEY, KeyPath> handles_;
    reg::HKEY next_ = 0x1000;
};
