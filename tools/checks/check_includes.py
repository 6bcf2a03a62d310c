#!/usr/bin/env python3
"""Fails when an engine file includes against the layer order.

An engine module may include its own headers and those of the modules below it; the
host sits above every module and the test harness above the host. Nothing in engine/
includes the game (_InGame/) or the tests. Usage: check_includes.py [SOURCE_ROOT]
"""
import pathlib
import re
import sys

# Bottom first, as the host makes them (engine/host/EngineModules.cpp).
LAYERS = ["math", "core", "assets", "prefs", "physics", "nav", "render", "ui", "audio",
          "anim", "fx", "tween", "device", "net", "sdk", "host", "harness"]
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".c", ".inl"}


def problems(root):
    root = pathlib.Path(root)
    engine = root / "engine"
    found = []
    for path in sorted(engine.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        rel = path.relative_to(root)
        module = rel.parts[1] if len(rel.parts) > 2 else None
        if module not in LAYERS:
            found.append(f"{rel}: engine/{module} is not in the layer order")
            continue
        level = LAYERS.index(module)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            parts = target.split("/")
            if parts[0] in ("_InGame", "tests", "bench", "app"):
                found.append(f"{rel}:{number}: the engine includes {target}")
            elif parts[0] == "engine" and len(parts) > 2:
                used = parts[1]
                if used not in LAYERS:
                    found.append(f"{rel}:{number}: {target} is in no module of the layer order")
                elif LAYERS.index(used) > level:
                    found.append(f"{rel}:{number}: engine/{module} includes {target}, a module above it")
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    found = problems(root)
    for p in found:
        print(p, file=sys.stderr)
    if found:
        print(f"include direction: {len(found)} include(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
