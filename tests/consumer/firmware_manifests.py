#!/usr/bin/env python3
"""Builds the library the way PlatformIO and the Arduino IDE would, for a Cortex-M0+.

    firmware_manifests.py <source dir> <work dir> [platformio|arduino]...

Each tool's selection comes from its manifest only:
  platformio  library.json: the files of build.srcDir that build.srcFilter selects, with
              build.includeDir and build.srcDir on the include path and build.flags added
  arduino     library.properties (1.5 format): every .c/.cpp/.S under src/, recursively,
              with src/ alone on the include path; the headers named by `includes` must be
              there
The selected files must be exactly the library's sources of CMakeLists.txt. They are
compiled as those tools compile for a Cortex-M0+ board (arm-none-eabi-g++ -mcpu=cortex-m0plus
-mthumb -Os -std=gnu++11, warnings as errors here), archived, and linked into the small
image of tests/consumer/firmware, which then runs under qemu-system-arm -M microbit
(a Cortex-M0) when qemu is there and must exit with status 0.
"""
import fnmatch
import json
import os
import re
import shutil
import subprocess
import sys

CPU = ["-mcpu=cortex-m0plus", "-mthumb"]
CXXFLAGS = CPU + ["-Os", "-std=gnu++11", "-ffunction-sections", "-fdata-sections",
                  "-fno-exceptions", "-fno-rtti", "-fno-threadsafe-statics",
                  "-Wall", "-Wextra", "-Werror"]
SOURCE_EXTENSIONS = (".c", ".cpp", ".cc", ".S")


def run(cmd):
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (result.returncode, " ".join(cmd), result.stdout))
    return result.stdout


def cmake_sources(root):
    """The sources of add_library(qx_math ...) in the top-level CMakeLists.txt."""
    text = open(os.path.join(root, "CMakeLists.txt")).read()
    block = re.search(r"add_library\(qx_math STATIC(.*?)\)", text, re.S).group(1)
    return sorted(os.path.normpath(s) for s in block.split())


def files_under(root, directory):
    """Every file below root/directory, as paths relative to root/directory."""
    base = os.path.join(root, directory)
    for dirpath, dirnames, filenames in os.walk(base):
        dirnames.sort()
        for name in sorted(filenames):
            yield os.path.relpath(os.path.join(dirpath, name), base)


def platformio(root):
    manifest = json.load(open(os.path.join(root, "library.json")))
    build = manifest.get("build", {})
    src_dir = build.get("srcDir", "src")
    include_dir = build.get("includeDir", "include")
    # srcFilter: "+<glob>" adds, "-<glob>" removes, in order (PlatformIO's default is "+<*>").
    rules = build.get("srcFilter", ["+<*>"])
    if isinstance(rules, str):
        rules = re.findall(r"[+-]<[^>]*>", rules)
    chosen = []
    for path in files_under(root, src_dir):
        keep = False
        for rule in rules:
            if fnmatch.fnmatch(path, rule[2:-1]) or path.startswith(rule[2:-1].rstrip("*")):
                keep = rule[0] == "+"
        if keep and path.endswith(SOURCE_EXTENSIONS):
            chosen.append(os.path.join(src_dir, path))
    flags = build.get("flags", [])
    if isinstance(flags, str):
        flags = flags.split()
    includes = [os.path.join(root, include_dir), os.path.join(root, src_dir)]
    for header in manifest.get("headers", []):
        if not os.path.isfile(os.path.join(root, include_dir, header)):
            sys.exit("library.json names header %s, not in %s/" % (header, include_dir))
    return manifest["version"], chosen, includes, flags


def arduino(root):
    fields = {}
    for line in open(os.path.join(root, "library.properties")):
        line = line.strip()
        if line and not line.startswith("#"):
            key, _, value = line.partition("=")
            fields[key] = value
    for key in ("name", "version", "author", "maintainer", "sentence", "paragraph",
                "category", "architectures"):
        if not fields.get(key):
            sys.exit("library.properties has no %s" % key)
    chosen = [os.path.join("src", p) for p in files_under(root, "src")
              if p.endswith(SOURCE_EXTENSIONS)]
    for header in fields.get("includes", "").split(","):
        if header and not os.path.isfile(os.path.join(root, "src", header.strip())):
            sys.exit("library.properties includes %s, not in src/" % header)
    return fields["version"], chosen, [os.path.join(root, "src")], []


def build(root, work, tool):
    version, sources, includes, flags = {"platformio": platformio, "arduino": arduino}[tool](root)
    expected = cmake_sources(root)
    if sorted(sources) != expected:
        sys.exit("%s selects %s, the library is %s" % (tool, sorted(sources), expected))
    out = os.path.join(work, tool)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    include_flags = ["-I" + d for d in includes]
    objects = []
    for source in sources:
        obj = os.path.join(out, os.path.basename(source) + ".o")
        run(["arm-none-eabi-g++"] + CXXFLAGS + flags + include_flags +
            ["-c", os.path.join(root, source), "-o", obj])
        objects.append(obj)
    library = os.path.join(out, "libqx_math.a")
    run(["arm-none-eabi-ar", "rcs", library] + objects)
    firmware = os.path.join(root, "tests", "consumer", "firmware")
    image = os.path.join(out, "image.elf")
    run(["arm-none-eabi-gcc"] + CPU + ["-Os", "-std=c99", "-Wall", "-Wextra", "-Wpedantic",
         "-Werror"] + include_flags + [os.path.join(firmware, "image.c"), library,
         "-nostartfiles", "--specs=nano.specs", "-Wl,--gc-sections",
         "-T", os.path.join(firmware, "image.ld"), "-o", image])
    size = run(["arm-none-eabi-size", image]).splitlines()[-1].split()
    line = "%s %s: %d sources, image text %s bytes" % (tool, version, len(sources), size[0])
    if shutil.which("qemu-system-arm"):
        run(["qemu-system-arm", "-M", "microbit", "-nographic", "-monitor", "none",
             "-serial", "none", "-semihosting-config", "enable=on,target=native",
             "-kernel", image])
        line += ", ran on qemu microbit: all checks passed"
    print(line)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in sys.argv[3:] or ["platformio", "arduino"]:
        build(root, work, tool)


if __name__ == "__main__":
    main()
