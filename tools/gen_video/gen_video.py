#!/usr/bin/env python3
"""Makes the starting clip and the worlds' story clips under content/video from the game's art and sounds:
frames drawn by runegrove-frames (frames.cpp), sound by tools/gen_audio, VP9 and Opus in WebM through ffmpeg.
The starting clip's sound goes to the menu's sound track file instead (OGG Vorbis), its picture alone to WebM.

usage: gen_video.py [--frames PATH] [--only NAME] [--stills T,T,...] [OUT_DIR]
  --frames   the frame renderer (default: build/dev/tools/gen_video/runegrove-frames)
  --only     one clip (starting, story_w1, story_w2, story_w3)
  --stills   instead of clips, PNG frames at those times (seconds), to look at
"""
import multiprocessing
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import stage  # noqa: E402
import story_meadow  # noqa: E402
import story_river  # noqa: E402
import story_start  # noqa: E402
import story_volcano  # noqa: E402
from synth import write_wav  # noqa: E402

STORIES = {m.Story.NAME: m.Story for m in (story_start, story_meadow, story_river, story_volcano)}

FFMPEG = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y"]
# One encoder thread and bit-exact muxing: the same frames and sound give the same file.
VIDEO = ["-c:v", "libvpx-vp9", "-b:v", "1300k", "-crf", "30", "-deadline", "good", "-cpu-used", "1", "-threads",
         "1", "-row-mt", "0", "-tile-columns", "0", "-g", "150", "-pix_fmt", "yuv420p"]
AUDIO = ["-c:a", "libopus", "-b:a", "80k", "-ar", "48000", "-ac", "2"]
EXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1"]


def raw_input(size):
    return ["-f", "rawvideo", "-pix_fmt", "rgba", "-s", "%dx%d" % size, "-r", str(stage.FPS), "-i", "pipe:0"]


def draw(renderer, story, times, sink):
    """Feeds the frames at the given times through the renderer into sink (a process reading raw frames)."""
    r = subprocess.Popen([renderer, stage.CONTENT], stdin=subprocess.PIPE, stdout=sink.stdin)
    sink.stdin.close()
    r.stdin.write(b"canvas %d %d\n" % (stage.W * stage.SS, stage.H * stage.SS))
    for t in times:
        r.stdin.write(story.frame(t).text().encode())
    r.stdin.close()
    if r.wait() != 0 or sink.wait() != 0:
        raise SystemExit("gen_video: %s failed" % story.NAME)


def make_clip(job):
    name, renderer, out_dir = job
    with tempfile.TemporaryDirectory() as tmp:
        story = STORIES[name](tmp)
        wav = os.path.join(tmp, name + ".wav")
        write_wav(wav, story.sound())
        target = os.path.join(out_dir, name + ".webm")
        scale = ["-vf", "scale=%d:%d:flags=area" % (stage.W, stage.H)]
        track = getattr(story, "SOUND_TRACK", None)
        if track:
            # The menu plays this clip's sound from a file of its own, beside the silent picture; it lies
            # under the output folder's parent (content/audio/... for content/video).
            track = os.path.normpath(os.path.join(out_dir, "..", track))
            os.makedirs(os.path.dirname(track), exist_ok=True)
            subprocess.run(FFMPEG + ["-i", wav, "-c:a", "libvorbis", "-q:a", "4"] + EXACT + [track], check=True)
            sound_in, sound_out = [], ["-an"]
        else:
            sound_in, sound_out = ["-i", wav], AUDIO
        cmd = FFMPEG + raw_input((stage.W * stage.SS, stage.H * stage.SS)) + sound_in + scale + VIDEO + sound_out + \
            EXACT + ["-shortest", target]
        ff = subprocess.Popen(cmd, stdin=subprocess.PIPE)
        frames = int(round(story.DURATION * stage.FPS))
        draw(renderer, story, [i / stage.FPS for i in range(frames)], ff)
    return name, target, os.path.getsize(target)


def make_stills(name, renderer, out_dir, times):
    with tempfile.TemporaryDirectory() as tmp:
        story = STORIES[name](tmp)
        pattern = os.path.join(out_dir, name + "_%02d.png")
        cmd = FFMPEG + raw_input((stage.W * stage.SS, stage.H * stage.SS)) + \
            ["-vf", "scale=%d:%d:flags=area" % (stage.W, stage.H), "-start_number", "0", pattern]
        draw(renderer, story, times, subprocess.Popen(cmd, stdin=subprocess.PIPE))
    for i, t in enumerate(times):
        print("gen_video: %s at %5.2f s  %s" % (name, t, pattern % i))


def main():
    args = sys.argv[1:]
    opts = {}
    for key in ("--frames", "--only", "--stills"):
        if key in args:
            i = args.index(key)
            opts[key] = args[i + 1]
            del args[i:i + 2]
    renderer = opts.get("--frames", os.path.join(ROOT, "build", "dev", "tools", "gen_video", "runegrove-frames"))
    if not os.path.exists(renderer):
        raise SystemExit("gen_video: no frame renderer at %s (cmake --build --preset dev --target runegrove-frames)"
                         % renderer)
    out_dir = os.path.abspath(args[0] if args else os.path.join(ROOT, "content", "video"))
    os.makedirs(out_dir, exist_ok=True)
    names = [opts["--only"]] if "--only" in opts else list(STORIES)
    if "--stills" in opts:
        times = [float(v) for v in opts["--stills"].split(",")]
        for n in names:
            make_stills(n, renderer, out_dir, times)
        return
    with multiprocessing.Pool(min(len(names), os.cpu_count() or 1)) as pool:
        done = pool.map(make_clip, [(n, renderer, out_dir) for n in names])
    for name, target, size in done:
        print("gen_video: %-9s %5.1f s  %4d kB  %s" % (name, STORIES[name].DURATION, size // 1024,
                                                       os.path.relpath(target, ROOT)))


if __name__ == "__main__":
    main()
