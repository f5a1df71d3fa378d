#!/usr/bin/python3
"""Draws the media files that ship in data/.

    /usr/bin/python3 tools/make_media.py [output folder]     (default: data/ of the repository)

Writes:
  Spruce.avi           MJPEG AVI without sound, 101 frames at 25 frames per
                       second (frames 0 to 100, about four seconds) of a young
                       spruce growing into a tall tree, 400 x 430 pixels
  Spruce_Complete.jpg  the last frame, shown when the video cannot be played
  TESSOBLU.ICO         window icon: a blue-green conifer on a blue disc
  Drag1pg.ico          drag cursor: a table page with one marked row
  Drop1pg.ico          drop cursor: the page with an arrow into it
  W95mbx01.ico         no-drop cursor: a struck-through circle

Needs the Debian packages python3-pil and ffmpeg. Every picture is drawn
here; the output is the same on every run.
"""

import os
import subprocess
import sys

from PIL import Image, ImageDraw

WIDTH, HEIGHT = 400, 430
FRAMES = 101          # the play command runs from frame 0 to frame 100
FPS = 25

SKY_TOP = (118, 160, 206)
SKY_LOW = (206, 226, 240)
HILL = (122, 150, 112)
GROUND = (96, 124, 66)
SOIL = (112, 84, 56)
BARK = (92, 62, 40)
NEEDLE_DARK = (30, 78, 48)
NEEDLE_LIGHT = (58, 112, 66)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def ease(t):
    """Smooth growth: slow start, fast middle, slow end."""
    return t * t * (3 - 2 * t)


def background():
    img = Image.new("RGB", (WIDTH, HEIGHT))
    d = ImageDraw.Draw(img)
    horizon = 330
    for y in range(horizon):
        d.line([(0, y), (WIDTH, y)], fill=lerp(SKY_TOP, SKY_LOW, y / horizon))
    # distant hills
    d.polygon([(0, 300), (70, 270), (150, 292), (240, 262), (330, 288), (400, 274),
               (400, horizon), (0, horizon)], fill=HILL)
    d.rectangle([0, horizon, WIDTH, HEIGHT], fill=GROUND)
    for i in range(0, WIDTH, 23):
        d.line([(i, horizon + 8 + (i * 7) % 19), (i + 6, horizon + 4 + (i * 7) % 19)],
               fill=(84, 110, 58), width=2)
    return img


def draw_spruce(d, base_x, base_y, height):
    """A spruce of the given height in pixels standing at (base_x, base_y)."""
    if height < 4:
        d.ellipse([base_x - 3, base_y - 3, base_x + 3, base_y + 1], fill=NEEDLE_LIGHT)
        return
    trunk_w = max(2, height // 28)
    trunk_h = max(3, height // 9)
    d.rectangle([base_x - trunk_w, base_y - trunk_h, base_x + trunk_w, base_y], fill=BARK)
    crown_base = base_y - trunk_h
    crown_h = height - trunk_h
    half_w = max(3, int(crown_h * 0.30))
    tiers = max(2, min(9, crown_h // 22 + 2))
    for k in range(tiers):
        # tiers from the bottom up, each overlapping the one below
        f0 = k / tiers
        f1 = (k + 1.6) / tiers
        y0 = crown_base - crown_h * f0
        y1 = crown_base - crown_h * min(1.0, f1)
        w = half_w * (1.0 - f0 * 0.85)
        colour = NEEDLE_DARK if k % 2 == 0 else NEEDLE_LIGHT
        d.polygon([(base_x - w, y0), (base_x + w, y0), (base_x, y1)], fill=colour)
        # a few needle tips hanging from the tier edge
        for j in range(-2, 3):
            x = base_x + j * w / 2.6
            d.line([(x, y0), (x - 2, y0 + 3)], fill=NEEDLE_DARK)
    d.line([(base_x, base_y - height - 4), (base_x, base_y - height + 6)], fill=NEEDLE_LIGHT, width=2)


def frame(index, back):
    t = ease(index / (FRAMES - 1))
    img = back.copy()
    d = ImageDraw.Draw(img)
    base_x, base_y = WIDTH // 2, 352
    # the planting spot
    d.ellipse([base_x - 26, base_y - 5, base_x + 26, base_y + 7], fill=SOIL)
    draw_spruce(d, base_x, base_y, int(2 + t * 300))
    # the age counter in the corner, as a row of growth rings
    rings = int(t * 12)
    for r in range(rings):
        d.ellipse([20 + r * 2, 20 + r * 2, 52 - r * 2, 52 - r * 2], outline=(150, 112, 72))
    return img


def write_video(folder, frames):
    path = os.path.join(folder, "Spruce.avi")
    cmd = ["ffmpeg", "-loglevel", "error", "-y",
           "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "%dx%d" % (WIDTH, HEIGHT),
           "-r", str(FPS), "-i", "-",
           "-an", "-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-q:v", "3",
           "-fflags", "+bitexact", "-flags:v", "+bitexact", "-map_metadata", "-1",
           path]
    proc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
    for img in frames:
        proc.stdin.write(img.tobytes())
    proc.stdin.close()
    if proc.wait() != 0:
        raise SystemExit("ffmpeg failed")


def canvas(size=32):
    return Image.new("RGBA", (size, size), (0, 0, 0, 0))


def window_icon():
    img = canvas(64)
    d = ImageDraw.Draw(img)
    d.ellipse([2, 2, 61, 61], fill=(28, 70, 150, 255), outline=(12, 36, 90, 255), width=2)
    d.rectangle([29, 46, 34, 54], fill=(120, 86, 52, 255))
    for k, (y0, y1, w) in enumerate([(48, 28, 20), (38, 18, 15), (28, 8, 10)]):
        d.polygon([(32 - w, y0), (32 + w, y0), (32, y1)],
                  fill=(70, 170, 110, 255) if k % 2 == 0 else (110, 200, 140, 255))
    return img


def page(d):
    d.polygon([(6, 2), (20, 2), (26, 8), (26, 30), (6, 30)], fill=(255, 255, 255, 255),
              outline=(0, 0, 0, 255))
    d.line([(20, 2), (20, 8), (26, 8)], fill=(0, 0, 0, 255))
    for y in range(12, 29, 4):
        d.line([(9, y), (23, y)], fill=(128, 128, 128, 255))


def drag_icon():
    img = canvas()
    d = ImageDraw.Draw(img)
    page(d)
    d.rectangle([8, 15, 24, 18], fill=(0, 0, 160, 255))
    return img


def drop_icon():
    img = canvas()
    d = ImageDraw.Draw(img)
    page(d)
    d.polygon([(12, 10), (20, 10), (20, 18), (24, 18), (16, 27), (8, 18), (12, 18)],
              fill=(0, 128, 0, 255), outline=(0, 64, 0, 255))
    return img


def no_drop_icon():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.ellipse([3, 3, 28, 28], outline=(200, 0, 0, 255), width=4)
    d.line([(8, 8), (23, 23)], fill=(200, 0, 0, 255), width=4)
    return img


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")
    os.makedirs(folder, exist_ok=True)

    back = background()
    frames = [frame(i, back) for i in range(FRAMES)]
    write_video(folder, frames)
    frames[-1].save(os.path.join(folder, "Spruce_Complete.jpg"), quality=90)

    window_icon().save(os.path.join(folder, "TESSOBLU.ICO"), format="ICO",
                       sizes=[(16, 16), (32, 32), (48, 48)])
    for name, img in (("Drag1pg.ico", drag_icon()), ("Drop1pg.ico", drop_icon()),
                      ("W95mbx01.ico", no_drop_icon())):
        img.save(os.path.join(folder, name), format="ICO", sizes=[(32, 32)])


if __name__ == "__main__":
    main()
