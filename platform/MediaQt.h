// The video device on Qt Multimedia: each opened alias is a media player
// rendering into a video widget that is a child of the given window.
#pragma once

#include <QPointer>
#include <map>

#include "Media.h"

class QMediaPlayer;
class QVideoWidget;

class QtMediaDevice : public MediaDevice {
public:
    // How long Open waits for the player to tell whether it can play the file.
    explicit QtMediaDevice(int openTimeoutMs = 5000) : openTimeoutMs_(openTimeoutMs) {}
    ~QtMediaDevice() override;

    int Open(const std::string& path, const std::string& alias, QWidget* parent) override;
    int PutWindow(const std::string& alias, int x, int y, int width, int height) override;
    int StatusMode(const std::string& alias, std::string& reply) override;
    int Play(const std::string& alias, int fromFrame, int toFrame) override;
    int Close(const std::string& alias) override;

    // Video frames delivered to the child window of the alias since it opened.
    int FramesShown(const std::string& alias) const;
    // The child window of the alias (null when it is not open).
    QVideoWidget* VideoWindow(const std::string& alias) const;

private:
    struct Video {
        QPointer<QVideoWidget> window;
        QPointer<QMediaPlayer> player;
        double framesPerSecond = 25;
        qint64 stopAtMs = -1;
        bool playing = false;
        bool priming = false;   // plays until the first frame shows
        int frames = 0;
    };
    // The open video of the alias; drops an entry whose window has gone.
    Video* Find(const std::string& alias);
    int openTimeoutMs_;
    std::map<std::string, std::unique_ptr<Video>> videos_;
};
