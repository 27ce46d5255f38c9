#!/usr/bin/env python3
"""Writes every sound and music loop of the game under content/audio (OGG Vorbis through sox or ffmpeg).

usage: gen_audio.py [--wav] [--only NAME] [OUT_DIR]
"""
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import music  # noqa: E402
import sfx  # noqa: E402
import synth  # noqa: E402

JOBS = [("sfx", k, v[0], v[1]) for k, v in sfx.SOUNDS.items()] + \
       [("music", k, v[0], v[1]) for k, v in music.TRACKS.items()]


def encode(wav, ogg, quality):
    if shutil.which("sox"):
        subprocess.run(["sox", wav, "-C", str(quality), ogg], check=True)
    elif shutil.which("ffmpeg"):
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", wav, "-c:a", "libvorbis", "-q:a", str(quality), ogg],
                       check=True)
    else:
        raise SystemExit("gen_audio: neither sox nor ffmpeg found; use --wav")


def render(job):
    folder, name, fn, _, out_dir, as_wav = job
    x = fn()
    os.makedirs(os.path.join(out_dir, folder), exist_ok=True)
    if as_wav:
        target = os.path.join(out_dir, folder, name + ".wav")
        synth.write_wav(target, x)
    else:
        target = os.path.join(out_dir, folder, name + ".ogg")
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, name + ".wav")
            synth.write_wav(wav, x)
            encode(wav, target, 4 if folder == "music" else 5)
    return folder, name, len(x) / synth.SR, target


def main():
    args = sys.argv[1:]
    as_wav = "--wav" in args
    only = None
    if "--only" in args:
        only = args[args.index("--only") + 1]
        args.remove("--only")
        args.remove(only)
    args = [a for a in args if a != "--wav"]
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.normpath(args[0] if args else os.path.join(here, "..", "..", "content", "audio"))
    jobs = [j + (out_dir, as_wav) for j in JOBS if only in (None, j[1])]
    # the long music loops first, so they overlap with the short sounds
    jobs.sort(key=lambda j: j[0] != "music")
    with multiprocessing.Pool(min(6, os.cpu_count() or 1)) as pool:
        done = pool.map(render, jobs)
    for folder, name, secs, target in done:
        print("gen_audio: %-24s %6.2f s  %s" % (folder + "/" + name, secs, os.path.relpath(target, out_dir)))
    if only is None:
        write_readme(out_dir, done, as_wav)


def write_readme(out_dir, done, as_wav):
    what = {j[1]: j[3] for j in JOBS}
    ext = ".wav" if as_wav else ".ogg"
    with open(os.path.join(out_dir, "README.md"), "w", encoding="utf-8") as f:
        f.write("# Sound and music\n\n"
                "Made by `tools/gen_audio/gen_audio.py` (Python 3 standard library; OGG Vorbis through `sox` or\n"
                "`ffmpeg`). Regenerate with `python3 tools/gen_audio/gen_audio.py`; it rewrites this folder.\n"
                "Mono, 44.1 kHz. Music files are seamless loops: play them looping from the start.\n"
                "The starting video's sound track, `music/starting.ogg`, is made with the clip by\n"
                "`tools/gen_video` and is not listed here.\n\n"
                "| File | Length | What |\n|---|---|---|\n")
        for folder, name, secs, _ in sorted(done):
            f.write("| `%s/%s%s` | %.2f s | %s |\n" % (folder, name, ext, secs, what[name]))


if __name__ == "__main__":
    main()
