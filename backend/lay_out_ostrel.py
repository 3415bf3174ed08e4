"""Lays out the back end's folder "ostrel" in the core plug-in's resources folder.

lib/ holds the back end's own modules, the interpreter library (a link to the system's),
the standard library as "library.zip" and its C extension modules, so that an isolated
interpreter whose module search path is lib and lib/library.zip starts from this folder
alone.
"""

import argparse
import importlib.util
import marshal
import os
import shutil
import sys
import zipfile

# Parts of the standard library that an embedded back end never imports: tests, GUIs,
# installers and the system's own package folders.
EXCLUDED_FOLDERS = {
    "test", "tests", "idlelib", "tkinter", "turtledemo", "ensurepip", "site-packages",
    "dist-packages", "lib-dynload", "__pycache__", "__phello__", "lib2to3",
}
EXCLUDED_FILES = {"sitecustomize.py", "__hello__.py", "antigravity.py", "this.py"}
# Extension modules that only the interpreter's own test suite uses.
EXCLUDED_EXTENSION_PREFIXES = ("_test", "_ctypes_test", "_xxtestfuzz", "xxlimited")
MANIFEST = ".layout-manifest"


def pyc_bytes(source_path, display_name):
    with open(source_path, "rb") as f:
        source = f.read()
    code = compile(source, display_name, "exec", dont_inherit=True)
    stat = os.stat(source_path)
    header = importlib.util.MAGIC_NUMBER
    header += (0).to_bytes(4, "little")  # timestamp-based
    header += (int(stat.st_mtime) & 0xFFFFFFFF).to_bytes(4, "little")
    header += (stat.st_size & 0xFFFFFFFF).to_bytes(4, "little")
    return header + marshal.dumps(code)


def build_stdlib_archive(stdlib, archive):
    """The pure-Python standard library, compiled, as one archive."""
    archive_name = os.path.abspath(archive)
    temporary = archive + ".tmp"
    count = 0
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED) as out:
        for folder, subfolders, files in os.walk(stdlib):
            relative_folder = os.path.relpath(folder, stdlib)
            subfolders[:] = sorted(
                d for d in subfolders
                if d not in EXCLUDED_FOLDERS and not d.startswith("config-"))
            for name in sorted(files):
                if not name.endswith(".py") or (relative_folder == "." and name in EXCLUDED_FILES):
                    continue
                relative = os.path.normpath(os.path.join(relative_folder, name))
                # Tracebacks name the module where it now lives.
                display = os.path.join(archive_name, relative)
                entry = zipfile.ZipInfo(relative[:-3] + ".pyc", date_time=(1980, 1, 1, 0, 0, 0))
                entry.compress_type = zipfile.ZIP_DEFLATED
                out.writestr(entry, pyc_bytes(os.path.join(folder, name), display))
                count += 1
    os.replace(temporary, archive)
    print(f"library.zip: {count} modules")


def copy_extensions(dynload, lib):
    os.makedirs(lib, exist_ok=True)
    count = 0
    for name in sorted(os.listdir(dynload)):
        if not name.endswith(".so") or name.startswith(EXCLUDED_EXTENSION_PREFIXES):
            continue
        shutil.copy2(os.path.join(dynload, name), os.path.join(lib, name))
        count += 1
    print(f"extension modules: {count}")


def link_interpreter(library, lib, name):
    os.makedirs(lib, exist_ok=True)
    link = os.path.join(lib, name)
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(library, link)


def mirror_back_end(source, home):
    """Copies the back end's lib, scripts and tools folders, removing what it no longer has."""
    manifest_path = os.path.join(home, MANIFEST)
    previous = set()
    if os.path.exists(manifest_path):
        with open(manifest_path, encoding="utf-8") as f:
            previous = {line.rstrip("\n") for line in f if line.strip()}
    copied = set()
    for part in ("lib", "scripts", "tools"):
        root = os.path.join(source, part)
        if not os.path.isdir(root):
            continue
        for folder, subfolders, files in os.walk(root):
            subfolders[:] = sorted(d for d in subfolders if d != "__pycache__")
            for name in sorted(files):
                if name.endswith((".pyc", ".pyo")):
                    continue
                relative = os.path.relpath(os.path.join(folder, name), source)
                target = os.path.join(home, relative)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copy2(os.path.join(folder, name), target)
                copied.add(relative)
    for relative in sorted(previous - copied):
        stale = os.path.join(home, relative)
        if os.path.isfile(stale):
            os.remove(stale)
    os.makedirs(home, exist_ok=True)
    with open(manifest_path, "w", encoding="utf-8") as f:
        f.writelines(line + "\n" for line in sorted(copied))
    print(f"back-end files: {len(copied)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    sub = parser.add_subparsers(dest="step", required=True)
    p = sub.add_parser("stdlib")
    p.add_argument("stdlib")
    p.add_argument("archive")
    p = sub.add_parser("extensions")
    p.add_argument("dynload")
    p.add_argument("lib")
    p = sub.add_parser("interpreter")
    p.add_argument("library")
    p.add_argument("lib")
    p.add_argument("name")
    p = sub.add_parser("back-end")
    p.add_argument("source")
    p.add_argument("home")
    for p in sub.choices.values():
        p.add_argument("--stamp")
    args = parser.parse_args()

    if args.step == "stdlib":
        build_stdlib_archive(args.stdlib, args.archive)
    elif args.step == "extensions":
        copy_extensions(args.dynload, args.lib)
    elif args.step == "interpreter":
        link_interpreter(args.library, args.lib, args.name)
    else:
        mirror_back_end(args.source, args.home)
    stamp = getattr(args, "stamp", None)
    if stamp:
        with open(stamp, "w", encoding="utf-8"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
