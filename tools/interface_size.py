#!/usr/bin/env python3
"""interface_size: the bytes that the 2.0.8 interface links on Cortex-M0 and on the ATmega328P.

    tools/interface_size.py                print the table (Markdown)
    tools/interface_size.py --write-doc    also put it into docs/embedded.md, between
                                           <!-- interface-size:begin --> and
                                           <!-- interface-size:end -->
    tools/interface_size.py --check        exit 1 when either target is over its budget

One C99 image per target calls every function and function-like macro of the 2.0.8 interface
(the list is INTERFACE_2_0_8 in tools/cycle_report.py) with operands read from volatile
objects, and is linked with --gc-sections against the library built at -Os with one section per
function: Cortex-M0 through tools/cycle_report.py's build (build/cortex-m0), the ATmega328P
through the tree tools/cross_test.sh uses (build/avr-atmega328p, cmake/toolchains/avr.cmake).
The linker map gives every input section placed in the image; a figure is the sum of the
sections that come from one library source (code, constant tables; on AVR the tables are in
.progmem, flash). libgcc's routines (multiply, divide and shift helpers the compiler calls)
are counted apart, as are the C start-up code and the image's own main.

Budgets: 7168 bytes on Cortex-M0 and 12288 bytes on the ATmega328P for the library's own code
and tables.
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import cycle_report  # noqa: E402  (the interface list, the image source, the M0 build)

BUDGET = {"m0": 7168, "avr": 12288}
AVR_TREE = os.path.join(ROOT, "build", "avr-atmega328p")
AVR_OUT = os.path.join(ROOT, "build", "interface-size")
MAP_SECTION = re.compile(r"^ (\.\S+)(?:\n\s+|\s+)0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)$", re.M)
SUBSYSTEMS = ["core", "trig_bam", "trig_angle", "roots", "inverse", "logexp", "text", "signal"]


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, text=True, **kw).stdout


def placed(map_path):
    """(origin, section, bytes) of every non-empty code or data input section in the image."""
    text = open(map_path).read()
    text = text[text.index("Linker script and memory map"):]
    for m in MAP_SECTION.finditer(text):
        sec, size, origin = m.group(1), int(m.group(3), 16), m.group(4)
        if size and re.match(r"\.(text|rodata|data|bss|progmem)\b", sec):
            yield origin, sec, size


def tally(map_path):
    """Bytes per library source, and the libgcc total with the routines' names."""
    per, helpers, helper_bytes = {}, set(), 0
    for origin, sec, size in placed(map_path):
        m = re.search(r"libqx_math\.a\((\w+)\.cpp\.o(?:bj)?\)", origin)
        if m:
            per[m.group(1)] = per.get(m.group(1), 0) + size
        elif "libgcc.a" in origin:
            helper_bytes += size
            member = re.search(r"\(([^)]*)\.o\)$", origin)
            helpers.add(member.group(1) if member else origin)
    return per, helper_bytes, sorted(helpers)


def interface_source():
    funcs = cycle_report.public_functions()
    by_name = {f[0]: f for f in funcs}
    return cycle_report.combined_source(
        [by_name.get(n, (n, "int32_t", [])) for n in cycle_report.INTERFACE_2_0_8])


def m0_map():
    cycle_report.build_library()
    cycle_report.link_image("interface_2_0_8", interface_source())
    return os.path.join(cycle_report.OUT, "closure", "interface_2_0_8.elf.map")


def avr_map():
    run(["cmake", "-S", os.path.join(ROOT, "tests", "embedded"), "-B", AVR_TREE,
         "-DCMAKE_BUILD_TYPE=MinSizeRel",
         "-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(ROOT, "cmake", "toolchains", "avr.cmake")])
    run(["cmake", "--build", AVR_TREE, "--target", "qx_math", "-j", "4"])
    os.makedirs(AVR_OUT, exist_ok=True)
    c, o, elf = (os.path.join(AVR_OUT, "interface_2_0_8" + e) for e in (".c", ".o", ".elf"))
    with open(c, "w") as f:
        f.write(interface_source())
    flags = ["-mmcu=atmega328p", "-Os", "-ffunction-sections", "-fdata-sections"]
    run(["avr-gcc", "-std=c99"] + flags + ["-I", os.path.join(ROOT, "include"), "-c", c, "-o", o])
    run(["avr-gcc", "-mmcu=atmega328p", "-Wl,--gc-sections", "-Wl,-Map=" + elf + ".map", "-o",
         elf, o, os.path.join(AVR_TREE, "qx_math", "libqx_math.a")])
    return elf + ".map"


def markdown(m0, avr):
    (m0_per, m0_gcc, m0_helpers), (avr_per, avr_gcc, avr_helpers) = m0, avr
    lines = [cycle_report.para(
        "Bytes of library code and constant tables that one image calling every function of the "
        "2.0.8 interface links, per library source (`--gc-sections`, -Os; libgcc's routines "
        "counted apart). Cortex-M0: arm-none-eabi-gcc %s; ATmega328P: avr-gcc %s." %
        (run(["arm-none-eabi-gcc", "-dumpversion"]).strip(), run(["avr-gcc", "-dumpversion"]).strip())),
        "", "| source | Cortex-M0 | ATmega328P |", "|---|---:|---:|"]
    for s in SUBSYSTEMS + sorted((set(m0_per) | set(avr_per)) - set(SUBSYSTEMS)):
        if s in m0_per or s in avr_per:
            lines.append("| src/%s.cpp | %d | %d |" % (s, m0_per.get(s, 0), avr_per.get(s, 0)))
    m0_total, avr_total = sum(m0_per.values()), sum(avr_per.values())
    lines.append("| **library** | **%d** | **%d** |" % (m0_total, avr_total))
    lines.append("| budget | %d | %d |" % (BUDGET["m0"], BUDGET["avr"]))
    lines.append("| status | %s | %s |" % tuple(
        "within" if t <= BUDGET[k] else "**over** by %d" % (t - BUDGET[k])
        for k, t in (("m0", m0_total), ("avr", avr_total))))
    lines.append("| libgcc routines (apart) | %d | %d |" % (m0_gcc, avr_gcc))
    lines += ["", cycle_report.para("libgcc routines linked: Cortex-M0 %s; ATmega328P %s." % (
        ", ".join(m0_helpers) or "none", ", ".join(avr_helpers) or "none")),
        "", "Reproduce: `tools/interface_size.py`."]
    return "\n".join(lines) + "\n", m0_total <= BUDGET["m0"] and avr_total <= BUDGET["avr"]


def write_doc(table):
    path = os.path.join(ROOT, "docs", "embedded.md")
    text = open(path).read()
    begin, end = "<!-- interface-size:begin -->", "<!-- interface-size:end -->"
    i, j = text.index(begin) + len(begin), text.index(end)
    with open(path, "w") as f:
        f.write(text[:i] + "\n" + table + text[j:])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--write-doc", action="store_true")
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    table, within = markdown(tally(m0_map()), tally(avr_map()))
    print(table, end="")
    if a.write_doc:
        write_doc(table)
    return 0 if within or not a.check else 1


if __name__ == "__main__":
    sys.exit(main())
