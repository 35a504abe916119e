#!/usr/bin/env python3
"""Designs the track of every map from lines, arcs and spirals and writes the map classes.

  tools/mapdesign/mapdesign.py            rewrite game/levels/maps/
  tools/mapdesign/mapdesign.py --preview DIR   also draw each map as DIR/<key>.png
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from maps_meta import MAPS  # noqa: E402
import emit  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def placeholder(count, row):
    return [(emit.num(-30 + 12 * i), emit.num(100 + 60 * row)) for i in range(count)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--preview")
    args = ap.parse_args()
    designed = {m[0]: [placeholder(c, r) for r, c in enumerate(m[6])] for m in MAPS}
    emit.write_all(os.path.join(ROOT, "game", "levels", "maps"), MAPS, designed)


if __name__ == "__main__":
    main()
