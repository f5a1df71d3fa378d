// A video device for tests: records every command as a text line and answers
// as it is told. Open succeeds when the file exists (unless told that no
// device is available); the mode reply after a successful open is ModeReply.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Media.h"

class FakeMediaDevice : public MediaDevice {
public:
    int Open(const std::string& path, const std::string& alias, QWidget* parent) override;
    int PutWindow(const std::string& alias, int x, int y, int width, int height) override;
    int StatusMode(const std::string& alias, std::string& reply) override;
    int Play(const std::string& alias, int fromFrame, int toFrame) override;
    int Close(const std::string& alias) override;

    bool IsOpen(const std::string& alias) const { return open_.count(alias) > 0; }
    // How many commands of a kind ("open", "play", ...) were sent.
    int Count(const std::string& verb) const;

    // Set by the test.
    bool DeviceAvailable = true;        // false: every open fails
    std::string ModeReply = "stopped";  // the mode of an open, stopped video

    // The commands, e.g. "open \"/a b/Spruce.avi\" type avivideo alias video1 parent", in order.
    std::vector<std::string> Commands;
    // The paths opened, exactly as given.
    std::vector<std::string> OpenedPaths;
    QWidget* LastParent = nullptr;
    int X = 0, Y = 0, Width = 0, Height = 0;

private:
    std::set<std::string> open_;
    std::set<std::string> playing_;
};
