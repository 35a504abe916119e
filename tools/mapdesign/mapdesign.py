#!/usr/bin/env python3
"""Designs the track of every map and writes the map classes into game/maps/.

  tools/mapdesign/mapdesign.py                 rewrite the map classes
  tools/mapdesign/mapdesign.py --preview DIR   also draw each map's layout as DIR/<key>.png
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from maps_meta import MAPS  # noqa: E402
from designs import DESIGNS  # noqa: E402
import emit  # noqa: E402
import preview  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def pairs(text):
    return [tuple(float(v) for v in e.split(",")[:2]) for e in text.split("|")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--preview", help="folder for the layout pictures")
    ap.add_argument("--only", nargs="*", help="draw only these maps")
    args = ap.parse_args()
    designed, pictures = {}, []
    for key, _name, bg_pos, width, heigh, _bg, counts, cannons, coins in MAPS:
        paths = DESIGNS[key](counts)
        # Two decimals as the map texts keep them; the preview shows what is stored.
        paths = [[(float(emit.num(x)), float(emit.num(y))) for x, y in p] for p in paths]
        designed[key] = [[(emit.num(x), emit.num(y)) for x, y in p] for p in paths]
        if args.preview and (not args.only or key in args.only):
            os.makedirs(args.preview, exist_ok=True)
            pictures.append(preview.draw(os.path.join(args.preview, key + ".png"), pairs(bg_pos)[0],
                                         width, heigh, paths, pairs(cannons), pairs(coins)))
    for n in range(0, len(pictures), 8):
        preview.sheet(pictures[n:n + 8], os.path.join(args.preview, f"sheet{n // 8}.png"))
    emit.write_all(os.path.join(ROOT, "game", "maps"), MAPS, designed)


if __name__ == "__main__":
    main()
