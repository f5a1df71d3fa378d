/*
 * Plays AVI files inside child windows through Qt Multimedia, with one device per session and one
 * entry in videos_ per alias. Open runs a nested event loop until the player has settled on the
 * file, then leaves the first frame on show, paused; Play and Close need that entry. Handlers on
 * the player and the video sink share the entry's playing, priming and stopAtMs with the commands,
 * so playback stops by itself at the requested frame. The window belongs to its parent and may
 * vanish at any time, which is why commands look it up afresh.
 */
#include "Media.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include "MediaQt.h"
#include "shared/Session.h"

// ---- the device of each session ----

MediaDevice& MediaOf(Session& s) {
    if (!s.Media) s.Media = std::make_unique<QtMediaDevice>();
    // The cast is unchecked: Media must hold a MediaDevice, as it does when set here or by
    // InstallMedia.
    return static_cast<MediaDevice&>(*s.Media);
}

// Takes ownership and destroys any device installed before, so references from MediaOf to the old
// one die. The device must not be null.
MediaDevice& InstallMedia(Session& s, std::unique_ptr<MediaDevice> device) {
    MediaDevice& d = *device;
    s.Media = std::move(device);
    return d;
}

void RemoveMedia(Session& s) { s.Media.reset(); }

// ---- Qt Multimedia ----

namespace {
// The device plays AVI files only: a RIFF file of form "AVI ".
bool IsAviFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Bytes 0-3 hold "RIFF", 4-7 a size that is ignored, 8-11 the form. A WAV file also starts
    // with "RIFF" but has "WAVE" at 8 and is refused, as is a file under 12 bytes.
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "AVI ";
}
}  // namespace

QtMediaDevice::~QtMediaDevice() {
    // The child windows belong to their parent windows; the players to the
    // child windows. Nothing is left to free here.
}

QtMediaDevice::Video* QtMediaDevice::Find(const std::string& alias) {
    auto it = videos_.find(alias);
    if (it == videos_.end()) return nullptr;
    // The parent took the window and player with it: the entry is dropped, so the alias counts as
    // unknown and can be opened again.
    if (!it->second->window || !it->second->player) {
        videos_.erase(it);
        return nullptr;
    }
    return it->second.get();
}

int QtMediaDevice::Open(const std::string& path, const std::string& alias, QWidget* parent) {
    if (Find(alias)) return media::ErrDuplicateAlias;
    if (!parent) return media::ErrCannotLoad;
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) return media::ErrFileNotFound;
    if (!IsAviFile(file)) return media::ErrCannotLoad;

    auto v = std::make_unique<Video>();
    auto* window = new QVideoWidget(parent);
    window->setObjectName(QStringLiteral("video_") + QString::fromStdString(alias));
    window->hide();
    auto* player = new QMediaPlayer(window);
    player->setVideoOutput(window);
    v->window = window;
    v->player = player;

    Video* raw = v.get();
    QObject::connect(window->videoSink(), &QVideoSink::videoFrameChanged, window,
                     [raw](const QVideoFrame& f) {
                         if (!f.isValid()) return;
                         ++raw->frames;
                         // Playback started only to get a picture is paused at its first valid
                         // frame.
                         if (raw->priming) {
                             raw->priming = false;
                             if (!raw->playing) raw->player->pause();
                         }
                     });
    QObject::connect(player, &QMediaPlayer::positionChanged, player, [raw](qint64 pos) {
        // Positions arrive at intervals, so the pause comes at the first one at or past the stop,
        // not exactly on it.
        if (raw->playing && raw->stopAtMs >= 0 && pos >= raw->stopAtMs) {
            raw->playing = false;
            raw->player->pause();   // keeps the last frame in the window
        }
    });
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [raw](QMediaPlayer::MediaStatus st) {
        // A video shorter than the requested last frame ends here, without reaching stopAtMs.
        if (st == QMediaPlayer::EndOfMedia) raw->playing = false;
    });

    // The device answers once the player knows whether it can play the file.
    QEventLoop wait;
    bool decided = false;
    auto done = [&](QMediaPlayer::MediaStatus st) {
        if (st == QMediaPlayer::LoadedMedia || st == QMediaPlayer::BufferedMedia ||
            st == QMediaPlayer::InvalidMedia) {
            decided = true;
            wait.quit();
        }
    };
    auto c1 = QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &wait, done);
    auto c2 = QObject::connect(player, &QMediaPlayer::errorOccurred, &wait, [&] {
        decided = true;
        wait.quit();
    });
    // Events run while it waits: the parent window may go, and the child
    // window and the player with it.
    auto c3 = QObject::connect(window, &QObject::destroyed, &wait, [&] {
        decided = true;
        wait.quit();
    });
    // On timeout decided stays false and the status test below turns the result into
    // ErrCannotLoad.
    QTimer::singleShot(openTimeoutMs_, &wait, &QEventLoop::quit);
    player->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    // The status may already be final after setSource; a quit before exec would be lost and the
    // wait would last until the timeout.
    if (!decided) done(player->mediaStatus());
    if (!decided) wait.exec();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    QObject::disconnect(c3);
    // Must come before the raw player pointer is used again.
    if (!v->window || !v->player) return media::ErrCannotLoad;

    const auto status = player->mediaStatus();
    if (player->error() != QMediaPlayer::NoError ||
        (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia) || !player->hasVideo()) {
        delete v->window.data();   // deletes the player too
        return media::ErrCannotLoad;
    }
    const QVariant rate = player->metaData().value(QMediaMetaData::VideoFrameRate);
    if (rate.isValid() && rate.toDouble() > 0) v->framesPerSecond = rate.toDouble();
    // Like a media window placed in its parent, the child window shows the
    // video's first frame from now on.
    // The player shows no frame before it plays: it plays until the first
    // frame is on show and pauses there.
    window->show();
    v->priming = true;
    player->play();
    // Only ownership moves; the Video stays at its address, so raw in the handlers remains valid.
    videos_[alias] = std::move(v);
    return media::Ok;
}

int QtMediaDevice::PutWindow(const std::string& alias, int x, int y, int width, int height) {
    Video* v = Find(alias);
    if (!v) return media::ErrInvalidAlias;
    v->window->setGeometry(x, y, width, height);
    return media::Ok;
}

int QtMediaDevice::StatusMode(const std::string& alias, std::string& reply) {
    Video* v = Find(alias);
    if (!v) {
        reply.clear();
        return media::ErrInvalidAlias;
    }
    // The short run for the first frame leaves playing false and so reports "stopped".
    reply = v->playing && v->player->playbackState() == QMediaPlayer::PlayingState ? "playing" : "stopped";
    return media::Ok;
}

int QtMediaDevice::Play(const std::string& alias, int fromFrame, int toFrame) {
    Video* v = Find(alias);
    if (!v) return media::ErrInvalidAlias;
    if (fromFrame < 0 || toFrame < fromFrame) return media::ErrUnknownCommand;
    // Frames become milliseconds, rounded down: at 25 frames per second, frame 50 gives 2000.
    v->stopAtMs = static_cast<qint64>(toFrame * 1000.0 / v->framesPerSecond);
    v->priming = false;
    // Set together with stopAtMs before the player moves, so the position handler already works
    // with the new range.
    v->playing = true;
    v->window->show();
    v->window->raise();
    v->player->setPosition(static_cast<qint64>(fromFrame * 1000.0 / v->framesPerSecond));
    v->player->play();
    return media::Ok;
}

int QtMediaDevice::Close(const std::string& alias) {
    Video* v = Find(alias);
    if (!v) return media::ErrInvalidAlias;
    v->playing = false;
    v->priming = false;
    v->player->stop();
    v->player->setSource(QUrl());
    v->window->hide();
    // Deletion waits for the event loop, while the alias is free at once.
    v->window->deleteLater();
    videos_.erase(alias);
    return media::Ok;
}

// Counts valid frames since Open, the first still frame included; an unknown alias gives 0.
int QtMediaDevice::FramesShown(const std::string& alias) const {
    auto it = videos_.find(alias);
    return it == videos_.end() ? 0 : it->second->frames;
}

QVideoWidget* QtMediaDevice::VideoWindow(const std::string& alias) const {
    auto it = videos_.find(alias);
    // Null for an unknown alias and also when the window has been destroyed.
    return it == videos_.end() ? nullptr : it->second->window.data();
}
