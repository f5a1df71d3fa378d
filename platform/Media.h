// The video device of the introductory video.
//
// The program drives it with five commands, each addressing an opened video by
// its alias:
//   open    an AVI file as a video that plays inside a child window of a window
//   put     the child window at x y width height (pixels of the parent)
//   status  mode: "stopped" once the video is open and not playing,
//           "playing" while it plays, "" (with an error) for an unknown alias
//   play    from one frame to another (the device's default unit: frames)
//   close   stops the video and removes its child window
// Every command returns 0 on success or an error number; the callers are free
// to ignore it. The path travels as one argument, never inside a command text,
// so a folder with blanks in its name opens like any other.
#pragma once

#include <memory>
#include <string>

#include "shared/Services.h"

class QWidget;
struct Session;

namespace media {
inline constexpr int Ok = 0;
inline constexpr int ErrUnknownCommand = 261;
inline constexpr int ErrInvalidAlias = 263;
inline constexpr int ErrCannotLoad = 266;
inline constexpr int ErrFileNotFound = 275;
inline constexpr int ErrDuplicateAlias = 289;
}  // namespace media

class MediaDevice : public MediaDeviceBase {
public:
    virtual int Open(const std::string& path, const std::string& alias, QWidget* parent) = 0;
    virtual int PutWindow(const std::string& alias, int x, int y, int width, int height) = 0;
    // The reply of "status <alias> mode".
    virtual int StatusMode(const std::string& alias, std::string& reply) = 0;
    virtual int Play(const std::string& alias, int fromFrame, int toFrame) = 0;
    virtual int Close(const std::string& alias) = 0;
};

// The device of a session: the one installed for it, otherwise a Qt Multimedia
// device made on first use.
MediaDevice& MediaOf(Session& s);
// Installs a device for the session (tests install a FakeMediaDevice before the
// model-choice window is loaded). Returns the device.
MediaDevice& InstallMedia(Session& s, std::unique_ptr<MediaDevice> device);
// Forgets the session's device.
void RemoveMedia(Session& s);

// A device for the session, installed for the life of this object.
class ScopedMedia {
public:
    ScopedMedia(Session& s, std::unique_ptr<MediaDevice> device) : s_(s) { InstallMedia(s, std::move(device)); }
    ~ScopedMedia() { RemoveMedia(s_); }
    ScopedMedia(const ScopedMedia&) = delete;
    ScopedMedia& operator=(const ScopedMedia&) = delete;

private:
    Session& s_;
};
