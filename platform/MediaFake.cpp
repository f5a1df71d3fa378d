/*
 * Commands are logged before their alias is checked, so Commands also holds the refused ones. Open
 * puts an alias into open_, which the other commands require; Play adds it to playing_, which
 * StatusMode reads. Close takes it out of both, after which the alias can be opened again.
 */
#include "MediaFake.h"

#include <algorithm>
#include <filesystem>

int FakeMediaDevice::Open(const std::string& path, const std::string& alias, QWidget* parent) {
    Commands.push_back("open \"" + path + "\" type avivideo alias " + alias + " parent");
    OpenedPaths.push_back(path);
    LastParent = parent;
    // The order of the checks decides the result: a duplicate alias is reported even when no
    // device is available or the file is missing.
    if (open_.count(alias)) return media::ErrDuplicateAlias;
    if (!DeviceAvailable || !parent) return media::ErrCannotLoad;
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec)) return media::ErrFileNotFound;
    open_.insert(alias);
    return media::Ok;
}

int FakeMediaDevice::PutWindow(const std::string& alias, int x, int y, int width, int height) {
    Commands.push_back("put " + alias + " window at " + std::to_string(x) + " " + std::to_string(y) + " " +
                       std::to_string(width) + " " + std::to_string(height));
    if (!open_.count(alias)) return media::ErrInvalidAlias;
    X = x, Y = y, Width = width, Height = height;
    return media::Ok;
}

int FakeMediaDevice::StatusMode(const std::string& alias, std::string& reply) {
    Commands.push_back("status " + alias + " mode");
    if (!open_.count(alias)) {
        reply.clear();
        return media::ErrInvalidAlias;
    }
    // Only Close ends playing, so after Play the reply stays "playing" whatever toFrame was.
    reply = playing_.count(alias) ? "playing" : ModeReply;
    return media::Ok;
}

int FakeMediaDevice::Play(const std::string& alias, int fromFrame, int toFrame) {
    Commands.push_back("play " + alias + " from " + std::to_string(fromFrame) + " to " + std::to_string(toFrame));
    if (!open_.count(alias)) return media::ErrInvalidAlias;
    playing_.insert(alias);
    return media::Ok;
}

int FakeMediaDevice::Close(const std::string& alias) {
    Commands.push_back("close " + alias);
    playing_.erase(alias);
    return open_.erase(alias) ? media::Ok : media::ErrInvalidAlias;
}

int FakeMediaDevice::Count(const std::string& verb) const {
    return static_cast<int>(std::count_if(Commands.begin(), Commands.end(), [&](const std::string& c) {
        // The space makes the verb match as a whole word: "play" does not count a line that begins
        // with "player".
        return c.compare(0, verb.size() + 1, verb + " ") == 0;
    }));
}
