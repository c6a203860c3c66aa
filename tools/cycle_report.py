#!/usr/bin/env python3
"""cycle_report: Cortex-M0/M0+ cycles per call and link closure of every public function.

    tools/cycle_report.py [--write-doc] [--only cycles|closure] [--jobs N] [SUBSYSTEM ...]

Cycles. Builds the library for Cortex-M0 at -Os with cmake/toolchains/arm-none-eabi.cmake
(MinSizeRel, in build/cortex-m0, the tree tools/size_report.sh and tools/cross_test.sh use),
builds every driver bench/m0/<subsystem>_cycles.cpp (or the named ones) with
tools/m0cycles/m0build.py into build/m0/, and runs tools/m0cycles/m0cycles.py --json on each
for Cortex-M0 and Cortex-M0+, several drivers at a time. A driver's regions are named
"function | distribution | rR"; each region's figures are those of the one function its
loop body calls once per unit (mean, min and max from its BL to its return), or, where the
loop makes no such call (one block call for n samples), the region's net cycles per unit.
The speed targets below are judged on the Cortex-M0+ mean, and the worst call must stay
within twice the mean.

Link closure. For every function declared in include/qx_math.h (and the function-like
macros that call into the library), links a Cortex-M0 image whose main calls only that
function (arguments read from volatile objects, so nothing folds) and one whose main calls
nothing, both -Os with --gc-sections against the same library, and reads the linker map:
the bytes of library and helper code and tables (libqx_math.a, libgcc, the C library) the
first image holds beyond the second, and which other library functions, tables and helpers
they are.

Prints Markdown (also written to build/cycle-report.md); --write-doc puts the two parts
into docs/embedded.md between <!-- cycles:begin --> / <!-- cycles:end --> and
<!-- link-closure:begin --> / <!-- link-closure:end -->. Nothing here fails on a figure: a
missed target is reported. Exit status 1 only when a build or a measurement fails.
"""
import argparse
import concurrent.futures
import datetime
import glob
import json
import os
import re
import subprocess
import sys
import textwrap

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD_LIB = os.path.join(ROOT, "build", "cortex-m0")
LIB = os.path.join(BUILD_LIB, "qx_math", "libqx_math.a")
OUT = os.path.join(ROOT, "build", "m0")
TOOLS = os.path.join(ROOT, "tools", "m0cycles")
DOC = os.path.join(ROOT, "docs", "embedded.md")
ARCH = ["-mcpu=cortex-m0", "-mthumb", "-mfloat-abi=soft"]

# Cortex-M0+ mean cycles per call that a function must meet on every distribution and radix
# of its regions, with the worst call within twice the mean. A rule applies where its
# predicate on (distribution, radix) holds; the first matching rule counts.
def _beyond_64_rad(dist, radix):
    # The whole int32_t range exceeds +-64 rad (or degrees) at radixes up to 24.
    return "whole int32" in dist and radix is not None and radix <= 24


TARGETS = [
    ("QX_atan2", None, 300),
    ("QX_atan", None, 300),
    ("QX_asin", None, 160),
    ("QX_acos", None, 160),
    ("QX_sqrt", lambda d, r: r is not None and r <= 16, 200),
    ("QX_sqrt", None, 260),
    ("QX_hypot", None, 220),
    ("QX_DIV", None, 200),
    ("QX_DIV32", None, 200),
    ("QX_EXP", None, 100),
    ("QX_POW10", None, 100),
    ("QX_ln", None, 120),
    ("QX_log2", None, 120),
    ("QX_log10", None, 120),
    ("qx_sin", _beyond_64_rad, 170),
    ("qx_sin", None, 146),
    ("qx_cos", _beyond_64_rad, 170),
    ("qx_cos", None, 146),
    ("qx_tan", None, 220),
    ("qx_sin_deg", None, 160),
    ("qx_cos_deg", None, 160),
    ("qx_tan_deg", None, 230),
]

# Link-closure bytes that a function must stay within on Cortex-M0.
CLOSURE_TARGETS = {"qx_sin": 700}

# The interface of release 2.0.8. All of it together must link at most INTERFACE_BUDGET bytes
# of library and helper code and tables on Cortex-M0; what the later functions add is
# reported beside it (--budget checks the bound).
INTERFACE_2_0_8 = [
    "QX_FixMuls", "QX_FixMulSat", "QX_FixAddSat", "QX_DIV", "QX_DIV32",
    "qx_sin_bam", "qx_cos_bam", "qx_tan_bam", "QX_TanI", "QX_SinI", "QX_CosI",
    "qx_rad_to_bam", "qx_deg_to_bam", "qx_sin", "qx_cos", "qx_tan", "qx_sin_deg", "qx_cos_deg",
    "qx_tan_deg", "QX_sqrt", "QX_hypot", "QX_hypot_fast8", "QX_acos", "QX_asin", "QX_atan2",
    "QX_atan", "QX_pow2", "QX_log2", "QX_ln", "QX_log10", "QX_EXP", "QX_POW10",
    "QX_printNumD", "QX_printNumF", "QX_printNumH", "QX_numstr",
    "qx_wave_sqr", "qx_wave_pwm", "qx_wave_saw", "qx_wave_tri", "qx_wave_tri_morph",
    "qx_wave_noise", "qx_adsr_init", "qx_adsr_trigger", "qx_adsr_release", "qx_adsr_step",
]
INTERFACE_BUDGET = 7168

# Function-like macros of the header that call into the library, with the call the link
# closure image makes (a0, a1 are int32_t operands read from volatile objects).
MACRO_CALLS = {
    "QX_SinI": "QX_SinI(a0)",
    "QX_CosI": "QX_CosI(a0)",
    "QX_DIV": "QX_DIV(a0, a1, 16)",
    "QX_DIV32": "QX_DIV32(a0, a1, 16)",
    "QX_EXP": "QX_EXP(a0, 16)",
    "QX_POW10": "QX_POW10(a0, 16)",
}


def para(text):
    """A paragraph of prose, wrapped like the rest of the documentation."""
    return textwrap.fill(text, width=96, break_on_hyphens=False, break_long_words=False)


def cell(text):
    """Text for a Markdown table cell."""
    return str(text).replace("|", "\\|")


def run(cmd, **kw):
    p = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if p.returncode != 0:
        raise RuntimeError("failed: %s\n%s%s" % (" ".join(cmd), p.stdout, p.stderr))
    return p.stdout


def build_library():
    run(["cmake", "-S", os.path.join(ROOT, "tests", "embedded"), "-B", BUILD_LIB,
         "-DCMAKE_BUILD_TYPE=MinSizeRel", "-DQX_ARM_CPU=cortex-m0",
         "-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(ROOT, "cmake", "toolchains", "arm-none-eabi.cmake")])
    run(["cmake", "--build", BUILD_LIB, "--target", "qx_math", "-j", "4"])


# --------------------------------------------------------------------------------------
# Cycles

def drivers(names):
    found = sorted(glob.glob(os.path.join(ROOT, "bench", "m0", "*_cycles.cpp")))
    subs = {os.path.basename(p)[:-len("_cycles.cpp")]: p for p in found}
    if names:
        missing = [n for n in names if n not in subs]
        if missing:
            raise SystemExit("cycle_report: no driver bench/m0/%s_cycles.cpp" % missing[0])
        subs = {n: subs[n] for n in names}
    return subs


def build_driver(sub, src):
    elf = os.path.join(OUT, sub + ".elf")
    run([sys.executable, os.path.join(TOOLS, "m0build.py"), "-o", elf, "--keep",
         os.path.join(OUT, sub + ".obj"), "-I", os.path.join(ROOT, "include"),
         "-I", os.path.join(ROOT, "bench", "m0"), src, LIB])
    return elf


def measure(elf, core):
    out = run([sys.executable, os.path.join(TOOLS, "m0cycles.py"), elf, "--core", core, "--json"])
    data = json.loads(out)
    if data["problems"]:
        raise RuntimeError("%s (%s): %s" % (elf, core, "; ".join(data["problems"])))
    return data


def per_call(row):
    """Mean, min and max per unit of work of a region.

    A region whose loop body calls one function n times (n the region's count): that
    function's mean, min and max from its BL to its return. Any other region (a block call
    covering n samples, a loop around inline code): the region's cycles less those of its
    /empty twin, divided by n, with no min or max."""
    n = row["n"]
    calls = [c for c in row["calls"] if c["calls"] == n]
    if calls:
        c = max(calls, key=lambda c: c["mean"])
        return c["mean"], c["min"], c["max"]
    if not n:
        return None
    return row.get("net_cycles_per_call", row["cycles"] / n), None, None


def split_name(region):
    parts = [p.strip() for p in region.split(" | ")]
    func, dist = parts[0], parts[1] if len(parts) > 1 else ""
    radix = None
    if len(parts) > 2 and re.fullmatch(r"r\d+", parts[2]):
        radix = int(parts[2][1:])
    return func, dist, radix


def target_of(func, dist, radix):
    for name, pred, limit in TARGETS:
        if name == func and (pred is None or pred(dist, radix)):
            return limit
    return None


def cycle_rows(subs, jobs):
    os.makedirs(OUT, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        elfs = dict(zip(subs, pool.map(lambda s: build_driver(s, subs[s]), subs)))
        futures = {(s, core): pool.submit(measure, elfs[s], core)
                   for s in subs for core in ("m0plus", "m0")}
        results = {k: f.result() for k, f in futures.items()}
    rows = []
    for s in subs:
        plus, m0 = results[(s, "m0plus")]["regions"], results[(s, "m0")]["regions"]
        names = [r["region"] for r in plus]
        dup = sorted({n for n in names if names.count(n) > 1})
        if dup:  # m0cycles pairs a region with its /empty twin by name
            raise RuntimeError("%s: region names used twice: %s" % (s, ", ".join(dup)))
        for r, r0 in zip(plus, m0):
            func, dist, radix = split_name(r["region"])
            p = per_call(r)
            q = per_call(r0)
            if p is None or q is None:
                raise RuntimeError("%s: region %r has a count of 0" % (s, r["region"]))
            rows.append(dict(subsystem=s, function=func, distribution=dist, radix=radix,
                             mean=p[0], min=p[1], max=p[2], m0_mean=q[0], m0_min=q[1],
                             m0_max=q[2], target=target_of(func, dist, radix)))
    return rows


def verdict(row):
    t = row["target"]
    if t is None:
        return ""
    bad = []
    if row["mean"] > t:
        bad.append("mean")
    if row["max"] is not None and row["max"] > 2 * row["mean"]:
        bad.append("max > 2x mean")
    return "%d: %s" % (t, "met" if not bad else "**missed** (%s)" % ", ".join(bad))


def cycles_markdown(rows):
    gcc = run(["arm-none-eabi-gcc", "-dumpversion"]).strip()
    out = []
    out.append(para("Cycles per call on Cortex-M0+ and Cortex-M0, from the `BL` to the return (callees "
               "included), over 256 inputs per row, measured with `tools/m0cycles` (qemu's "
               "instruction trace weighed by ARM's published cycle tables, zero wait states, "
               "single-cycle multiplier). Library: arm-none-eabi-gcc %s, `-Os` (MinSizeRel, "
               "`cmake/toolchains/arm-none-eabi.cmake`); drivers `bench/m0/<subsystem>_cycles.cpp`, "
               "one row per function, input distribution and radix. Macros and inline "
               "functions are measured through one out-of-line caller each, whose call and "
               "return are included. Target: the Cortex-M0+ mean must stay at or below the "
               "figure and the worst call within twice the mean." % gcc))
    out.append("")
    out.append(para("Reproduce: `tools/cycle_report.py` (prints these tables; `--write-doc` "
                    "writes them here; under a minute on four cores)."))
    out.append("")
    # Summary per targeted function.
    summary = {}
    for r in rows:
        if r["target"] is None:
            continue
        s = summary.setdefault(r["function"], dict(rows=0, met=0, worst=None, ratio=0.0))
        s["rows"] += 1
        spread = r["max"] / r["mean"] if r["max"] is not None and r["mean"] else 0.0
        ok = r["mean"] <= r["target"] and spread <= 2
        s["met"] += ok
        if s["worst"] is None or r["mean"] / r["target"] > s["worst"]["mean"] / s["worst"]["target"]:
            s["worst"] = r
        s["ratio"] = max(s["ratio"], spread)
    if summary:
        out.append("| function | rows meeting the target | highest M0+ mean (target) on | "
                   "largest max / mean |")
        out.append("|---|---:|---|---:|")
        for func in sorted(summary, key=lambda f: [t[0] for t in TARGETS].index(f)):
            s = summary[func]
            w = s["worst"]
            out.append("| `%s` | %d of %d | %.1f (%d) on %s%s | %.2f |" % (
                func, s["met"], s["rows"], w["mean"], w["target"], cell(w["distribution"]),
                ", r%d" % w["radix"] if w["radix"] is not None else "", s["ratio"]))
        out.append("")
    for sub in dict.fromkeys(r["subsystem"] for r in rows):
        out.append("`%s` (`bench/m0/%s_cycles.cpp`):" % (sub, sub))
        out.append("")
        out.append("| function | inputs | radix | M0+ mean | M0+ min | M0+ max | M0 mean | "
                   "M0+ target |")
        out.append("|---|---|---:|---:|---:|---:|---:|---|")
        for r in rows:
            if r["subsystem"] != sub:
                continue
            out.append("| `%s` | %s | %s | %.1f | %s | %s | %.1f | %s |" % (
                r["function"], cell(r["distribution"]), "" if r["radix"] is None else r["radix"],
                r["mean"], "" if r["min"] is None else r["min"],
                "" if r["max"] is None else r["max"], r["m0_mean"], verdict(r)))
        out.append("")
    return "\n".join(out).rstrip() + "\n"


# --------------------------------------------------------------------------------------
# Link closure

def public_functions():
    """(name, return type, [parameter types]) of every declaration in the public header."""
    text = open(os.path.join(ROOT, "include", "qx_math.h")).read()
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r"^\s*#.*?(?<!\\)$", " ", text, flags=re.M | re.S)
    funcs = []
    decl = re.compile(r"(?:(?<=[;}])|^)\s*((?:static\s+inline\s+)?)([A-Za-z_][\w\s\*]*?[\s\*])"
                      r"([A-Za-z_]\w*)\s*\(([^()]*)\)\s*[;{]", re.S | re.M)
    for m in decl.finditer(text):
        ret, name, params = " ".join(m.group(2).split()), m.group(3), m.group(4).strip()
        # qx_i_ / QX_I_: the header's internal helpers, not part of the interface.
        if (not re.match(r"(qx|QX)_[A-Za-z0-9]", name) or re.match(r"(qx|QX)_[iI]_", name)
                or ret.startswith("typedef") or "struct" in ret):
            continue
        types = []
        if params and params != "void":
            for p in params.split(","):
                p = " ".join(p.split())
                t = re.sub(r"\s*\b[A-Za-z_]\w*$", "", p)  # drop the parameter's name
                types.append(t.strip())
        funcs.append((name, ret, types))
    seen, out = set(), []
    for f in funcs:
        if f[0] not in seen:
            seen.add(f[0])
            out.append(f)
    return out


def closure_source(name, ret, types):
    lines = ['#include "qx_math.h"']
    if name in MACRO_CALLS:
        lines += ["static int32_t a0, a1;", "volatile int32_t r;",
                  "int main(void) {",
                  "    int32_t a0v = *(volatile int32_t *)&a0, a1v = *(volatile int32_t *)&a1;",
                  "    r = %s;" % MACRO_CALLS[name].replace("a0", "a0v").replace("a1", "a1v"),
                  "    return 0;", "}"]
        return "\n".join(lines) + "\n"
    args = []
    for i, t in enumerate(types):
        lines.append("static %s a%d;" % (t, i))
        args.append("*(%s volatile *)&a%d" % (t, i))
    call = "%s(%s)" % (name, ", ".join(args))
    if ret != "void":
        lines.append("volatile %s r;" % ret)
        call = "r = " + call
    lines += ["int main(void) {", "    %s;" % call, "    return 0;", "}"]
    return "\n".join(lines) + "\n"


MAP_SECTION = re.compile(r"^ (\.\S+)(?:\n\s+|\s+)0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)$", re.M)
MAP_SYMBOL = re.compile(r"^\s+0x[0-9a-f]+\s+([A-Za-z_]\w*)$")


def map_contents(path):
    """Input sections placed in the image: (section, size, archive member, symbols)."""
    text = open(path).read()
    text = text[text.index("Linker script and memory map"):]
    out = []
    ms = list(MAP_SECTION.finditer(text))
    for k, m in enumerate(ms):
        sec, size, origin = m.group(1), int(m.group(3), 16), m.group(4)
        if size == 0 or not re.match(r"\.(text|rodata|data|bss)\b", sec):
            continue
        end = ms[k + 1].start() if k + 1 < len(ms) else len(text)
        syms = [s.group(1) for s in
                (MAP_SYMBOL.match(line) for line in text[m.end():end].splitlines()) if s]
        out.append((sec, size, origin, syms))
    return out


def link_image(tag, source):
    d = os.path.join(OUT, "closure")
    os.makedirs(d, exist_ok=True)
    c, o, elf = (os.path.join(d, tag + ext) for ext in (".c", ".o", ".elf"))
    with open(c, "w") as f:
        f.write(source)
    run(["arm-none-eabi-gcc", "-std=c99"] + ARCH + ["-Os", "-ffunction-sections", "-fdata-sections",
         "-I", os.path.join(ROOT, "include"), "-c", c, "-o", o])
    run(["arm-none-eabi-gcc"] + ARCH + ["-nostartfiles", "--specs=nano.specs", "-Wl,--gc-sections",
         "-Wl,-e,main", "-Wl,-Map=" + elf + ".map", "-o", elf, o, LIB])
    return [e for e in map_contents(elf + ".map") if not e[2].endswith(tag + ".o")]


def demangle(names):
    """Readable names without parameter lists; file-local ones without their namespace."""
    out = run(["arm-none-eabi-c++filt", "-p"], input="\n".join(names) + "\n").splitlines()
    return [n.replace("(anonymous namespace)::", "") for n in out]


def describe(entry):
    sec, size, origin, syms = entry
    if "libqx_math.a" in origin:
        return "lib", demangle([re.sub(r"^\.(text|rodata|data|bss)\.", "", sec)])[0]
    member = re.search(r"\(([^)]*)\)$", origin)
    names = [s for s in syms if s.startswith("__aeabi_")] or syms
    return "helper", names[0] if names else (member.group(1) if member else origin)


def combined_source(funcs):
    """One main that calls every function of funcs (name, return type, parameter types)."""
    lines, body = ['#include "qx_math.h"'], []
    for k, (name, ret, types) in enumerate(funcs):
        if name in MACRO_CALLS:
            lines.append("static int32_t m%d_0, m%d_1; volatile int32_t r%d;" % (k, k, k))
            call = re.sub(r"\ba([01])\b", lambda m: "*(volatile int32_t *)&m%d_%s" % (k, m.group(1)),
                          MACRO_CALLS[name])
            body.append("    r%d = %s;" % (k, call))
            continue
        args = []
        for i, t in enumerate(types):
            lines.append("static %s a%d_%d;" % (t, k, i))
            args.append("*(%s volatile *)&a%d_%d" % (t, k, i))
        call = "%s(%s)" % (name, ", ".join(args))
        if ret != "void":
            lines.append("volatile %s r%d;" % (ret, k))
            call = "r%d = %s" % (k, call)
        body.append("    %s;" % call)
    return "\n".join(lines + ["int main(void) {"] + body + ["    return 0;", "}"]) + "\n"


def interface_bytes():
    """Bytes of library code and tables (libqx_math.a's sections; the helpers of libgcc and
    the C library apart) that an image calling every function of 2.0.8 links, and the same for
    every public function."""
    funcs = public_functions()
    by_name = {f[0]: f for f in funcs}
    old = [by_name.get(n, (n, "int32_t", [])) for n in INTERFACE_2_0_8]
    every = old + [f for f in funcs if f[0] not in INTERFACE_2_0_8]

    def library_bytes(tag, funcs):
        return sum(e[1] for e in link_image(tag, combined_source(funcs)) if "libqx_math.a" in e[2])

    return library_bytes("interface_2_0_8", old), library_bytes("interface_all", every)


def budget_markdown(old_bytes, all_bytes):
    return para("Every function of the 2.0.8 interface called from one image links %d bytes of "
                "library code and tables on Cortex-M0 (libgcc's helpers apart; budget %d: %s); "
                "with every "
                "function added since (rounded arithmetic and text, the angle of a vector as a "
                "turn, the audio blocks) %d bytes, %d more. Reproduce: "
                "`tools/cycle_report.py --only budget`." %
                (old_bytes, INTERFACE_BUDGET,
                 "within" if old_bytes <= INTERFACE_BUDGET else "**over**", all_bytes,
                 all_bytes - old_bytes)) + "\n"


def closure_rows(jobs):
    funcs = public_functions()
    names = [f[0] for f in funcs] + [m for m in MACRO_CALLS if m not in {f[0] for f in funcs}]
    by_name = {f[0]: f for f in funcs}

    def one(name):
        f = by_name.get(name, (name, "int32_t", []))
        try:
            return link_image(name, closure_source(*f))
        except RuntimeError as err:  # a declaration the caller generator cannot call
            print("cycle_report: link closure of %s not measured: %s" % (name, err),
                  file=sys.stderr)
            return None

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        base = pool.submit(link_image, "nothing", "int main(void) { return 0; }\n")
        images = dict(zip(names, pool.map(one, names)))
        base = base.result()
    base_bytes = sum(e[1] for e in base)
    base_keys = {(e[0], e[2]) for e in base}
    rows = []
    for name in names:
        if images[name] is None:
            rows.append(dict(function=name, macro=name in MACRO_CALLS, bytes=None, library=[],
                             helpers=[]))
            continue
        extra = [e for e in images[name] if (e[0], e[2]) not in base_keys]
        lib, helpers = [], []
        for e in extra:
            kind, label = describe(e)
            (lib if kind == "lib" else helpers).append((label, e[1]))
        rows.append(dict(function=name, macro=name in MACRO_CALLS,
                         bytes=sum(e[1] for e in images[name]) - base_bytes,
                         library=lib, helpers=helpers))
    return rows


def closure_markdown(rows):
    out = []
    out.append(para("Link closure on Cortex-M0: for each public function (and each macro that calls "
               "into the library), the bytes of library and helper code and tables that an image "
               "whose `main` calls only that function links beyond an image whose `main` calls "
               "nothing (both `-Os`, `--gc-sections`, against `build/cortex-m0`'s "
               "`libqx_math.a`; the caller's own instructions, and a macro's inline code, are "
               "not counted), and what they are: the function itself, the other library "
               "functions and tables it reaches, and the helpers of libgcc and the C library."))
    out.append("")
    out.append(para("Reproduce: `tools/cycle_report.py --only closure` (`--write-doc` writes the "
                    "table here; the images and their linker maps are in `build/m0/closure/`)."))
    out.append("")
    out.append("| function | bytes | library functions and tables (bytes) | helpers (bytes) | "
               "target |")
    out.append("|---|---:|---|---|---|")
    for r in rows:
        name = "`%s`%s" % (r["function"], " (macro)" if r["macro"] else "")
        if r["bytes"] is None:
            out.append("| %s | | not measured (no caller could be generated) | | |" % name)
            continue
        lib = ", ".join("`%s` %d" % x for x in r["library"]) or "none"
        hlp = ", ".join("`%s` %d" % x for x in r["helpers"]) or "none"
        t = CLOSURE_TARGETS.get(r["function"])
        verdict = "" if t is None else "%d: %s" % (t, "met" if r["bytes"] <= t else "**missed**")
        out.append("| %s | %d | %s | %s | %s |" % (name, r["bytes"], lib, hlp, verdict))
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------------------

def write_between(path, begin, end, body):
    text = open(path).read()
    b, e = text.find(begin), text.find(end)
    if b < 0 or e < b:
        raise SystemExit("cycle_report: %s has no %s ... %s markers" % (path, begin, end))
    text = text[:b + len(begin)] + "\n" + body + text[e:]
    with open(path, "w") as f:
        f.write(text)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("subsystems", nargs="*", help="drivers to run (default: every bench/m0/*_cycles.cpp)")
    ap.add_argument("--only", choices=("cycles", "closure", "budget"),
                    help="one table only; budget: the 2.0.8 interface's linked bytes, failing "
                         "above %d" % INTERFACE_BUDGET)
    ap.add_argument("--write-doc", action="store_true", help="write the tables into docs/embedded.md")
    ap.add_argument("--jobs", type=int, default=4, help="drivers measured at once (default 4)")
    ap.add_argument("--json", metavar="FILE", help="also write every figure as JSON")
    a = ap.parse_args(argv)

    try:
        build_library()
        parts, data = [], {}
        if a.only == "budget":
            old_bytes, all_bytes = interface_bytes()
            print(budget_markdown(old_bytes, all_bytes), end="")
            return 0 if old_bytes <= INTERFACE_BUDGET else 1
        if a.only not in ("closure", "budget"):
            rows = cycle_rows(drivers(a.subsystems), a.jobs)
            data["cycles"] = rows
            md = cycles_markdown(rows)
            parts.append(("<!-- cycles:begin -->", "<!-- cycles:end -->", md))
        if a.only != "cycles":
            rows = closure_rows(a.jobs)
            data["closure"] = rows
            md = closure_markdown(rows) + "\n" + budget_markdown(*interface_bytes())
            parts.append(("<!-- link-closure:begin -->", "<!-- link-closure:end -->", md))
    except RuntimeError as err:
        print("cycle_report: %s" % err, file=sys.stderr)
        return 1
    stamp = "Measured on %s.\n" % datetime.date.today().isoformat()
    report = "\n".join(md for _, _, md in parts)
    with open(os.path.join(ROOT, "build", "cycle-report.md"), "w") as f:
        f.write(report)
    if a.json:
        with open(a.json, "w") as f:
            json.dump(data, f, indent=1)
    print(report, end="")
    if a.write_doc:
        if a.subsystems and a.only != "closure":
            raise SystemExit("cycle_report: --write-doc needs every driver (no SUBSYSTEM arguments)")
        for begin, end, md in parts:
            write_between(DOC, begin, end, stamp + "\n" + md)
    return 0


if __name__ == "__main__":
    sys.exit(main())
