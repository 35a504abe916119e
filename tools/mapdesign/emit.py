"""Writes the map classes: one constructor file per map, their declarations and the lookup."""
import os

HEADER = "// Written by tools/mapdesign/mapdesign.py from the track designs there; do not edit.\n"


def num(v):
    """Shortest text of v with at most two decimals: 100.3, 122, -53.55."""
    t = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if t in ("-0", "") else t


def paths_text(paths):
    return "|".join(f"{p},{x},{y}" for p, pts in enumerate(paths) for (x, y) in pts)


def literal(text, indent):
    """A long text as adjacent C++ literals, cut between entries."""
    lines, cur = [], ""
    for entry in text.split("|"):
        piece = entry if not cur else "|" + entry
        if len(cur) + len(piece) > 84:
            lines.append(cur)
            cur = piece
        else:
            cur += piece
    lines.append(cur)
    return ("\n" + indent).join(f'"{line}"' for line in lines)


def map_source(index, meta, paths):
    key, name, bg_pos, width, heigh, bg_name, _counts, cannons, coins = meta
    ind = "      "
    return (HEADER + '#include "game/maps/MapClasses.h"\n\nnamespace game {\n\n'
            f"{key}::{key}() {{\n"
            f"  paths =\n{ind}{literal(paths_text(paths), ind)};\n"
            f'  cannons = "{cannons}";\n'
            f'  coins = "{coins}";\n'
            f'  name = "{name or key}";\n'
            f'  bgPos = "{bg_pos}";\n'
            f"  bgIndex = {index};\n"
            f"  Width = {width};\n"
            f"  Heigh = {heigh};\n"
            f"  isResources = false;\n"
            f'  bgName = "{bg_name}";\n'
            "}\n\n}  // namespace game\n")


def classes_header(maps):
    decls = "".join(f"class {m[0]} : public baseleveldata {{\n public:\n  {m[0]}();\n}};\n"
                    for m in maps)
    return (HEADER + "#pragma once\n#include \"game/maps/baseleveldata.h\"\n\nnamespace game {\n\n"
            "// One class per map, named by its map key.\n" + decls + "\n}  // namespace game\n")


def records_source(maps):
    keys = "".join(f'      "{m[0]}",\n' for m in maps)
    makers = "".join(f'      {{"{m[0]}", &make<{m[0]}>}},\n' for m in maps)
    return (HEADER + '#include "game/maps/MapRecords.h"\n\n#include <map>\n\n'
            '#include "game/maps/MapClasses.h"\n\nnamespace game {\n\nnamespace {\n\n'
            "template <class Map>\nstd::unique_ptr<baseleveldata> make() {\n  return std::make_unique<Map>();\n}\n\n"
            "}  // namespace\n\n"
            "std::unique_ptr<baseleveldata> MakeLevelData(const std::string& key) {\n"
            "  using Maker = std::unique_ptr<baseleveldata> (*)();\n"
            "  static const std::map<std::string, Maker> makers = {\n" + makers + "  };\n"
            "  const auto it = makers.find(key);\n"
            "  return it == makers.end() ? nullptr : it->second();\n}\n\n"
            "const std::vector<std::string>& MapKeys() {\n"
            "  static const std::vector<std::string> keys = {\n" + keys + "  };\n"
            "  return keys;\n}\n\n}  // namespace game\n")


def write_all(out_dir, maps, designed):
    """designed: key -> list of paths, each a list of (x, y) texts already formatted."""
    os.makedirs(out_dir, exist_ok=True)
    files = {"MapClasses.h": classes_header(maps), "MapRecords.cpp": records_source(maps)}
    for i, meta in enumerate(maps):
        files[f"{meta[0]}.cpp"] = map_source(i, meta, designed[meta[0]])
    for fname, text in files.items():
        target = os.path.join(out_dir, fname)
        if os.path.exists(target):
            with open(target) as f:
                if f.read() == text:
                    continue  # untouched files keep their time, so builds stay short
        with open(target, "w") as f:
            f.write(text)
